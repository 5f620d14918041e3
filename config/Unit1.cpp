/*
 * Starts up and lays out the main window and handles its general events. The main device port is a
 * unit global that lives between the unit's init and done steps. At creation the form records each
 * control's original bounds and font size, and every resize rescales from those records. The form
 * files numbered controls into arrays by their Tag, loads the default capcode table and shows
 * every page. It also maps notices to message boxes, blocks F3/F4 while the roads are locked, and
 * sends focus to a sink edit on real pointer moves.
 */
#include "config/Unit1.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/frmCapcode.h"
#include "rtl/ClassDef.h"
#include "rtl/SysUtils.h"

TForm1* _Form1 = nullptr;

namespace {

// Exists only between InitMainUnitGlobals and DoneMainUnitGlobals; MainDevicePort dereferences it
// without a check, so it must not be called outside that span.
std::unique_ptr<mq::TCommPort> gMainDevicePort;

// Marks a layout slot that holds nothing: a component that is not a control, or a control whose
// font could not be read. ScaleLayout skips a whole control when its left slot holds this, and
// skips only the font when the font slot does.
constexpr int kUnsetSlot = -1;

// Prefixes of the control arrays, in the order they are tried.
enum class ArrayPrefix {
    chkCtl, cboFunc, cboType, cboSource, cboHiLo, cboBaud, edtAddr, edtDelay, edtRX, edtTX, labIndex, GroupFreq,
    edtVcoRX, edtVcoTX, edtBpfRX, edtBpfTX, lblVcoRX, lblVcoTX, lblBpfRX, lblBpfTX, cboTAPS
};
// Pairs each prefix's text with its enumerator. A new prefix needs an entry here, an enumerator
// and a case in BuildControlArrays.
constexpr std::pair<const char*, ArrayPrefix> kArrayPrefixes[] = {
    {"chkCtl", ArrayPrefix::chkCtl},     {"cboFunc", ArrayPrefix::cboFunc},     {"cboType", ArrayPrefix::cboType},
    {"cboSource", ArrayPrefix::cboSource}, {"cboHiLo", ArrayPrefix::cboHiLo},   {"cboBaud", ArrayPrefix::cboBaud},
    {"edtAddr", ArrayPrefix::edtAddr},   {"edtDelay", ArrayPrefix::edtDelay},   {"edtRX", ArrayPrefix::edtRX},
    {"edtTX", ArrayPrefix::edtTX},       {"labIndex", ArrayPrefix::labIndex},   {"GroupFreq", ArrayPrefix::GroupFreq},
    {"edtVcoRX", ArrayPrefix::edtVcoRX}, {"edtVcoTX", ArrayPrefix::edtVcoTX},   {"edtBpfRX", ArrayPrefix::edtBpfRX},
    {"edtBpfTX", ArrayPrefix::edtBpfTX}, {"lblVcoRX", ArrayPrefix::lblVcoRX},   {"lblVcoTX", ArrayPrefix::lblVcoTX},
    {"lblBpfRX", ArrayPrefix::lblBpfRX}, {"lblBpfTX", ArrayPrefix::lblBpfTX},   {"cboTAPS", ArrayPrefix::cboTAPS},
};

// A name belongs to an array when it is the prefix followed by the row number only. Matching the prefix
// alone would file "edtTXTimeout" (no Tag) into slot 0 of the TX edits, over channel row 1's edit.
bool IsArrayMember(std::string_view name, std::string_view prefix) {
    // With prefix "edtTX": "edtTX12" passes (the suffix "12" is all digits); "edtTX" alone fails
    // on length; "edtTXTimeout" fails at 'T'. The digits are only checked, never read: the slot
    // comes from the Tag.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name.substr(prefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

// Files a component into the slot given by its Tag, not by the digits in its name. A Tag of 3
// lands in slots[3]. A Tag outside 0..N-1, or a component of another type, is ignored. Two
// components with the same Tag leave the later one in component order in the slot.
template <class T, std::size_t N>
void File(std::array<T*, N>& slots, TComponent* component) {
    const int tag = static_cast<int>(component->Tag());
    if (tag < 0 || tag >= static_cast<int>(N)) return;
    if (auto* typed = dynamic_cast<T*>(component)) slots[static_cast<std::size_t>(tag)] = typed;
}


}  // namespace

// Dereferences the unit global, so it is valid only between InitMainUnitGlobals and
// DoneMainUnitGlobals.
mq::TCommPort& MainDevicePort() { return *gMainDevicePort; }
void InitMainUnitGlobals() { gMainDevicePort = std::make_unique<mq::TCommPort>(); }
void DoneMainUnitGlobals() { gMainDevicePort.reset(); }

// Built on the first call and reused afterwards; it names the form's fields first, then its event
// handlers.
const TMetaClass& TForm1::StaticClass() {
    static const TMetaClass info = TClassDef<TForm1>("TForm1")
        .Field(MQ_NAMED(Panel1))
        .Field(MQ_NAMED(gropuSerialNo))
        .Field(MQ_NAMED(lblSerialNo))
        .Field(MQ_NAMED(edtSerialNo))
        .Field(MQ_NAMED(GroupBox11))
        .Field(MQ_NAMED(grpFreq))
        .Field(MQ_NAMED(edtFreqRange))
        .Field(MQ_NAMED(cboFreq))
        .Field(MQ_NAMED(cboComPort))
        .Field(MQ_NAMED(btnLink))
        .Field(MQ_NAMED(btReset))
        .Field(MQ_NAMED(btnResetLink))
        .Field(MQ_NAMED(edtVersion))
        .Field(MQ_NAMED(edtROHS))
        .Field(MQ_NAMED(lblFilename))
        .Field(MQ_NAMED(pacCapMsg))
        .Field(MQ_NAMED(TabSheet1))
        .Field(MQ_NAMED(TabSheet2))
        .Field(MQ_NAMED(TabSheet3))
        .Field(MQ_NAMED(TabSheet4))
        .Field(MQ_NAMED(TabSheet5))
        .Field(MQ_NAMED(btnBeforeC))
        .Field(MQ_NAMED(cboFreqSelect))
        .Field(MQ_NAMED(btnNextC))
        .Field(MQ_NAMED(cboUARtBaud))
        .Field(MQ_NAMED(cboUARtData))
        .Field(MQ_NAMED(lblPBaud))
        .Field(MQ_NAMED(cboPBaud))
        .Field(MQ_NAMED(lblPBaudNote))
        .Field(MQ_NAMED(lblEncoderType))
        .Field(MQ_NAMED(cboEncoderType))
        .Field(MQ_NAMED(lblEncoderTypeNote))
        .Field(MQ_NAMED(lblFunBit))
        .Field(MQ_NAMED(cboFunBit))
        .Field(MQ_NAMED(lblFunBitNote))
        .Field(MQ_NAMED(lblPType))
        .Field(MQ_NAMED(cboPType))
        .Field(MQ_NAMED(SpeedButton1))
        .Field(MQ_NAMED(cboCapNo))
        .Field(MQ_NAMED(SpeedButton2))
        .Field(MQ_NAMED(edtStartFreq))
        .Field(MQ_NAMED(edtStopFreq))
        .Field(MQ_NAMED(cboFreqStep))
        .Field(MQ_NAMED(btnRFOpen))
        .Field(MQ_NAMED(btnRFSave))
        .Field(MQ_NAMED(cboVcoRX))
        .Field(MQ_NAMED(cboVcoTX))
        .Field(MQ_NAMED(cboBpfRX))
        .Field(MQ_NAMED(cboBpfTX))
        .Field(MQ_NAMED(cboRXFreq))
        .Field(MQ_NAMED(edtFreq))
        .Field(MQ_NAMED(edtOFFDelay))
        .Field(MQ_NAMED(edtPreamble))
        .Field(MQ_NAMED(edtHang))
        .Field(MQ_NAMED(edtTXTimeout))
        .Field(MQ_NAMED(cboTXTmStep))
        .Field(MQ_NAMED(edtChannelSpace))
        .Field(MQ_NAMED(edtOSCFreq))
        .Field(MQ_NAMED(cboWaveOut))
        .Field(MQ_NAMED(edtSRSSI))
        .Field(MQ_NAMED(edtNRSSI))
        .Field(MQ_NAMED(edtChannelNum))
        .Field(MQ_NAMED(StatusBar1))
        .Field(MQ_NAMED(Edit1))
        .Field(MQ_NAMED(PB1))
        .Field(MQ_NAMED(MainMenu1))
        .Field(MQ_NAMED(File1))
        .Field(MQ_NAMED(Open1))
        .Field(MQ_NAMED(Save1))
        .Field(MQ_NAMED(SaveAs1))
        .Field(MQ_NAMED(Exit1))
        .Field(MQ_NAMED(File2))
        .Field(MQ_NAMED(Open2))
        .Field(MQ_NAMED(Page1))
        .Field(MQ_NAMED(mnuNextC))
        .Field(MQ_NAMED(BeforeC))
        .Field(MQ_NAMED(OpenConfig1))
        .Field(MQ_NAMED(InitialCapcode1))
        .Field(MQ_NAMED(ToFlash2))
        .Field(MQ_NAMED(Write1))
        .Field(MQ_NAMED(Read1))
        .Field(MQ_NAMED(About1))
        .Field(MQ_NAMED(ImageList1))
        .Field(MQ_NAMED(OpenDialog1))
        .Field(MQ_NAMED(SaveDialog1))
        .Handler(MQ_NAMED(FormCreate))
        .Handler(MQ_NAMED(FormResize))
        .Handler(MQ_NAMED(FormShortCut))
        .Handler(MQ_NAMED(FormMouseMove))
        .Handler(MQ_NAMED(GroupBox11MouseMove))
        .Handler(MQ_NAMED(pacCapMsgMouseMove))
        .Handler(MQ_NAMED(TabSheet2MouseMove))
        .Handler(MQ_NAMED(StatusBar1DrawPanel))
        .Handler(MQ_NAMED(pacCapMsgChange))
        .Handler(MQ_NAMED(Exit1Click))
        .Handler(MQ_NAMED(OpenConfig1Click))
        .Handler(MQ_NAMED(InitialCapcode1Click))
        .Handler(MQ_NAMED(About1Click))
        .Handler(MQ_NAMED(cboFreqClick))
        .Handler(MQ_NAMED(cboComPortClick))
        .Handler(MQ_NAMED(edtRX1Enter))
        .Handler(MQ_NAMED(edtRX1Exit))
        .Handler(MQ_NAMED(edtTX1Exit))
        .Handler(MQ_NAMED(edtDelayKeyPress))
        .Handler(MQ_NAMED(cboHiLo1Click))
        .Handler(MQ_NAMED(cboSource1Click))
        .Handler(MQ_NAMED(cboTAPS1Click))
        .Handler(MQ_NAMED(btnBeforeCClick))
        .Handler(MQ_NAMED(btnNextCClick))
        .Handler(MQ_NAMED(cboFreqSelectClick))
        .Handler(MQ_NAMED(chkCtl0Click))
        .Handler(MQ_NAMED(chkCtl1Click))
        .Handler(MQ_NAMED(chkCtl2Click))
        .Handler(MQ_NAMED(cboUARtBaudClick))
        .Handler(MQ_NAMED(cboUARtDataClick))
        .Handler(MQ_NAMED(cboPBaudClick))
        .Handler(MQ_NAMED(cboEncoderTypeClick))
        .Handler(MQ_NAMED(cboFunBitClick))
        .Handler(MQ_NAMED(cboPTypeClick))
        .Handler(MQ_NAMED(BeforeCClick))
        .Handler(MQ_NAMED(mnuNextCClick))
        .Handler(MQ_NAMED(cboCapNoClick))
        .Handler(MQ_NAMED(edtAddrEnter))
        .Handler(MQ_NAMED(edtAddrExit))
        .Handler(MQ_NAMED(edtAddrKeyPress))
        .Handler(MQ_NAMED(cboType1Click))
        .Handler(MQ_NAMED(cboBaud1Click))
        .Handler(MQ_NAMED(cboFunc1Click))
        .Handler(MQ_NAMED(edtVcoRX1Enter))
        .Handler(MQ_NAMED(edtVcoRX1Exit))
        .Handler(MQ_NAMED(edtVcoTX1Exit))
        .Handler(MQ_NAMED(edtBpfRX1Exit))
        .Handler(MQ_NAMED(edtBpfTX1Exit))
        .Handler(MQ_NAMED(edtStartFreqExit))
        .Handler(MQ_NAMED(cboFreqStepClick))
        .Handler(MQ_NAMED(cboVcoRXClick))
        .Handler(MQ_NAMED(cboRXFreqClick))
        .Handler(MQ_NAMED(edtFreqExit))
        .Handler(MQ_NAMED(edtFreqKeyPress))
        .Handler(MQ_NAMED(edtHangEnter))
        .Handler(MQ_NAMED(edtHangExit))
        .Handler(MQ_NAMED(edtOFFDelayExit))
        .Handler(MQ_NAMED(edtPreambleExit))
        .Handler(MQ_NAMED(edtDelay1Enter))
        .Handler(MQ_NAMED(edtDelayExit))
        .Handler(MQ_NAMED(edtTXTimeoutExit))
        .Handler(MQ_NAMED(cboTXTmStepClick))
        .Handler(MQ_NAMED(cboWaveOutClick))
        .Handler(MQ_NAMED(edtSRSSIExit))
        .Handler(MQ_NAMED(edtNRSSIExit))
        .Handler(MQ_NAMED(edtSerialNoEnter))
        .Handler(MQ_NAMED(edtSerialNoKeyDown))
        .Handler(MQ_NAMED(btnLinkClick))
        .Handler(MQ_NAMED(btResetClick))
        .Handler(MQ_NAMED(btnResetLinkClick))
        .Handler(MQ_NAMED(Write1Click))
        .Handler(MQ_NAMED(Read1Click))
        .Handler(MQ_NAMED(FormShow))
        .Handler(MQ_NAMED(Open1Click))
        .Handler(MQ_NAMED(Save1Click))
        .Handler(MQ_NAMED(SaveAs1Click))
        .Handler(MQ_NAMED(btnRFOpenClick))
        .Handler(MQ_NAMED(btnRFSaveClick))
        ;
    return info;
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject*) {
    // Runs first, so that the original sizes are recorded before the arrays and tables touch the
    // controls.
    CaptureLayout();
    Application->SetTitle(Caption());
    BuildControlArrays();
    Image.currentFolder = GetCurrentDir();
    OpenDialog1->SetInitialDir(Image.currentFolder);
    SaveDialog1->SetInitialDir(Image.currentFolder);
    Image.blank.fill(0xFF);
    Image.model.fill(0xFF);
    // The image's version string is the window caption with surrounding blanks trimmed.
    Image.SetVersionString(Trim(Caption()));
    InitTables();
}

void TForm1::CaptureLayout() {
    OrigWidth = Width();
    OrigHeight = Height();
    const auto count = static_cast<std::size_t>(ComponentCount());
    // Every slot starts unset before the window is maximized. A resize raised by maximizing
    // therefore finds only unset slots, and ScaleLayout moves no control.
    for (auto* slots : {&FOrigLeft, &FOrigTop, &FOrigWidth, &FOrigHeight, &FOrigFontSize}) slots->assign(count, kUnsetSlot);
    SetWindowState(wsMaximized);
    // Bounds and font sizes are read after maximizing, and they are the base every later
    // ScaleLayout multiplies.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Components(i));
        if (!control) continue;  // menus, menu items, dialogs and image lists are not laid out
        const auto slot = static_cast<std::size_t>(i);
        FOrigLeft[slot] = control->Left();
        FOrigTop[slot] = control->Top();
        FOrigWidth[slot] = control->Width();
        FOrigHeight[slot] = control->Height();
        try {
            FOrigFontSize[slot] = control->Font()->Size();
        } catch (...) {
            // A control without a usable font keeps its slot unset.
        }
    }
}

