#pragma once
// Controls: TControl (bounds, parent, visibility, enabled state, colour, font, caption, hint, cursor, align,
// mouse), TWinControl (a real HWND made from CreateParams), TCustomControl (a canvas and Paint) and
// TGraphicControl (no window; painted and fed mouse messages by its parent).
//
// Messages: one window procedure serves every control. It finds the object from the HWND (window user data,
// and the lookup map behind FindControl) and calls its WindowProc, a replaceable TWndMethod that starts as
// the virtual WndProc. WndProc handles focus and keys and calls Dispatch; each class overrides Dispatch with
// a switch over the messages it handles and passes the rest to its base; the chain ends in DefaultHandler,
// which for a window is the class's own window procedure (the system's, for the standard controls, which are
// superclasses of the system classes). An exception thrown while a message is handled goes to
// Application->HandleException, never through the system's frames.
//
// The parent reflects WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR* to the child they concern as
// CN_BASE + message. Property setters send the CM_* notifications (rtl/Messages.h).
//
// Handles are made on demand (Handle(), or when a control is shown); making a window's handle makes its
// children's too. WM_PAINT and WM_ERASEBKGND take a DC in WParam to paint into (printing into a bitmap).

#include <windows.h>

#include <string>
#include <vector>

#include "forms/Graphics.h"
#include "rtl/ClassDef.h"
#include "rtl/Component.h"
#include "rtl/Event.h"
#include "rtl/Messages.h"

class TWinControl;
class TCustomForm;
class TPopupMenu;

MQ_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
MQ_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
MQ_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
MQ_ENUM(TShiftFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftFlag>;
MQ_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
// One enumeration for forms and controls; a control's BorderStyle takes bsNone or bsSingle.
MQ_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
MQ_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

// csActionClient: idle processing asks the control to InitiateAction. csMenuEvents: the control takes the
// form's menu keys (a menu-bar toolbar and its dock). csNoDesignVisible: an invisible control stays
// invisible at design time too.
enum TControlStyleFlag {
    csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csSetCaption, csOpaque, csDoubleClicks, csNoStdEvents,
    csActionClient, csMenuEvents, csNoDesignVisible
};
using TControlStyle = TSet<TControlStyleFlag>;
enum TControlStateFlag { csLButtonDown, csClicked, csFocusing, csCreating, csAlignmentNeeded, csApplyingParentFont, csApplyingParentColor };
using TControlState = TSet<TControlStateFlag>;

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crNo = -18,
                  crAppStart = -19, crHandPoint = -21, crSizeAll = -22;
HCURSOR CursorHandle(TCursor cursor);

using TWndMethod = TEvent<void(TMessage& message)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, wchar_t& Key)>;
using TContextPopupEvent = TEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// True when `caption` marks `key` as its accelerator ("&Yes" for Alt+Y); "&&" is a plain ampersand.
bool IsAccel(wchar_t key, const std::string& caption);
TShiftState KeysToShiftState(WPARAM keys);      // from the MK_xxx flags of a mouse message
TShiftState KeyDataToShiftState(LPARAM keyData); // from the keyboard state (and Alt in the key data)

// Limits of a control's size; 0 is no limit. OnChange tells the control, which applies them.
class TSizeConstraints : public TPersistent {
    MQ_CLASS(TSizeConstraints, TPersistent)
public:
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int v) { SetValue(FMinWidth, v); }
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int v) { SetValue(FMinHeight, v); }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int v) { SetValue(FMaxWidth, v); }
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int v) { SetValue(FMaxHeight, v); }
    void Assign(const TPersistent* source) override;
    TNotifyEvent OnChange;

private:
    void SetValue(int& field, int value);
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};

using TConstrainedResizeEvent =
    TEvent<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;

// What a hint shows; CM_HINTSHOW may change it (LParam points to it).
struct THintInfo {
    class TControl* HintControl = nullptr;
    std::string HintStr;
    TPoint CursorPos;
    TRect CursorRect;
};

class TControl : public TComponent {
    MQ_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    void BeforeDestruction() override;

