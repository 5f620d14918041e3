#include "forms/Forms.h"

#include <commctrl.h>
#include <cxxabi.h>

#include <algorithm>

#include "forms/Dialogs.h"
#include "forms/Menus.h"
#include "rtl/FormReader.h"
#include "rtl/InitProc.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

// ======================================================================================== form resources

bool ReadFormResource(TComponent* form, const std::string& className) {
    const std::wstring name = Utf8ToWide(className);
    HRSRC resource = FindResourceW(MainInstance(), name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!resource) return false;
    HGLOBAL loaded = LoadResource(MainInstance(), resource);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    const DWORD size = SizeofResource(MainInstance(), resource);
    if (!data) throw EReadError("Form resource " + className + " cannot be loaded");
    ReadComponentText(form, std::string_view(data, size));
    return true;
}

// ======================================================================================== TCustomForm

const TMetaClass& TCustomForm::StaticClass() {
    static const TMetaClass info = TClassDef<TCustomForm>("TCustomForm")
        .Prop("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
        .Prop("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
              TBorderIcons{biSystemMenu, biMinimize, biMaximize})
        .Prop("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
        .Prop("ClientHeight", &TCustomForm::ClientHeightProp, &TCustomForm::SetClientHeight)
        .Prop("ClientWidth", &TCustomForm::ClientWidthProp, &TCustomForm::SetClientWidth)
        .Prop("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, fsNormal)
        .Prop("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
        .Prop("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
        .Prop("ModalResult", &TCustomForm::ModalResult, &TCustomForm::SetModalResult, 0)
        .Prop("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder, false)
        .Prop("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch, 96)
        .Prop("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
        .Prop("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true)
        .Prop("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight, 13)
        .Prop("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, wsNormal)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Event("OnDestroy", &TCustomForm::OnDestroy)
        .Event("OnHide", &TCustomForm::OnHide)
        .Event("OnPaint", &TCustomForm::OnPaint)
        .Event("OnShortCut", &TCustomForm::OnShortCut)
        .Event("OnShow", &TCustomForm::OnShow);
    return info;
}
MQ_DEFINE_CLASS(TForm)

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    if (Screen) Screen->AddForm(this);
}

TCustomForm::TCustomForm(TComponent* owner, TCreateNew) : TCustomForm(owner) { FReadResource = false; }

TCustomForm::~TCustomForm() {
    if (Screen) Screen->RemoveForm(this);
}

void TCustomForm::AfterConstruction() {
    TCustomControl::AfterConstruction();
    if (FReadResource) {
        // The most derived class with a resource wins; a class of the program without one is a build fault
        // (its .rc was not linked), so say so instead of showing an empty window.
        bool read = false;
        for (const TMetaClass* m = ClassType(); m && !read && m != &TForm::StaticClass() && m != &TCustomForm::StaticClass();
             m = m->Parent)
            read = ReadFormResource(this, m->Name);
        if (!read && ClassType() != &TForm::StaticClass())
            throw EReadError("Resource " + ClassName() + " not found (is its .rc file linked into the program?)");
    }
    if (OnCreate) OnCreate(this);
    if (Visible()) UpdateShowState();
}

void TCustomForm::BeforeDestruction() {
    if (!ComponentState().Contains(csDestroying) && OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            HandleControlException(this);
        }
    }
    if (Screen) Screen->RemoveForm(this);
    TCustomControl::BeforeDestruction();
}

DWORD TCustomForm::WindowStyle() const {
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (FBorderStyle) {
        case bsNone: style |= WS_POPUP; break;
        case bsSingle: case bsToolWindow: style |= WS_CAPTION | WS_BORDER; break;
        case bsSizeable: case bsSizeToolWin: style |= WS_CAPTION | WS_THICKFRAME; break;
        case bsDialog: style |= WS_POPUP | WS_CAPTION; break;
    }
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        style |= WS_SYSMENU;
        if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
            if (FBorderIcons.Contains(biMinimize)) style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) style |= WS_MAXIMIZEBOX;
        }
    }
    return style;
}

DWORD TCustomForm::WindowExStyle() const {
    DWORD ex = 0;
    if (FBorderStyle == bsDialog) ex |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) ex |= WS_EX_TOOLWINDOW;
    if (FFormStyle == fsStayOnTop) ex |= WS_EX_TOPMOST;
    if (FBorderStyle == bsDialog && FBorderIcons.Contains(biHelp)) ex |= WS_EX_CONTEXTHELP;
    return ex;
}

void TCustomForm::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (Parent()) return;  // a form placed on another control is an ordinary child window
    params.Style = WindowStyle();
    params.ExStyle = WindowExStyle();
    params.ClassStyle = CS_DBLCLKS;
    // The main form stands alone (it has the taskbar button); every other form stays above it.
    params.WndParent = nullptr;
    if (Application && Application->MainForm() && Application->MainForm() != this)
        params.WndParent = Application->MainForm()->Handle();
    else if (Application && Application->MainForm() != this && Application->MainForm() == nullptr && ParentWindow())
        params.WndParent = ParentWindow();
    if (FPosition == poDefault || FPosition == poDefaultPosOnly) params.X = params.Y = CW_USEDEFAULT;
}

void TCustomForm::CreateWnd() {
    TCustomControl::CreateWnd();
    if (FMenu) ::SetMenu(Handle(), FMenu->Handle());
    FClientHandle = nullptr;
    if (FFormStyle == fsMDIForm && !Parent()) {
        CLIENTCREATESTRUCT client{nullptr, 0xFF00};
        const TRect r = ClientRect();
        FClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, r.Left, r.Top,
                                        r.Width(), r.Height(), Handle(), nullptr, GetModuleHandleW(nullptr), &client);
        if (!FClientHandle) throw EOSError("Cannot create the MDI client window");
        Realign();
    }
}

void TCustomForm::AlignControls(TRect& rect) {
    TCustomControl::AlignControls(rect);
    // Below the aligned controls, in the room they leave.
    if (HWND client = ClientHandle())
        SetWindowPos(client, HWND_BOTTOM, rect.Left, rect.Top, std::max(0, rect.Width()), std::max(0, rect.Height()),
                     SWP_NOACTIVATE);
}

TRect TCustomForm::ClientRect() const {
    if (HandleAllocated() || Parent()) return TCustomControl::ClientRect();
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyle(), FMenu != nullptr, WindowExStyle());
    return Rect(0, 0, std::max<int>(0, Width() - (frame.right - frame.left)), std::max<int>(0, Height() - (frame.bottom - frame.top)));
}

void TCustomForm::SetClientWidth(int v) {
    RECT r{0, 0, v, 100};
    AdjustWindowRectEx(&r, WindowStyle(), FMenu != nullptr, WindowExStyle());
    SetWidth(r.right - r.left);
}

void TCustomForm::SetClientHeight(int v) {
    RECT r{0, 0, 100, v};
    AdjustWindowRectEx(&r, WindowStyle(), FMenu != nullptr, WindowExStyle());
    SetHeight(r.bottom - r.top);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == FBorderIcons) return;
    FBorderIcons = icons;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
    if (style == FFormStyle) return;
    const bool mdiChange = style == fsMDIForm || FFormStyle == fsMDIForm;
    FFormStyle = style;
    if (HandleAllocated() && mdiChange && !ComponentState().Contains(csLoading)) {
        RecreateWnd();
        return;
    }
    if (HandleAllocated())
        SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == FWindowState) return;
    FWindowState = state;
    if (HandleAllocated() && Visible())
        ShowWindow(Handle(), state == wsMaximized ? SW_SHOWMAXIMIZED : state == wsMinimized ? SW_SHOWMINIMIZED : SW_RESTORE);
}