void TForm1::FormResize(TObject*) { ScaleLayout(); }

void TForm1::ScaleLayout() {
    if (OrigWidth == 0 || OrigHeight == 0) return;  // not created yet
    FactorX = static_cast<double>(Width()) / OrigWidth;
    FactorY = static_cast<double>(Height()) / OrigHeight;
    // The smaller factor is used for fonts: at FactorX 1.5 and FactorY 1.2, a font of 8 becomes
    // trunc(8 * 1.2) = 9.
    const double fontFactor = std::min(FactorX, FactorY);
    // Both are hidden during the moves and always made visible again afterwards, whatever their
    // visibility was before.
    pacCapMsg->SetVisible(false);
    grpFreq->SetVisible(false);
    // One repaint at the end instead of one per moved control.
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    // Components added after CaptureLayout have no slots and are never scaled. Each pass
    // multiplies the original values, not the current ones, so repeated resizes do not pile up
    // truncation.
    const int count = std::min<int>(ComponentCount(), static_cast<int>(FOrigLeft.size()));
    for (int i = 0; i < count; ++i) {
        auto* control = dynamic_cast<TControl*>(Components(i));
        const auto slot = static_cast<std::size_t>(i);
        if (!control || FOrigLeft[slot] == kUnsetSlot) continue;
        // A control that refuses its new bounds or font keeps what it had; the loop goes on.
        try {
            // Truncation goes toward zero: an original left of 37 at FactorX 1.5 gives trunc(55.5)
            // = 55.
            control->SetBounds(static_cast<int>(std::trunc(FOrigLeft[slot] * FactorX)),
                               static_cast<int>(std::trunc(FOrigTop[slot] * FactorY)),
                               static_cast<int>(std::trunc(FOrigWidth[slot] * FactorX)),
                               static_cast<int>(std::trunc(FOrigHeight[slot] * FactorY)));
            if (FOrigFontSize[slot] != kUnsetSlot)
                control->Font()->SetSize(static_cast<int>(std::trunc(FOrigFontSize[slot] * fontFactor)));
        } catch (...) {
        }
    }
    // Redraw is turned back on before the final RedrawWindow, which erases and repaints the frame
    // and all child windows in one pass.
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    pacCapMsg->SetVisible(true);
    grpFreq->SetVisible(true);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Walks every component. The first prefix that the name starts with decides the array: if the rest
// of the name is not all digits, no later prefix is tried and the component stays unfiled.
void TForm1::BuildControlArrays() {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        const std::string& name = c->Name();
        for (const auto& [prefix, which] : kArrayPrefixes) {
            if (name.compare(0, std::strlen(prefix), prefix) != 0) continue;
            if (!IsArrayMember(name, prefix)) break;  // the first matching prefix decides
            switch (which) {
            case ArrayPrefix::chkCtl: File(chkCtl, c); break;
            case ArrayPrefix::cboFunc: File(cboFunc, c); break;
            case ArrayPrefix::cboType: File(cboType, c); break;
            case ArrayPrefix::cboSource: File(cboSource, c); break;
            case ArrayPrefix::cboHiLo: File(cboHiLo, c); break;
            case ArrayPrefix::cboBaud: File(cboBaud, c); break;
            case ArrayPrefix::edtAddr: File(edtAddr, c); break;
            case ArrayPrefix::edtDelay: File(edtDelay, c); break;
            case ArrayPrefix::edtRX: File(edtRX, c); break;
            case ArrayPrefix::edtTX: File(edtTX, c); break;
            case ArrayPrefix::labIndex: File(labIndex, c); break;
            case ArrayPrefix::GroupFreq: File(GroupFreq, c); break;
            case ArrayPrefix::edtVcoRX: File(edtVcoRX, c); break;
            case ArrayPrefix::edtVcoTX: File(edtVcoTX, c); break;
            case ArrayPrefix::edtBpfRX: File(edtBpfRX, c); break;
            case ArrayPrefix::edtBpfTX: File(edtBpfTX, c); break;
            case ArrayPrefix::lblVcoRX: File(lblVcoRX, c); break;
            case ArrayPrefix::lblVcoTX: File(lblVcoTX, c); break;
            case ArrayPrefix::lblBpfRX: File(lblBpfRX, c); break;
            case ArrayPrefix::lblBpfTX: File(lblBpfTX, c); break;
            case ArrayPrefix::cboTAPS: File(cboTAPS, c); break;
            }
            // After filing, the prefix loop stops, so a component lands in at most one array.
            break;
        }
    }
}

