#pragma once
// Message boxes and file dialogs, all through one function (RunSystemDialog) so that a test can answer them.
//
// Program code never calls MessageBoxW or GetOpenFileNameW: it uses Application->MessageBox, ShowMessage,
// TOpenDialog/TSaveDialog::Execute, which fill a TSystemDialog and call RunSystemDialog. Without a responder
// the real system dialog runs; with one, the responder gets the request and returns the answer:
//
//   TSystemDialogResponderScope answer([&](TSystemDialog& d) {
//       seen.push_back(d.Text);                       // what the program said
//       if (d.Kind == TSystemDialogKind::OpenFile) { d.FileName = "C:\\x.tbl"; return 1; }
//       return IDOK;                                  // the button the user pressed
//   });

#include <windows.h>

#include <functional>
#include <string>

#include "rtl/ClassDef.h"
#include "rtl/Component.h"

enum class TSystemDialogKind { MessageBox, OpenFile, SaveFile };

struct TSystemDialog {
    TSystemDialogKind Kind = TSystemDialogKind::MessageBox;
    HWND Owner = nullptr;
    // Message box: the text, the caption and the MB_xxx flags; the answer is the IDxxx of the button.
    std::string Text;
    std::string Caption;
    UINT Flags = MB_OK;
    // File dialogs: the answer is 1 (FileName chosen) or 0 (cancelled).
    std::string Title;
    std::string Filter;      // "Table files (*.tbl)|*.tbl|All files|*.*"
    int FilterIndex = 1;     // 1-based, updated with the choice
    std::string InitialDir;
    std::string FileName;    // in: the proposed name; out: the chosen one
    std::string DefaultExt;  // without the dot
    DWORD Flags32 = 0;       // OFN_xxx
};

using TSystemDialogResponder = std::function<int(TSystemDialog& dialog)>;

// Shows the dialog (or asks the installed responder) and returns its answer.
int RunSystemDialog(TSystemDialog& dialog);
// Installs a responder (an empty one restores the real dialogs); returns the previous one.
TSystemDialogResponder SetSystemDialogResponder(TSystemDialogResponder responder);

class TSystemDialogResponderScope {
public:
    explicit TSystemDialogResponderScope(TSystemDialogResponder responder)
        : FPrevious(SetSystemDialogResponder(std::move(responder))) {}
    ~TSystemDialogResponderScope() { SetSystemDialogResponder(std::move(FPrevious)); }
    TSystemDialogResponderScope(const TSystemDialogResponderScope&) = delete;
    TSystemDialogResponderScope& operator=(const TSystemDialogResponderScope&) = delete;

private:
    TSystemDialogResponder FPrevious;
};

// A message box owned by `owner` (the active form when nullptr).
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
// A plain message with the application title as caption and an OK button.
void ShowMessage(const std::string& text);

MQ_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
        ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
        ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
        ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing)
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TComponent {
    MQ_CLASS(TOpenDialog, TComponent)
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

    // Shows the dialog; true with FileName set when the user chose a file.
    virtual bool Execute();

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& v) { FFileName = v; }
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& v) { FFilter = v; }
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int v) { FFilterIndex = v; }
    const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& v) { FInitialDir = v; }
    const std::string& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& v) { FDefaultExt = v; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& v) { FTitle = v; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions v) { FOptions = v; }

protected:
    bool DoExecute(TSystemDialogKind kind);

private:
    std::string FFileName, FFilter, FInitialDir, FDefaultExt, FTitle;
    int FFilterIndex = 1;
    TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
    MQ_CLASS(TSaveDialog, TOpenDialog)
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
    bool Execute() override;
};