void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu == FMenu) return;
    if (FMenu) {
        FMenu->RemoveFreeNotification(this);
        FMenu->SetForm(nullptr);
    }
    FMenu = menu;
    if (FMenu) {
        FMenu->FreeNotification(this);
        FMenu->SetForm(this);
    }
    if (HandleAllocated()) {
        ::SetMenu(Handle(), FMenu ? FMenu->Handle() : nullptr);
        DrawMenuBar(Handle());
    }
}

void TCustomForm::MenuChanged() {
    if (HandleAllocated() && FMenu) {
        ::SetMenu(Handle(), FMenu->Handle());
        DrawMenuBar(Handle());
    }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FMenu) {
        FMenu = nullptr;
        if (HandleAllocated() && !ComponentState().Contains(csDestroying)) ::SetMenu(Handle(), nullptr);
    }
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::ControlRemoved(TWinControl* control) {
    if (FActiveControl && control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    if (FFocusedControl && control->ContainsControl(FFocusedControl)) FFocusedControl = control->Parent();
}

void TCustomForm::PlaceOnScreen() {
    TCustomForm* center = nullptr;
    if (FPosition == poMainFormCenter && Application) center = Application->MainForm();
    if (FPosition == poOwnerFormCenter) center = dynamic_cast<TCustomForm*>(Owner());
    if (center == this) center = nullptr;
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter || ((FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) && !center)) {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        SetBounds(work.left + (work.right - work.left - Width()) / 2, work.top + (work.bottom - work.top - Height()) / 2,
                  Width(), Height());
    } else if (center) {
        SetBounds(center->Left() + (center->Width() - Width()) / 2, center->Top() + (center->Height() - Height()) / 2,
                  Width(), Height());
    }
}