void TForm1::InitTables() {
    // Replaces the capcode table with the defaults, then shows each group of pages from the image
    // in this order.
    Image.capcodes = mq::DefaultCapcodeTable();
    ShowCapcodeAddresses();
    ShowCapcodeTypes();
    ShowCapcodeBauds();
    ShowCapcodeFunBits();
    ShowChannelPowers();
    ShowChannelSources();
    ShowChannelProtocols();
    ShowSystemConfig();
    ShowChannelTxFrequencies();
    ShowChannelRxFrequencies();
}

void TForm1::FormShortCut(TWMKey& Msg, bool&) {
    // The roads count as locked whenever the window, Read or Write is disabled, as they are while
    // a road runs. F3 and F4 are then swallowed by clearing the key code; the handled flag is left
    // untouched.
    const bool roadsLocked = !Enabled() || !Read1->Enabled() || !Write1->Enabled();
    if (roadsLocked && (Msg.CharCode == VK_F3 || Msg.CharCode == VK_F4)) Msg.CharCode = 0;
}

void TForm1::FocusSink() {
    // Focus moves to Edit1 only when it can take focus; otherwise nothing changes.
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

void TForm1::FocusSinkOnMove() {
    // The four mouse-move handlers share one tracker, so a move seen by any of them counts for
    // all. A repeated message at the same place does not steal focus again.
    if (pointerMoves_.Moved()) FocusSink();
}

void TForm1::FormMouseMove(TObject*, TShiftState, int, int) { FocusSinkOnMove(); }
void TForm1::GroupBox11MouseMove(TObject*, TShiftState, int, int) { FocusSinkOnMove(); }
void TForm1::pacCapMsgMouseMove(TObject*, TShiftState, int, int) { FocusSinkOnMove(); }
void TForm1::TabSheet2MouseMove(TObject*, TShiftState, int, int) { FocusSinkOnMove(); }

// Each time a panel is owner-drawn, PB1 is re-parented onto the status bar and fitted to that
// panel. Its width comes from the panel's Width; its top and height come from the drawing
// rectangle.
void TForm1::StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect) {
    PB1->SetParent(StatusBar);
    PB1->SetBounds(Rect.Left, Rect.Top, Panel->Width(), Rect.Bottom - Rect.Top);
    PB1->SetVisible(true);
}

