#pragma once
// Forms, the application and the screen.
//
// A form class derives from TForm, lists its event handlers and component fields in its metaclass and has a
// form resource named after the class (RCDATA "TForm1", compiled from its .dfm by a .rc file that is part of
// the executable). Creating it (Application->CreateForm(_Form1), or New<TForm1>(owner)) reads the resource in
// AfterConstruction, binds the handlers and fields, and then runs OnCreate.
//
//   class TForm1 : public TForm {
//       MQ_CLASS(TForm1, TForm)
//   public:
//       using TForm::TForm;
//       TEdit* edtSerialNo = nullptr;                    // filled from the form file
//       void FormCreate(TObject* Sender);                // named by OnCreate = FormCreate
//   };
//   const TMetaClass& TForm1::StaticClass() {
//       static const TMetaClass info = TClassDef<TForm1>("TForm1")
//           .Handler(MQ_NAMED(FormCreate)).Field(MQ_NAMED(edtSerialNo));
//       return info;
//   }
//   // Unit1.rc:  TForm1 RCDATA "Unit1.dfm"
//   // start-up:  RegisterComponentClass(TForm1::StaticClass());   (only needed to create it by name)
//
// TApplication runs the message loop. Key messages first go to the focused control as CN_KEYDOWN, where the
// form's OnShortCut hook and then its menu's short-cuts see them, then dialog keys (Tab, Enter for the
// default button, Esc for the cancel button). An exception escaping a message handler is shown in the error
// box (HandleException) and the loop goes on; EAbort is silent.
//
// TPlatform is the program's (or test's) scope of the layer: it creates Application and Screen, registers
// the layer's classes and, when it ends, frees the forms and runs the units' exit steps in reverse order.

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "rtl/UnitList.h"

class TMainMenu;

MQ_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
MQ_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
        poMainFormCenter, poOwnerFormCenter)
MQ_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
MQ_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
MQ_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                       mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO, mrAll = mrNo + 1, mrNoToAll = mrAll + 1,
                       mrYesToAll = mrNoToAll + 1;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = TEvent<void(TWMKey& Msg, bool& Handled)>;

// Constructor tag: a form without a form resource (made in code).
struct TCreateNew {};

class TCustomForm : public TCustomControl {
    MQ_CLASS(TCustomForm, TCustomControl)
public:
    explicit TCustomForm(TComponent* owner);
    TCustomForm(TComponent* owner, TCreateNew);
    ~TCustomForm() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    void Close();
    bool CloseQuery();
    // Shows the form and runs a nested message loop until ModalResult is set; returns it.
    TModalResult ShowModal();
    // Frees the form once the messages now queued are handled.
    void Release();
    void SetFocus() override;

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    bool Modal() const { return FModal; }
    bool Active() const { return FActive; }

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    // Gives the control the focus (making this form active); EInvalidOperation when it cannot take it.
    void FocusControl(TWinControl* control);
    // The focus arrived at `control`: runs OnExit of the controls it left and OnEnter of those it entered.
    // False when a handler moved the focus elsewhere meanwhile. Handlers may show message boxes and move
    // the focus: a control is left once per focus change, however the focus travels while its OnExit
    // runs (the box takes the activation and gives it back, the handler puts the focus back or on).
    // An OnExit that raises refuses the leave: unless its handler moved the focus itself, the focus goes
    // back to the control being left (not entered again) before the exception goes on to be shown.
    bool SetFocusedControl(TWinControl* control);
    void ControlRemoved(TWinControl* control);
    // CM_CANCELMODE (LParam = sender) to the active control and the control holding the mouse, unless
    // either is the sender.
    void SendCancelMode(TControl* sender);

    // MDI: a parentless fsMDIForm form has an MDI client window ("MDICLIENT") filling the client area its
    // aligned controls leave, so that keys typed there can be recognised; nothing more of MDI is built
    // (no MDI children; fsMDIChild is kept for form files only).
    HWND ClientHandle() const { return FClientHandle && IsWindow(FClientHandle) ? FClientHandle : nullptr; }
    TCustomForm* ActiveMDIChild() const { return nullptr; }
    int MDIChildCount() const { return 0; }

    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    // Called by the menu when its items changed.
    void MenuChanged();
    // The OnShortCut hook, then the menu's short-cuts.
    bool IsShortCut(TWMKey& key);
    // Asks every visible control with csActionClient (the form included) to InitiateAction.
    void UpdateActions();
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool v) { FKeyPreview = v; }
    bool DoKeyDown(WORD& key, TShiftState shift) override;
    bool DoKeyPress(wchar_t& key) override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle style);
    // Without a window yet, the client area is the size less the frame, caption and menu the window will have.
    TRect ClientRect() const override;
    void SetClientWidth(int v) override;
    void SetClientHeight(int v) override;
    int ClientWidthProp() const { return ClientWidth(); }
    int ClientHeightProp() const { return ClientHeight(); }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int v) { FPixelsPerInch = v; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int v) { FTextHeight = v; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool v) { FOldCreateOrder = v; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool v) { FScaled = v; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void WndProc(TMessage& message) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void AlignControls(TRect& rect) override;
    void UpdateShowState() override;
    // A parentless form shows in its window state and comes to the foreground.
    void ShowingChangedDefault() override;
    void Paint() override;
    virtual void DoClose(TCloseAction& action);

private:
    void PlaceOnScreen();
    void SetWindowFocus();
    void RefuseLeave(TWinControl* from, TWinControl* leaving);
    DWORD WindowStyle() const;
    DWORD WindowExStyle() const;

    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TWinControl* FLeaving = nullptr;  // the control whose OnExit is running
    int FFocusCount = 0;
    TMainMenu* FMenu = nullptr;
    HWND FClientHandle = nullptr;  // the MDI client window, destroyed with the form's window
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FActive = false;
    bool FKeyPreview = false;
    bool FReadResource = true;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
    bool FScaled = true;
};