void TCustomForm::UpdateShowState() {
    if (Parent()) {
        TCustomControl::UpdateShowState();
        return;
    }
    if (Visible()) {
        HandleNeeded();
        if (OnShow) OnShow(this);
        if (!Visible()) return;  // OnShow hid it again
        if (FWindowState == wsNormal) PlaceOnScreen();
        if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
        SetShowing(true);
    } else if (HandleAllocated()) {
        if (OnHide) OnHide(this);
        SetShowing(false);
    }
}

void TCustomForm::ShowingChangedDefault() {
    if (Parent() || !HandleAllocated()) {
        TCustomControl::ShowingChangedDefault();
        return;
    }
    if (!Showing()) {
        ShowWindow(Handle(), SW_HIDE);
        return;
    }
    ShowWindow(Handle(), FWindowState == wsMaximized ? SW_SHOWMAXIMIZED
                         : FWindowState == wsMinimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    SetForegroundWindow(Handle());
}

void TCustomForm::SendCancelMode(TControl* sender) {
    if (FActiveControl && FActiveControl != sender)
        FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(sender));
    TControl* capture = CaptureControl();
    if (capture && capture != sender && capture != FActiveControl && GetParentForm(capture) == this)
        capture->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(sender));
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    if (ComponentState().Contains(csLoading)) {
        FActiveControl = control;
        return;
    }
    if (control && !control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    if (FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    if (!control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    ::SetFocus(control->Handle());
}

void TCustomForm::SetFocus() {
    if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    SetForegroundWindow(Handle());
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    HWND target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl->Handle() : Handle();
    if (GetFocus() != target) ::SetFocus(target);
}

namespace {
// Names the control whose exit runs, for as long as it runs; an exit inside another's exit nests.
class TLeavingScope {
public:
    TLeavingScope(TWinControl*& slot, TWinControl* leaving) : FSlot(slot), FOuter(slot) { slot = leaving; }
    ~TLeavingScope() { FSlot = FOuter; }
    TLeavingScope(const TLeavingScope&) = delete;
    TLeavingScope& operator=(const TLeavingScope&) = delete;

private:
    TWinControl*& FSlot;
    TWinControl* FOuter;
};
}  // namespace

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    FActiveControl = control != this ? control : nullptr;
    if (Screen) Screen->SetActive(this, control);
    // The focus came back to the control it is being given to (a box shown by an exit handler closed and
    // the form, active again, handed the focus on): the change under way goes on.
    if (control->ControlState().Contains(csFocusing)) return true;
    const int mine = ++FFocusCount;
    TWinControl* const from = FFocusedControl;
    control->FControlState.Include(csFocusing);
    auto done = [&](bool result) {
        control->FControlState.Exclude(csFocusing);
        return result;
    };
    try {
        // Leave the controls that do not contain the new one, innermost first.
        while (FFocusedControl && !FFocusedControl->ContainsControl(control)) {
            TWinControl* leaving = FFocusedControl;
            // A focus change made while the control's own exit runs (its handler moves the focus on) has
            // already left it: running the exit again would repeat its refusal and its box.
            if (leaving != FLeaving) {
                const TLeavingScope scope(FLeaving, leaving);
                try {
                    leaving->Perform(CM_EXIT);
                } catch (...) {
                    // A focus change the handler made itself before raising stands.
                    if (FFocusCount == mine) RefuseLeave(from, leaving);
                    throw;
                }
                if (FFocusCount != mine) return done(false);
            }
            FFocusedControl = leaving->Parent();
        }
        // Enter the controls from there down to the new one.
        while (FFocusedControl != control) {
            TWinControl* step = control;
            while (step->Parent() && step->Parent() != FFocusedControl) step = step->Parent();
            FFocusedControl = step;
            if (step != this) step->Perform(CM_ENTER);
            if (FFocusCount != mine) return done(false);
        }
    } catch (...) {
        control->FControlState.Exclude(csFocusing);
        throw;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return done(true);
}

namespace {
// True when `control` is `root` or lies inside it; asks nothing of `control`, which may be gone.
bool IsWithin(TWinControl* root, const TWinControl* control) {
    if (root == control) return true;
    for (int i = 0; i < root->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(root->Controls(i)); child && IsWithin(child, control)) return true;
    return false;
}
}  // namespace

void TCustomForm::RefuseLeave(TWinControl* from, TWinControl* leaving) {
    // The exit of `leaving` raised while the focus went from `from` towards another control. The change is
    // abandoned: the focus goes back to where it was, as the person left it, with nothing entered, so that
    // the error is shown once and the text can be put right. Were the form to keep the other control as
    // its active one, coming back from the error box would hand it the focus and leave `leaving` again:
    // the same error, for ever.
    TWinControl* stay = from && IsWithin(leaving, from) && from->CanFocus() ? from : leaving;
    if (!stay->CanFocus()) {
        // It cannot take the focus back (its handler hid or disabled it): it has been left, and the focus
        // goes on where it was going once the error has been shown.
        FFocusedControl = leaving->Parent();
        return;
    }
    FFocusedControl = stay;
    FActiveControl = stay;
    if (Screen) Screen->SetActive(this, stay);
    if (GetFocus() != stay->Handle()) ::SetFocus(stay->Handle());
}

bool TCustomForm::IsShortCut(TWMKey& key) {
    bool handled = false;
    if (OnShortCut) OnShortCut(key, handled);
    if (!handled && FMenu && key.CharCode != 0) handled = FMenu->IsShortCut(key);
    return handled;
}

namespace {

void InitiateActions(TControl* control) {
    if (!control->Visible()) return;
    if (control->ControlStyle().Contains(csActionClient)) control->InitiateAction();
    if (auto* window = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < window->ControlCount(); ++i) InitiateActions(window->Controls(i));
}

}  // namespace

void TCustomForm::UpdateActions() {
    if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading)) return;
    InitiateActions(this);
}