// Panel index 1 is the status bar's second panel.
void TForm1::SetStatusPanelText(const std::string& text) { StatusBar1->Panel(1)->SetText(text); }

void TForm1::pacCapMsgChange(TObject*) {
    TTabSheet* page = pacCapMsg->ActivePage();
    // Activating TabSheet2 or TabSheet4 hides the tabs of TabSheet3 and TabSheet5; nothing in this
    // handler shows them again.
    if (page == TabSheet2 || page == TabSheet4) {
        TabSheet3->SetTabVisible(false);
        TabSheet5->SetTabVisible(false);
    }
}

// Maps the notice style to message-box flags; Plain is MB_OK with no icon. An empty caption falls
// back to the application title. The box's result is returned, so the StopRetryCancel style lets
// the caller tell Retry from Cancel.
int TForm1::AskNotice(const mq::Notice& notice) {
    UINT flags = MB_OK;
    switch (notice.style) {
    case mq::NoticeStyle::Plain: break;
    case mq::NoticeStyle::Exclamation: flags = MB_OK | MB_ICONEXCLAMATION; break;
    case mq::NoticeStyle::Stop: flags = MB_OK | MB_ICONSTOP; break;
    case mq::NoticeStyle::StopRetryCancel: flags = MB_RETRYCANCEL | MB_ICONSTOP; break;
    }
    const std::string& caption = notice.caption.empty() ? Application->Title() : notice.caption;
    return Application->MessageBox(notice.text, caption, flags);
}

void TForm1::Exit1Click(TObject*) { Close(); }
// Each of these menu items shows a form made in CreateProgramForms, modally.
void TForm1::OpenConfig1Click(TObject*) { _Config_PwdDlg->ShowModal(); }
void TForm1::InitialCapcode1Click(TObject*) { _fmCapcode->ShowModal(); }
void TForm1::About1Click(TObject*) { _AboutBox->ShowModal(); }