class TForm : public TCustomForm {
    MQ_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};

class TApplication : public TComponent {
    MQ_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    HWND Handle() const { return FHandle; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);
    TCustomForm* MainForm() const { return FMainForm; }
    std::string ExeName() const;
    // The main form is minimised.
    bool Minimized() const;

    // Hooks on the application window: each sees the messages sent to it (CM_APPKEYDOWN, CM_APPSYSCOMMAND,
    // ...) before the application does, in the order they were added; a hook that answers true consumes
    // the message (its Result is the answer). Adding a hook twice keeps one.
    using TWindowHook = TEvent<bool(TMessage& Message)>;
    void HookMainWindow(const TWindowHook& hook);
    void UnhookMainWindow(const TWindowHook& hook);

    // Runs the units' start-up steps in order (their exit steps run when the platform scope ends).
    void Initialize(std::span<const TUnitStep> units = {});
    // Creates a form owned by the application; the first one becomes the main form. `ref` is set before the
    // form's OnCreate runs.
    template <class T>
    void CreateForm(T*& ref) {
        T* form = new T(this);
        ref = form;
        try {
            form->AfterConstruction();
        } catch (...) {
            ref = nullptr;
            form->Free();
            throw;
        }
        if (!FMainForm) FMainForm = form;
    }
    // Shows the main form and runs the message loop until Terminate (closing the main form).
    void Run();
    void ProcessMessages();
    // Handles one message, or waits for one when none is queued.
    void HandleMessage();
    // What runs whenever the queue is empty: the visible forms' actions are updated (UpdateActions).
    void Idle();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Shows the exception being handled (call from within a catch block) in the error box; EAbort is silent.
    void HandleException(TObject* sender);
    void ShowException(const Exception& e);
    int MessageBox(const std::string& text, const std::string& caption, UINT flags = MB_OK);

    // ---- hints ----
    // The control under the mouse changed: Hint takes its long hint, and a hint is armed for a control with
    // ShowHint (also with an empty Hint: CM_HINTSHOW may supply the text).
    void MouseControlChanged(TControl* control);
    void ControlDestroying(TControl* control);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool show) { FShowHint = show; }
    int HintPause() const { return FHintPause; }
    void SetHintPause(int ms) { FHintPause = ms; }
    // The pause before the next hint once one was shown and the mouse left its CursorRect.
    int HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int ms) { FHintShortPause = ms; }
    // Whether hints name the item's shortcut after its text ("Open (Ctrl+O)").
    bool HintShortCuts() const { return FHintShortCuts; }
    void SetHintShortCuts(bool show) { FHintShortCuts = show; }
    // Shows the hint for the control at a screen point now; for loops that hold the mouse capture, where the
    // application sees no mouse moves. Nothing when the point is still inside the CursorRect of the hint
    // shown last.
    void ActivateHint(TPoint cursorPos);
    void CancelHint();
    // The hint window while a hint shows, else nullptr.
    HWND HintWindow() const;
    // The long hint of the control under the mouse (for a status line); OnHint tells each change.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);
    TNotifyEvent OnHint;

    // ---- help ----
    // OnHelp decides: its answer is the result; the application has no help file of its own, so a request
    // no handler took answers false.
    using THelpEvent = TEvent<bool(WORD Command, std::intptr_t Data, bool& CallHelp)>;
    bool HelpCommand(WORD command, std::intptr_t data);
    bool HelpContext(int context) { return HelpCommand(HELP_CONTEXT, context); }
    THelpEvent OnHelp;

    void FinalizeUnits() { FUnits.FinalizeAll(); }
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool ProcessMessage(MSG& msg);
    bool IsKeyMsg(MSG& msg);
    bool CallWindowHooks(TMessage& message);
    bool HintTimerExpired(UINT_PTR timer);
    void HintMouseMove();
    void ShowHintFor(TControl* control, TPoint cursorPos);
    void ArmHint(int pause);
    void RegisterHintWindowClass();
    static LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND FHandle = nullptr;
    std::vector<TWindowHook> FWindowHooks;
    TCustomForm* FKeyForm = nullptr;  // the form whose key is out as CM_APPKEYDOWN
    std::string FTitle;
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    TUnitList FUnits;
    bool FShowHint = true;
    int FHintPause = 500;
    bool FHintShortCuts = true;
    int FHintShortPause = 50;
    TControl* FHintControl = nullptr;
    HWND FHintWindow = nullptr;
    TRect FHintCursorRect;      // screen coordinates
    bool FHintRectValid = false;
    std::string FHint;
};

// Forms are listed in the order they were created (not by Z order or activation): a stable order that the
// forms' own bookkeeping keeps without asking the system.
class TScreen : public TComponent {
    MQ_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner) : TComponent(owner) {}

    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const { return FForms.at(static_cast<size_t>(index)); }
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    int PixelsPerInch() const { return ScreenPixelsPerInch(); }

    // Bookkeeping by the forms.
    void AddForm(TCustomForm* form) { FForms.push_back(form); }
    void RemoveForm(TCustomForm* form);
    void SetActive(TCustomForm* form, TWinControl* control);

private:
    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCursor FCursor = crDefault;
};

extern TApplication* Application;
extern TScreen* Screen;

class TPlatform {
public:
    TPlatform();
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;
};

// Registers the layer's component classes for the form reader (done by TPlatform).
void RegisterLayerClasses();
// Called by the window procedure when a message handler throws.
void HandleControlException(TObject* sender);
// Reads the form resource of `form`'s class (RCDATA named after the class) into it; false when there is none.
bool ReadFormResource(TComponent* form, const std::string& className);