bool TCustomForm::DoKeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return key == 0;
}

bool TCustomForm::DoKeyPress(wchar_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
    return key == 0;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

void TCustomForm::Release() {
    if (HandleAllocated()) PostMessageW(Handle(), CM_RELEASE, 0, 0);
    else Free();
}

namespace {

// Disables the thread's other enabled top-level windows for a modal loop and enables them again after it.
class TTaskWindowsDisabler {
public:
    explicit TTaskWindowsDisabler(HWND keep) : FKeep(keep) {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (HWND h : FDisabled) EnableWindow(h, FALSE);
    }
    ~TTaskWindowsDisabler() {
        for (HWND h : FDisabled)
            if (IsWindow(h)) EnableWindow(h, TRUE);
    }
    TTaskWindowsDisabler(const TTaskWindowsDisabler&) = delete;
    TTaskWindowsDisabler& operator=(const TTaskWindowsDisabler&) = delete;

private:
    static BOOL CALLBACK Collect(HWND h, LPARAM data) {
        auto* self = reinterpret_cast<TTaskWindowsDisabler*>(data);
        if (h != self->FKeep && IsWindowVisible(h) && IsWindowEnabled(h)) self->FDisabled.push_back(h);
        return TRUE;
    }
    HWND FKeep;
    std::vector<HWND> FDisabled;
};

}  // namespace

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    if (GetCapture()) SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    HWND previous = GetActiveWindow();
    FModal = true;
    FModalResult = mrNone;
    TModalResult result = mrNone;
    try {
        TTaskWindowsDisabler disabler(Handle());
        Show();
        while (FModalResult == mrNone) {
            Application->HandleMessage();
            if (Application->Terminated()) {
                FModalResult = mrCancel;
            } else if (FModalResult != mrNone) {
                // Closing asks the form first; a refusal keeps the loop going.
                TCloseAction action = caHide;
                if (!CloseQuery()) {
                    FModalResult = mrNone;
                } else {
                    DoClose(action);
                    if (action == caNone) FModalResult = mrNone;
                }
            }
        }
        result = FModalResult;
        Hide();
    } catch (...) {
        FModal = false;
        throw;
    }
    FModal = false;
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
    return result;
}