    // ---- messages ----
    TWndMethod WindowProc;  // replaceable; starts as WndProc
    virtual void WndProc(TMessage& message);
    void Dispatch(TMessage& message) override;
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // ---- place ----
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    bool HasParent() const override { return true; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int v) { SetWidth(v); }
    virtual void SetClientHeight(int v) { SetHeight(v); }
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // The offset of this control's client area within its parent's (graphic controls share the parent's DC).
    TPoint ClientOrigin() const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors) { FAnchors = anchors; }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool autoSize);

    // ---- state ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a shown window.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }
    TControlState ControlState() const { return FControlState; }

    // ---- look ----
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& text) { SetText(text); }
    std::string Text() const { return GetText(); }
    void SetTextProp(const std::string& text) { SetText(text); }
    virtual std::string GetText() const { return FText; }
    virtual void SetText(const std::string& text);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* font) { FFont->Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool show);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool parent);

    virtual void Invalidate();
    virtual void Update();
    void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    // ---- events ----
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TContextPopupEvent OnContextPopup;

    // Size limits, applied by SetBounds (and to a window the user sizes); ConstrainedResize may change them
    // for the moment (OnConstrainedResize).
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }
    TConstrainedResizeEvent OnConstrainedResize;

    // The menu WM_CONTEXTMENU opens (forms/PopupMenus.h).
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);
    void Notification(TComponent* component, TOperation operation) override;

    virtual void Click();
    void Loaded() override;
    // The mouse captured by this control (a graphic control's capture is held by its parent's window).
    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    // Tells the form's active control and the control holding the mouse (other than `sender`) to end any
    // mode they are in (CM_CANCELMODE with LParam = sender).
    void SendCancelMode(TControl* sender);
    // Asked before an auto-size takes a new size: a control may change it or refuse (false). The base agrees.
    virtual bool CanAutoSize(int& newWidth, int& newHeight) { (void)newWidth; (void)newHeight; return true; }
    // Idle processing calls this on every visible control with csActionClient: a client lets its action
    // update itself here (the base has no action).
    virtual void InitiateAction() {}

protected:
    // A context-menu request at `mousePos` (client coordinates; (-1, -1) from the keyboard): OnContextPopup;
    // set `handled` to keep the popup menu closed.
    virtual void DoContextPopup(TPoint mousePos, bool& handled);
    virtual void ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
    // The limits in force: Constraints, as ConstrainedResize leaves them.
    void GetConstraints(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
    void ApplyConstraints(int& width, int& height);
    void ConstraintsChanged(TObject* sender);
    // WM_CONTEXTMENU: DoContextPopup, else the PopupMenu (AutoPopup) at the point, after SendCancelMode.
    void ContextMenu(TMessage& message);
    virtual void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DoMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DoMouseMove(TShiftState shift, int x, int y);
    virtual void Resize();
    virtual void FontChanged(TObject* sender);
    virtual void VisibleChanging() {}
    // Adjusts the size to the content when AutoSize is on.
    virtual void AdjustSize() {}
    void RequestAlign();
    void InvalidateParentArea(const TRect& rect);

    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    std::string FText;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
    TColor FColor = clWindow;

private:
    void MouseMessage(TMessage& message);
    void ParentFontChanged();
    void ParentColorChanged();

    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    bool FAutoSize = false;
    bool FVisible = true;
    bool FEnabled = true;
    bool FParentColor = true;
    bool FParentFont = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    std::string FHint;
    TOwned<TFont> FFont;
    TPopupMenu* FPopupMenu = nullptr;
    TOwned<TSizeConstraints> FConstraints;

    friend class TWinControl;
    friend class TCustomForm;
};

// What a windowed control asks the system for.
struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    UINT ClassStyle = CS_DBLCLKS;
    std::wstring WinClassName;          // our class (one per control class)
    const wchar_t* SysClassName = nullptr;  // the system class it extends, or nullptr for a plain window
    HCURSOR ClassCursor = nullptr;
};

class TWinControl : public TControl {
    MQ_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    void BeforeDestruction() override;

    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { Handle(); }
    void DestroyHandle();
    void RecreateWnd();
    // The window that hosts a parentless control (a form's owner window).
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND window);

    // ---- children ----
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The visible, enabled graphic child at the client point (children drawn later win), or nullptr.
    TControl* ControlAtPos(TPoint point, bool allowDisabled = false) const;
    // Sends a message to every child control.
    void Broadcast(TMessage& message);
    void NotifyControls(UINT msg);
    void Realign();
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();

    // ---- focus ----
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop);
    int TabOrder() const;
    void SetTabOrder(int order);
    // The next (or previous) tab stop after `current` among this control's descendants, wrapping.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    // Appends this control's windowed descendants in tab order (each followed by its own descendants);
    // the tab walk goes through it, so a control can leave children out (a toolbar its wrapped-off ones).
    virtual void GetTabOrderList(std::vector<TWinControl*>& list);
    // Asked before a control is inserted as a child: an override raises to refuse it.
    virtual void ValidateInsert(TComponent* component) { (void)component; }
    // Moves the content (child windows, graphic children and the painted client area) by (dx, dy).
    void ScrollBy(int dx, int dy);

    TRect ClientRect() const override;
    // The logical state: visible here and showing in the parent; for a parentless window (a form, a popup),
    // visible, true from the moment it is asked to show, before it appears.
    bool Showing() const override { return FShowing; }
    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void SetEnabled(bool enabled) override;
    void Invalidate() override;
    void Update() override;
    // Moving a window from one parent to another keeps its window (HWND); so does SetParentKeepingHandle,
    // which also lets a control be parentless for a moment: its window waits, hidden, under the application
    // window until the next parent takes it. Only SetParent(nullptr) destroys the window.
    void SetParent(TWinControl* parent) override;
    void SetParentKeepingHandle(TWinControl* parent);
    // Paints through a memory bitmap (no flicker); the buffered erase is WM_ERASEBKGND with WParam = LParam
    // = the memory DC, so that a control can tell it from the system's.
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    void PaintTo(HDC dc, int x, int y);
    TBrush* Brush() const { return FBrush.get(); }

    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // The window procedure every control window uses.
    static LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    virtual void CreateParams(TCreateParams& params);
    // Makes the window; overrides call the base and then configure the new window.
    virtual void CreateWnd();
    // Called while the window is being destroyed: keep what the window held (its text) for the next one.
    virtual void SaveWindowState();
    virtual void AlignControls(TRect& rect);
