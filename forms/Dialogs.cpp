/*
 * Routes every message box and file dialog through RunSystemDialog, which first picks an owner
 * window and then either hands the request to the installed responder or shows the real system
 * dialog. The responder is one function-local static that SetSystemDialogResponder swaps.
 * RunFileDialog turns the UTF-8 request into an OPENFILENAMEW, runs the open or save dialog, and
 * copies the chosen name and filter index back. TOpenDialog and TSaveDialog build a fresh
 * TSystemDialog from their properties on each Execute and store the answer only when a file was
 * chosen.
 */
#include "forms/Dialogs.h"

#include <commdlg.h>

#include "forms/Forms.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

namespace {

// A function-local static exists on first use whatever the order of static initialisation; it
// stays empty until a responder is installed.
TSystemDialogResponder& Responder() {
    static TSystemDialogResponder responder;
    return responder;
}

// Tries the screen's active form when its window exists, then the thread's active window, then the
// application window; gives nullptr when none of these is there.
HWND DefaultOwner() {
    if (Screen && Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated()) return Screen->ActiveForm()->Handle();
    HWND active = GetActiveWindow();
    if (active) return active;
    return Application ? Application->Handle() : nullptr;
}

// Returns 1 and writes FileName and FilterIndex back when a file was chosen, or 0 on cancel or
// failure with the request left as it was.
int RunFileDialog(TSystemDialog& d) {
    // "a|b|c|d" becomes "a\0b\0c\0d\0\0".
    std::wstring filter = Utf8ToWide(d.Filter);
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    std::wstring file = Utf8ToWide(d.FileName);
    // The dialog writes the chosen path into this buffer, which holds at least 4096 characters and
    // always has room for the proposed name plus its terminator.
    file.resize(std::max<size_t>(file.size() + 1, 4096), L'\0');
    const std::wstring initialDir = Utf8ToWide(d.InitialDir);
    const std::wstring title = Utf8ToWide(d.Title);
    const std::wstring defaultExt = Utf8ToWide(d.DefaultExt);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = d.Owner;
    ofn.lpstrFilter = d.Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(d.FilterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    // OFN_EXPLORER is always added to the caller's flags.
    ofn.Flags = d.Flags32 | OFN_EXPLORER;
    const BOOL ok = d.Kind == TSystemDialogKind::SaveFile ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!ok) return 0;
    // Reads the buffer only up to its first null.
    d.FileName = WideToUtf8(file.c_str());
    d.FilterIndex = static_cast<int>(ofn.nFilterIndex);
    return 1;
}

}  // namespace

TSystemDialogResponder SetSystemDialogResponder(TSystemDialogResponder responder) {
    // The old responder is moved out before the new one goes in, so the caller gets it back and
    // can reinstall it later, as TSystemDialogResponderScope does.
    TSystemDialogResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

int RunSystemDialog(TSystemDialog& dialog) {
    // The owner is settled before any responder runs, so a responder sees the same owner that the
    // real dialog would get.
    if (!dialog.Owner) dialog.Owner = DefaultOwner();
    if (const TSystemDialogResponder& responder = Responder()) return responder(dialog);
    if (dialog.Kind == TSystemDialogKind::MessageBox)
        return MessageBoxW(dialog.Owner, Utf8ToWide(dialog.Text).c_str(), Utf8ToWide(dialog.Caption).c_str(), dialog.Flags);
    return RunFileDialog(dialog);
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    TSystemDialog dialog;
    dialog.Kind = TSystemDialogKind::MessageBox;
    dialog.Owner = owner;
    dialog.Text = text;
    dialog.Caption = caption;
    dialog.Flags = flags;
    return RunSystemDialog(dialog);
}

void ShowMessage(const std::string& text) {
    // A null owner lets RunSystemDialog pick the default one; without an Application the caption
    // is empty.
    ShowMessageBox(nullptr, text, Application ? Application->Title() : std::string(), MB_OK);
}

const TMetaClass& TOpenDialog::StaticClass() {
    // The defaults given here match the member initialisers: FilterIndex 1 and Options
    // {ofHideReadOnly, ofEnableSizing}.
    static const TMetaClass info = TClassDef<TOpenDialog>("TOpenDialog")
        .Prop("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt, std::string())
        .Prop("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName, std::string())
        .Prop("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter, std::string())
        .Prop("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
        .Prop("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir, std::string())
        .Prop("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, TOpenOptions{ofHideReadOnly, ofEnableSizing})
        .Prop("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle, std::string());
    return info;
}
MQ_DEFINE_CLASS(TSaveDialog)

bool TOpenDialog::DoExecute(TSystemDialogKind kind) {
    // Options that have no entry in this table add no OFN flag to the request.
    static constexpr std::pair<TOpenOption, DWORD> kFlags[] = {
        {ofReadOnly, OFN_READONLY}, {ofOverwritePrompt, OFN_OVERWRITEPROMPT}, {ofHideReadOnly, OFN_HIDEREADONLY},
        {ofNoChangeDir, OFN_NOCHANGEDIR}, {ofNoValidate, OFN_NOVALIDATE}, {ofAllowMultiSelect, OFN_ALLOWMULTISELECT},
        {ofPathMustExist, OFN_PATHMUSTEXIST}, {ofFileMustExist, OFN_FILEMUSTEXIST}, {ofCreatePrompt, OFN_CREATEPROMPT},
        {ofShareAware, OFN_SHAREAWARE}, {ofNoReadOnlyReturn, OFN_NOREADONLYRETURN},
        {ofNoTestFileCreate, OFN_NOTESTFILECREATE}, {ofNoDereferenceLinks, OFN_NODEREFERENCELINKS},
        {ofEnableSizing, OFN_ENABLESIZING}};
    TSystemDialog d;
    d.Kind = kind;
    d.Title = FTitle;
    d.Filter = FFilter;
    d.FilterIndex = FFilterIndex;
    d.InitialDir = FInitialDir;
    d.FileName = FFileName;
    d.DefaultExt = FDefaultExt;
    for (const auto& [option, flag] : kFlags)
        if (FOptions.Contains(option)) d.Flags32 |= flag;
    // On cancel, FFileName and FFilterIndex keep their earlier values.
    if (!RunSystemDialog(d)) return false;
    FFileName = d.FileName;
    FFilterIndex = d.FilterIndex;
    return true;
}

bool TOpenDialog::Execute() { return DoExecute(TSystemDialogKind::OpenFile); }
// The save dialog differs only in the kind of request it builds.
bool TSaveDialog::Execute() { return DoExecute(TSystemDialogKind::SaveFile); }