void TCustomForm::WndProc(TMessage& message) {
    // The form's own window got the focus (it was activated: a box or another window closed, the user
    // came back): hand it on to the active control. The focus never left the form's controls, so
    // nothing is left or entered; taking the focus as the form's own would leave the active control and
    // run its exit a second time.
    if (message.Msg == WM_SETFOCUS && FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) {
        ::SetFocus(FActiveControl->Handle());
        return;
    }
    TCustomControl::WndProc(message);
}

void TCustomForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_ACTIVATE: {
            TCustomControl::Dispatch(message);
            const bool active = LOWORD(message.WParam) != WA_INACTIVE;
            if (active == FActive) return;
            FActive = active;
            if (active) {
                if (Screen) Screen->SetActive(this, FActiveControl);
                SetWindowFocus();
                if (OnActivate) OnActivate(this);
            } else if (OnDeactivate) {
                OnDeactivate(this);
            }
            return;
        }
        case WM_CLOSE:
            Close();
            return;
        case WM_MENUCHAR:
            if (const LRESULT choice = MenuCharByFirstLetter(reinterpret_cast<HMENU>(message.LParam), LOWORD(message.WParam),
                                                             !(HIWORD(message.WParam) & (MF_POPUP | MF_SYSMENU)))) {
                message.Result = choice;
                return;
            }
            break;
        case WM_COMMAND:
            if (message.LParam == 0 && HIWORD(message.WParam) == 0 && FMenu &&
                FMenu->DispatchCommand(LOWORD(message.WParam)))
                return;
            break;
        case WM_SIZE:
            // Sizes set while the window is still hidden (creation, layout) are not a change of state:
            // they must not undo a WindowState that the first showing is to apply.
            if (!Parent() && IsWindowVisible(Handle())) {
                if (message.WParam == SIZE_MAXIMIZED) FWindowState = wsMaximized;
                else if (message.WParam == SIZE_MINIMIZED) FWindowState = wsMinimized;
                else if (message.WParam == SIZE_RESTORED) FWindowState = wsNormal;
            }
            break;
        case WM_SYSCOLORCHANGE: {
            TMessage notice{CM_SYSCOLORCHANGE, 0, 0, 0};
            Broadcast(notice);
            break;
        }
        case WM_SETTINGCHANGE: {
            TMessage notice{CM_WININICHANGE, message.WParam, message.LParam, 0};
            Broadcast(notice);
            break;
        }
        case CM_RELEASE:
            Free();
            return;
        case CM_DIALOGKEY: {
            // System keys (Alt held) come here too; they are not the form's Tab and arrow keys.
            if (message.LParam & 0x20000000) break;
            const bool ctrl = GetKeyState(VK_CONTROL) < 0;
            if (message.WParam == VK_TAB && !ctrl) {
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                message.Result = 1;
                return;
            }
            if ((message.WParam == VK_LEFT || message.WParam == VK_RIGHT || message.WParam == VK_UP ||
                 message.WParam == VK_DOWN) && FActiveControl && FActiveControl->Parent()) {
                FActiveControl->Parent()->SelectNext(FActiveControl, message.WParam == VK_RIGHT || message.WParam == VK_DOWN, false);
                message.Result = 1;
                return;
            }
            break;
        }
        default:
            break;
    }
    TCustomControl::Dispatch(message);
}