public:
    // The part of the client area that aligned children share (a panel's bevels and a group box's caption
    // are left out).
    virtual void AdjustClientRect(TRect& rect) const { (void)rect; }
protected:
    // Paints this window's own content (the base: the class's default painting).
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc);
    virtual void DoEnter();
    virtual void DoExit();
    virtual bool DoKeyDown(WORD& key, TShiftState shift);
    // WM_KEYUP and WM_SYSKEYUP: OnKeyUp; true when the key was swallowed (set to 0).
    virtual bool DoKeyUp(WORD& key, TShiftState shift);
    virtual bool DoKeyPress(wchar_t& key);
    // True when the window class is a system control (edit, button, ...), which paints itself.
    bool IsSystemControl() const { return FSystemClass; }
    void FontChanged(TObject* sender) override;
    // Brings the logical showing state in line with Visible and the parent's showing state (forms: with
    // OnShow/OnHide, placement and activation); a change goes out as CM_SHOWINGCHANGED.
    virtual void UpdateShowState();
    // Sets the showing state: on a change, CM_SHOWINGCHANGED to this control (its default shows or hides
    // the window) and the windowed children follow, shown after their parent's state and hidden after the
    // parent's window.
    void SetShowing(bool showing);
    // What CM_SHOWINGCHANGED does unless a class takes over: shows or hides the window as Showing says,
    // without activating it.
    virtual void ShowingChangedDefault();

private:
    void CreateHandle();
    void Attach(HWND hwnd);
    void Detach();
    void PaintHandler(TMessage& message);
    void PaintBuffered(HDC dc, const RECT& area);
    void ReflectToChild(TMessage& message, HWND child);
    void ColorChangedBrush();
    void MouseTracking(TMessage& message);
    void UpdateBoundsFromWindow();

    bool CanShowWithoutParent();
    void LimitTrackSize(MINMAXINFO& info);

    HWND FHandle = nullptr;
    HWND FParentWindow = nullptr;
    bool FShowing = false;
    bool FKeepingHandle = false;  // a change of parent in progress keeps the window
    bool FDoubleBuffered = false;
    WNDPROC FDefWndProc = nullptr;
    bool FSystemClass = false;
    bool FTabStop = false;
    int FTabOrder = -1;
    int FAlignLevel = 0;
    bool FTrackingLeave = false;
    std::vector<TControl*> FControls;
    TOwned<TBrush> FBrush;

    friend class TControl;
};

// A windowed control that paints itself on a canvas.
class TCustomControl : public TWinControl {
    MQ_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    TOwned<TCanvas> FCanvas;
};

// A control without a window: its parent paints it (Paint with Canvas on the parent's DC, offset to the
// control's place) and hands it its mouse messages.
class TGraphicControl : public TControl {
    MQ_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    // Paints into the given DC, whose origin is this control's top-left corner.
    void PaintOn(HDC dc);

protected:
    virtual void Paint() {}

private:
    TOwned<TCanvas> FCanvas;
};

// The control that owns a window handle, or nullptr.
TWinControl* FindControl(HWND hwnd);
// The form a control is on.
TCustomForm* GetParentForm(const TControl* control);
// The control that currently has the mouse over it (for enter/leave), and the one holding the capture.
TControl* MouseControl();
TControl* CaptureControl();
// The control under a screen point: the windowed control of the window there (or of its nearest ancestor
// that is one), or its graphic child at that point; nullptr over no control of ours.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled);
void SetCaptureControl(TControl* control);
// The instance whose resources the layer uses (the executable).
HINSTANCE MainInstance();