// ======================================================================================== TApplication

MQ_DEFINE_CLASS(TApplication)

namespace {
constexpr wchar_t kAppClassName[] = L"TApplication";
}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &TApplication::AppWindowProc;
    wc.hInstance = MainInstance();
    wc.lpszClassName = kAppClassName;
    RegisterClassExW(&wc);
    RegisterHintWindowClass();
    FTitle = ChangeFileExt(ExtractFileName(ModuleFileName()), "");
    FHandle = CreateWindowExW(WS_EX_TOOLWINDOW, kAppClassName, Utf8ToWide(FTitle).c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, MainInstance(), nullptr);
    if (!FHandle) throw EOSError("Cannot create the application window");
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TApplication::~TApplication() {
    if (FHintWindow) DestroyWindow(FHintWindow);
    if (FHandle) DestroyWindow(FHandle);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

LRESULT CALLBACK TApplication::AppWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* app = reinterpret_cast<TApplication*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (app) {
        try {
            TMessage message{msg, wParam, lParam, 0};
            if (app->CallWindowHooks(message)) return message.Result;
            switch (msg) {
                case WM_TIMER:
                    if (app->HintTimerExpired(wParam)) return 0;
                    break;
                case CM_APPKEYDOWN: {
                    // A key no short-cut of its own form used: the main form's short-cuts get it, while that
                    // form is enabled (its own form was asked already when it is the main form).
                    TWMKey key{WM_KEYDOWN, static_cast<std::uint16_t>(wParam), lParam, 0};
                    TCustomForm* main = app->FMainForm;
                    if (!main || app->FKeyForm == main) return 0;
                    return main->HandleAllocated() && IsWindowEnabled(main->Handle()) && main->IsShortCut(key);
                }
                case CM_APPSYSCOMMAND:
                    return 0;  // nobody took the menu key: the system's menu handling goes on
                case WM_SYSCOLORCHANGE:
                    // Patterns of the old colours are never asked for again.
                    FreePatternBitmaps();
                    break;
                default:
                    break;
            }
        } catch (...) {
            app->HandleException(app);
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void TApplication::SetTitle(const std::string& title) {
    FTitle = title;
    if (FHandle) SetWindowTextW(FHandle, Utf8ToWide(title).c_str());
}

std::string TApplication::ExeName() const { return ModuleFileName(); }

bool TApplication::Minimized() const {
    return FMainForm && FMainForm->HandleAllocated() && IsIconic(FMainForm->Handle());
}

void TApplication::HookMainWindow(const TWindowHook& hook) {
    if (std::find(FWindowHooks.begin(), FWindowHooks.end(), hook) == FWindowHooks.end()) FWindowHooks.push_back(hook);
}

void TApplication::UnhookMainWindow(const TWindowHook& hook) {
    const auto it = std::find(FWindowHooks.begin(), FWindowHooks.end(), hook);
    if (it != FWindowHooks.end()) FWindowHooks.erase(it);
}

bool TApplication::CallWindowHooks(TMessage& message) {
    // A hook may add or remove hooks while it runs: walk a copy, skipping the ones removed meanwhile.
    const std::vector<TWindowHook> hooks = FWindowHooks;
    for (const TWindowHook& hook : hooks) {
        if (std::find(FWindowHooks.begin(), FWindowHooks.end(), hook) == FWindowHooks.end()) continue;
        if (hook(message)) return true;
    }
    return false;
}

void TApplication::Initialize(std::span<const TUnitStep> units) {
    FUnits.InitializeAll(units);
    RunInitProc();  // the init procedure the units chained while they started
}

void TApplication::Run() {
    if (FMainForm) FMainForm->Show();
    while (!FTerminated) HandleMessage();
}

void TApplication::Terminate() {
    if (!FTerminated) PostQuitMessage(0);
}

bool TApplication::IsKeyMsg(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    TWinControl* control = nullptr;
    for (HWND h = msg.hwnd; h && !control; h = GetParent(h)) control = FindControl(h);
    if (!control) return false;
    if (control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0) return true;
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) return false;
    // Keys that the focused form did not use go to the application window (its hooks, then the main form's
    // short-cuts), from every form, the main one included.
    TCustomForm* form = GetParentForm(control);
    if (!form) return false;
    FKeyForm = form;
    const LRESULT used = SendMessageW(FHandle, CM_APPKEYDOWN, msg.wParam, msg.lParam);
    FKeyForm = nullptr;
    return used != 0;
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) CancelHint();
    if (msg.message == WM_MOUSEMOVE) HintMouseMove();
    bool handled = false;
    try {
        handled = IsKeyMsg(msg);
    } catch (...) {
        HandleException(this);
        handled = true;
    }
    if (!handled) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage() {
    MSG msg;
    if (!ProcessMessage(msg)) {
        Idle();
        WaitMessage();
    }
}

void TApplication::Idle() {
    if (!Screen) return;
    try {
        // A handler may free forms: walk a copy and skip the ones gone meanwhile.
        std::vector<TCustomForm*> forms;
        for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
        for (TCustomForm* form : forms) {
            bool still = false;
            for (int i = 0; i < Screen->FormCount() && !still; ++i) still = Screen->Forms(i) == form;
            if (still && form->Visible()) form->UpdateActions();
        }
    } catch (...) {
        HandleException(this);
    }
}

namespace {

std::string CurrentExceptionTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type->name();
    std::free(demangled);
    return name;
}

}  // namespace

void TApplication::HandleException(TObject*) {
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
    const std::string module = ExtractFileName(ModuleFileName());
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowException(e);
    } catch (const TObject& o) {
        ShowException(Exception("Exception " + o.ClassName() + " in module " + module + "."));
    } catch (...) {
        const std::string type = CurrentExceptionTypeName();
        ShowException(Exception("Exception " + (type.empty() ? std::string() : type + " ") + "in module " + module + "."));
    }
}

void TApplication::ShowException(const Exception& e) {
    std::string text = e.Message();
    // A sentence gets its full stop, as the error box always shows one.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBox(text, FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    return ShowMessageBox(nullptr, text, caption, flags);
}

// ======================================================================================== TScreen

MQ_DEFINE_CLASS(TScreen)

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(FForms, form);
    if (FActiveForm == form) {
        FActiveForm = nullptr;
        FActiveControl = nullptr;
    }
}

void TScreen::SetActive(TCustomForm* form, TWinControl* control) {
    FActiveForm = form;
    FActiveControl = control;
}

void TScreen::SetCursor(TCursor cursor) {
    FCursor = cursor;
    ::SetCursor(CursorHandle(cursor == crDefault ? crArrow : cursor));
}

// ======================================================================================== TPlatform

void HandleControlException(TObject* sender) {
    if (Application) {
        Application->HandleException(sender);
        return;
    }
    // Without an application there is nobody to show it to; the message is lost rather than crossing the
    // system's frames, which C++ exceptions must not.
}

TPlatform::TPlatform() {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                              ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    RegisterLayerClasses();
    Application = New<TApplication>(nullptr);
    Screen = New<TScreen>(nullptr);
}

TPlatform::~TPlatform() {
    // Forms go before the units end, so that no window outlives what its unit set up.
    Application->DestroyComponents();
    Application->FinalizeUnits();
    FreeAndNil(Application);
    FreeAndNil(Screen);
    FreePatternBitmaps();
}
