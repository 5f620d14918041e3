/*
 * Implements the control classes and bridges them to the Windows messages. Each window's class is
 * registered once under the control's class name with ControlWindowProc as its procedure; a
 * superclassed system control keeps its original procedure for default handling. Incoming messages
 * find their control through GWLP_USERDATA and flow through WindowProc, WndProc and then Dispatch;
 * anything left over falls to DefaultHandler. Windowless (graphic) children get mouse input and
 * painting relayed from their parent window. Notifications from child windows are reflected back
 * to those children as CN_BASE messages. Module globals track the control under the mouse, the
 * capture control and the control being created.
 */
#include "forms/Controls.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "forms/Forms.h"
#include "forms/PopupMenus.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

namespace {

// The lookup behind FindControl, the window classes registered so far with their system procedures, and
// the control being created (its first messages arrive before CreateWindowExW returns).
std::unordered_map<HWND, TWinControl*>& HandleMap() {
    // Attach adds entries and Detach erases them, so the map holds exactly the windows currently
    // attached to a control.
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

// SystemProc receives every message a control leaves unhandled. SystemClass marks a class built on
// a system class, which paints itself.
struct TClassRecord {
    WNDPROC SystemProc;
    bool SystemClass;
};

std::map<std::wstring, TClassRecord>& ClassRecords() {
    static std::map<std::wstring, TClassRecord> records;
    return records;
}

// Set only around CreateWindowExW, so that the first messages of a new window, which arrive before
// it returns, can find and attach their control.
thread_local TWinControl* gCreating = nullptr;
TControl* gMouseControl = nullptr;
TControl* gCaptureControl = nullptr;
// Child-window identifiers run from 100 to 0x7FFF and then wrap back to 100.
int gNextControlId = 100;

// The global is switched before CM_MOUSELEAVE goes out. If a leave handler moves the mouse control
// elsewhere, the enter message for the now-stale control is skipped. The application is told about
// the requested control either way.
void SetMouseControl(TControl* control) {
    if (control == gMouseControl) return;
    TControl* old = gMouseControl;
    gMouseControl = control;
    if (old) old->Perform(CM_MOUSELEAVE);
    if (control && control == gMouseControl) control->Perform(CM_MOUSEENTER);
    if (Application) Application->MouseControlChanged(control);
}

// Covers mouse moves plus the down, up and double-click messages of the three buttons.
bool IsMouseMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK) && msg != WM_MOUSEWHEEL;
}

// Registers each WinClassName only once and returns the cached record afterwards. For a system
// class, the class info is copied and its procedure remembered as the default, then the class is
// re-registered under the control's own name with ControlWindowProc. Failures throw EOSError.
const TClassRecord& RegisterWindowClass(const TCreateParams& params) {
    auto& records = ClassRecords();
    if (const auto it = records.find(params.WinClassName); it != records.end()) return it->second;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    TClassRecord record{DefWindowProcW, false};
    if (params.SysClassName) {
        if (!GetClassInfoExW(nullptr, params.SysClassName, &wc))
            throw EOSError("System window class " + WideToUtf8(params.SysClassName) + " not found");
        record = TClassRecord{wc.lpfnWndProc, true};
        wc.style &= ~CS_GLOBALCLASS;  // the system class keeps its own background brush
    } else {
        wc.style = params.ClassStyle;
        wc.hCursor = params.ClassCursor ? params.ClassCursor : LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = nullptr;  // our windows erase themselves with their Color
    }
    // Set again after GetClassInfoExW has filled the structure.
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &TWinControl::ControlWindowProc;
    wc.hInstance = MainInstance();
    wc.lpszClassName = params.WinClassName.c_str();
    if (!RegisterClassExW(&wc)) throw EOSError("Cannot register window class " + WideToUtf8(params.WinClassName));
    // A record is stored only after registration succeeds, so a failed class is attempted again
    // the next time.
    return records.emplace(params.WinClassName, record).first->second;
}

// Serves windows of our classes that have no attached control, such as a window whose control has
// been detached. Their messages go to the procedure recorded for the class name, or to
// DefWindowProcW if the name is unknown.
LRESULT DefaultForUnknown(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    wchar_t name[256];
    if (GetClassNameW(hwnd, name, 256)) {
        const auto& records = ClassRecords();
        if (const auto it = records.find(name); it != records.end())
            return CallWindowProcW(it->second.SystemProc, hwnd, msg, wParam, lParam);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

HINSTANCE MainInstance() { return GetModuleHandleW(nullptr); }

// A null handle or a window that belongs to no control gives nullptr.
TWinControl* FindControl(HWND hwnd) {
    if (!hwnd) return nullptr;
    const auto& map = HandleMap();
    const auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second;
}

// Climbs to the topmost parent. The result is null when that top control is not a form.
TCustomForm* GetParentForm(const TControl* control) {
    while (control && control->Parent()) control = control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

TControl* MouseControl() { return gMouseControl; }
TControl* CaptureControl() { return gCaptureControl; }

// Walks up from the window under the point to the first one that belongs to a control. Within it,
// a graphic child at that spot wins over the window itself.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
    TWinControl* window = nullptr;
    for (HWND h = WindowFromPoint(POINT{screenPos.X, screenPos.Y}); h && !window; h = GetParent(h)) window = FindControl(h);
    if (!window) return nullptr;
    POINT local{screenPos.X, screenPos.Y};
    ::ScreenToClient(window->Handle(), &local);
    if (TControl* graphic = window->ControlAtPos(TPoint{local.x, local.y}, allowDisabled)) return graphic;
    return window;
}

bool TControl::MouseCapture() const { return gCaptureControl == this; }

// Setting the state the control already has does nothing.
void TControl::SetMouseCapture(bool value) {
    if (value == MouseCapture()) return;
    SetCaptureControl(value ? this : nullptr);
}

void TControl::SendCancelMode(TControl* sender) {
    if (TCustomForm* form = GetParentForm(this)) form->SendCancelMode(sender);
}

// A graphic control has no window of its own, so the system capture goes to its parent's window.
// If that parent has no handle, only the global is set.
void SetCaptureControl(TControl* control) {
    gCaptureControl = control;
    if (!control) {
        ReleaseCapture();
        return;
    }
    TWinControl* window = dynamic_cast<TWinControl*>(control);
    if (!window) window = control->Parent();
    if (window && window->HandleAllocated()) SetCapture(window->Handle());
}

// crNone gives a null cursor. Any value not listed, crDefault included, falls back to the arrow.
HCURSOR CursorHandle(TCursor cursor) {
    const wchar_t* id = IDC_ARROW;
    switch (cursor) {
        case crNone: return nullptr;
        case crCross: id = IDC_CROSS; break;
        case crIBeam: id = IDC_IBEAM; break;
        case crSizeNESW: id = IDC_SIZENESW; break;
        case crSizeNS: id = IDC_SIZENS; break;
        case crSizeNWSE: id = IDC_SIZENWSE; break;
        case crSizeWE: id = IDC_SIZEWE; break;
        case crUpArrow: id = IDC_UPARROW; break;
        case crHourGlass: id = IDC_WAIT; break;
        case crNo: id = IDC_NO; break;
        case crAppStart: id = IDC_APPSTARTING; break;
        case crHandPoint: id = IDC_HAND; break;
        case crSizeAll: id = IDC_SIZEALL; break;
        default: break;
    }
    return LoadCursorW(nullptr, id);
}

// "&&" stands for a literal ampersand and is skipped; the first single '&' decides the result. A
// trailing '&' is ignored because the loop stops one character before the end. Both characters are
// uppercased through CharUpperW's single-character form. For example, "Fish && &Chips" with key
// 'c' returns true.
bool IsAccel(wchar_t key, const std::string& caption) {
    const std::wstring text = Utf8ToWide(caption);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(text[i + 1]))) ==
               CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(key)));
    }
    return false;
}

// The mouse key flags do not carry Alt, so Alt is read from the keyboard state instead.
TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

// Bit 29 (0x20000000) of the key data is the context code, which is set while Alt is held.
TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (keyData & 0x20000000) s.Include(ssAlt);
    return s;
}

// ======================================================================================== TControl

const TMetaClass& TControl::StaticClass() {
    static const TMetaClass info = TClassDef<TControl>("TControl")
        .Prop("Left", &TControl::Left, &TControl::SetLeft, 0)
        .Prop("Top", &TControl::Top, &TControl::SetTop, 0)
        .Prop("Width", &TControl::Width, &TControl::SetWidth)
        .Prop("Height", &TControl::Height, &TControl::SetHeight)
        .Prop("Align", &TControl::Align, &TControl::SetAlign, alNone)
        .Prop("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop})
        .Prop("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false)
        .Prop("Caption", &TControl::Caption, &TControl::SetCaption, std::string())
        .Prop("Color", &TControl::Color, &TControl::SetColor)
        .Prop("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Nested("Constraints", &TControl::Constraints)
        .Nested("Font", &TControl::Font)
        .Prop("Hint", &TControl::Hint, &TControl::SetHint, std::string())
        .Prop("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Prop("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
        .Prop("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
        .Prop("Visible", &TControl::Visible, &TControl::SetVisible, true)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseEnter", &TControl::OnMouseEnter)
        .Event("OnMouseLeave", &TControl::OnMouseLeave)
        .Prop("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
        .Event("OnConstrainedResize", &TControl::OnConstrainedResize)
        .Event("OnContextPopup", &TControl::OnContextPopup)
        .Event("OnResize", &TControl::OnResize);
    return info;
}

// Pointing WindowProc at WndProc makes every Perform go through WndProc and then Dispatch, and a
// subclass or user can replace this hook. Changes to the font and the constraints come back
// through FontChanged and ConstraintsChanged.
TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(MakeOwned<TFont>()), FConstraints(MakeOwned<TSizeConstraints>()) {
    WindowProc = TWndMethod(this, &TControl::WndProc);
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
    FConstraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
}

// Clears the globals without sending messages; BeforeDestruction has normally cleared them
// already, with notifications.
TControl::~TControl() {
    if (gMouseControl == this) gMouseControl = nullptr;
    if (gCaptureControl == this) gCaptureControl = nullptr;
}

// Mouse-leave and capture release go out while the object is still whole. The application drops
// its references next, and the control leaves its parent last.
void TControl::BeforeDestruction() {
    Destroying();
    if (gMouseControl == this) SetMouseControl(nullptr);
    if (gCaptureControl == this) SetCaptureControl(nullptr);
    if (Application) Application->ControlDestroying(this);
    TComponent::BeforeDestruction();
    SetParent(nullptr);
}

// Builds a message with Result 0, sends it through the replaceable WindowProc and returns whatever
// Result the handlers left.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
        case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
        case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        case WM_MOUSEMOVE:
            MouseMessage(message);
            break;
        case CM_ENABLEDCHANGED:
        case CM_TEXTCHANGED:
        case CM_COLORCHANGED:
            Invalidate();
            break;
        case CM_FONTCHANGED:
            AdjustSize();
            Invalidate();
            break;
        case CM_PARENTFONTCHANGED:
            ParentFontChanged();
            return;
        case CM_PARENTCOLORCHANGED:
            if (FParentColor) {
                FControlState.Include(csApplyingParentColor);
                // A nonzero WParam means LParam carries the colour to use; otherwise the colour
                // comes from the parent, or stays the control's own when there is no parent. The
                // flag keeps SetColor from clearing FParentColor.
                SetColor(message.WParam ? static_cast<TColor>(message.LParam) : (FParent ? FParent->Color() : FColor));
                FControlState.Exclude(csApplyingParentColor);
            }
            return;
        case CM_PARENTSHOWHINTCHANGED:
            if (FParentShowHint && FParent) FShowHint = FParent->ShowHint();
            return;
        case CM_MOUSEENTER:
            // The events fire only when LParam is 0, which is how SetMouseControl sends these
            // messages.
            if (message.LParam == 0 && OnMouseEnter) OnMouseEnter(this);
            return;
        case CM_MOUSELEAVE:
            if (message.LParam == 0 && OnMouseLeave) OnMouseLeave(this);
            return;
        case CM_HINTSHOW:
            return;  // Result 0: show the hint as it is
        case WM_CONTEXTMENU:
            // A nonzero Result means the context menu was handled, so default processing is
            // skipped.
            ContextMenu(message);
            if (message.Result != 0) return;
            break;
        default:
            break;
    }
    TComponent::Dispatch(message);
}

void TControl::MouseMessage(TMessage& message) {
    const int x = GET_X_LPARAM(message.LParam);
    const int y = GET_Y_LPARAM(message.LParam);
    TShiftState shift = KeysToShiftState(message.WParam);
    auto button = mbLeft;
    switch (message.Msg) {
        case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = mbRight; break;
        case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = mbMiddle; break;
        default: break;
    }
    switch (message.Msg) {
        case WM_MOUSEMOVE:
            DoMouseMove(shift, x, y);
            break;
        case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
            shift.Include(ssDouble);
            // A double-click raises OnDblClick only for the left button on a control with
            // csDoubleClicks. It then falls through to the down handling, carrying ssDouble in the
            // shift state.
            if (button == mbLeft && FControlStyle.Contains(csDoubleClicks) && OnDblClick) OnDblClick(this);
            [[fallthrough]];
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
            if (button == mbLeft) {
                // Only graphic controls are captured here; a windowed control gets its mouse
                // messages through its own window.
                if (FControlStyle.Contains(csCaptureMouse) && !dynamic_cast<TWinControl*>(this)) SetCaptureControl(this);
                FControlState.Include(csLButtonDown);
                if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
            }
            DoMouseDown(button, shift, x, y);
            break;
        case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
            if (button == mbLeft) {
                if (gCaptureControl == this) SetCaptureControl(nullptr);
                FControlState.Exclude(csLButtonDown);
                if (FControlState.Contains(csClicked)) {
                    FControlState.Exclude(csClicked);
                    // The click counts only if the button is released inside the client area.
                    // Pressing, dragging out and releasing gives no Click.
                    if (ClientRect().Contains(TPoint{x, y})) Click();
                }
            }
            DoMouseUp(button, shift, x, y);
            break;
        default:
            break;
    }
}

void TControl::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::DoMouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::Loaded() {
    TComponent::Loaded();
    AdjustSize();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // ValidateInsert runs before the control leaves its old parent, so a refusal leaves everything
    // unchanged.
    if (parent) parent->ValidateInsert(this);  // a refusal leaves the control where it was
    if (FParent) FParent->RemoveControl(this);
    if (parent) {
        parent->InsertControl(this);
        ParentFontChanged();
        if (FParentShowHint) FShowHint = parent->ShowHint();
    }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetParentComponent(TComponent* parent) {
    if (auto* window = dynamic_cast<TWinControl*>(parent)) SetParent(window);
}

// Constraints are applied first and negative sizes become 0. Both the old and the new area of the
// parent are invalidated. Resize runs only when the size changed and the control is not loading,
// so a pure move never calls Resize.
void TControl::SetBounds(int left, int top, int width, int height) {
    ApplyConstraints(width, height);
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    const bool resized = width != FWidth || height != FHeight;
    InvalidateParentArea(BoundsRect());
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    InvalidateParentArea(BoundsRect());
    RequestAlign();
    if (resized && !ComponentState().Contains(csLoading)) Resize();
}

void TControl::InvalidateParentArea(const TRect& rect) {
    // Only a visible control with a parent window has an area to repaint.
    if (FParent && FParent->HandleAllocated() && FVisible) {
        const RECT r = ToRECT(rect);
        InvalidateRect(FParent->Handle(), &r, TRUE);
    }
}

TPoint TControl::ClientOrigin() const {
    // A window knows where its client area is on the screen (a form's lies inside its frame and caption).
    if (auto* window = dynamic_cast<const TWinControl*>(this); window && window->HandleAllocated()) {
        POINT origin{0, 0};
        ::ClientToScreen(window->FHandle, &origin);
        return TPoint{origin.x, origin.y};
    }
    // A parentless graphic control reports its own position as the origin. Otherwise the offsets
    // add up along the parent chain until a control with a window answers.
    if (!FParent) return TPoint{FLeft, FTop};
    const TPoint p = FParent->ClientOrigin();
    return TPoint{p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint o = ClientOrigin();
    return TPoint{p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const TPoint o = ClientOrigin();
    return TPoint{p.X - o.X, p.Y - o.Y};
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign) return;
    FAlign = align;
    RequestAlign();
}

void TControl::RequestAlign() {
    // Only aligned controls make the parent realign; anchored or free ones move without it.
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetAutoSize(bool autoSize) {
    if (autoSize == FAutoSize) return;
    FAutoSize = autoSize;
    if (autoSize) AdjustSize();
}

// A control without a parent never shows.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    const bool wasShowing = Showing();
    VisibleChanging();
    FVisible = visible;
    Perform(CM_VISIBLECHANGED, visible);
    // Windows hand the showing state to UpdateShowState and return early.
    if (auto* window = dynamic_cast<TWinControl*>(this)) {
        window->UpdateShowState();  // a window tells CM_SHOWINGCHANGED itself, which shows or hides it
        RequestAlign();
        return;
    }
    // InvalidateParentArea skips invisible controls, so FVisible is briefly forced on. That way
    // the area is repainted both when the control appears and when it disappears.
    FVisible = true;
    InvalidateParentArea(BoundsRect());
    FVisible = visible;
    RequestAlign();
    // The message goes out only when showing really changed. Hiding a control whose parent is
    // already hidden sends nothing.
    if (Showing() != wasShowing) Perform(CM_SHOWINGCHANGED);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const std::string& text) {
    if (text == GetText()) return;
    FText = text;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetColor(TColor color) {
    // Any outside call clears ParentColor, even one that repeats the current colour. Only the
    // parent-colour path, which sets the flag, keeps it on.
    if (!FControlState.Contains(csApplyingParentColor)) FParentColor = false;
    if (color == FColor) return;
    FColor = color;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool parentColor) {
    if (parentColor == FParentColor) return;
    FParentColor = parentColor;
    if (parentColor && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged(TObject*) {
    // Same rule for the font: only a change applied from the parent keeps ParentFont on.
    if (!FControlState.Contains(csApplyingParentFont)) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // The flag stops FontChanged from clearing FParentFont while the parent's font is copied in,
    // and it is removed even when Assign throws.
    FControlState.Include(csApplyingParentFont);
    try {
        FFont->Assign(FParent->Font());
    } catch (...) {
        FControlState.Exclude(csApplyingParentFont);
        throw;
    }
    FControlState.Exclude(csApplyingParentFont);
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == FParentFont) return;
    FParentFont = parentFont;
    ParentFontChanged();
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == FCursor) return;
    FCursor = cursor;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool show) {
    // Always clears ParentShowHint, even when the value does not change.
    FParentShowHint = false;
    if (show == FShowHint) return;
    FShowHint = show;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool parent) {
    if (parent == FParentShowHint) return;
    FParentShowHint = parent;
    if (parent && FParent) FShowHint = FParent->ShowHint();
}

void TControl::Invalidate() { InvalidateParentArea(BoundsRect()); }

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (auto* window = dynamic_cast<TWinControl*>(this)) {
        if (window->HandleAllocated())
            SetWindowPos(window->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Last in the list is drawn last and searched first by ControlAtPos, so it ends up on top.
    if (FParent) {
        auto& list = FParent->FControls;
        std::erase(list, this);
        list.push_back(this);
        Invalidate();
    }
}

void TControl::SendToBack() {
    if (auto* window = dynamic_cast<TWinControl*>(this)) {
        if (window->HandleAllocated())
            SetWindowPos(window->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (FParent) {
        // Moving to the front of the list makes the control paint first and be found last.
        auto& list = FParent->FControls;
        std::erase(list, this);
        list.insert(list.begin(), this);
        Invalidate();
    }
}

// ======================================================================================== TWinControl

const TMetaClass& TWinControl::StaticClass() {
    static const TMetaClass info = TClassDef<TWinControl>("TWinControl")
        .Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyUp", &TWinControl::OnKeyUp)
        .Event("OnKeyPress", &TWinControl::OnKeyPress);
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), FBrush(MakeOwned<TBrush>()) {
    FBrush->SetColor(FColor);
}

TWinControl::~TWinControl() {
    if (FHandle) {
        HWND h = FHandle;
        Detach();
        DestroyWindow(h);
    }
}

void TWinControl::BeforeDestruction() {
    Destroying();
    // Children go first (whoever owns them), then the window, while this object is still whole.
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        child->Free();
        // The loop ends only as the list shrinks. A child that is still last after Free gets
        // removed here, so the loop cannot spin on it.
        if (!FControls.empty() && FControls.back() == child) RemoveControl(child);
    }
    DestroyHandle();
    TControl::BeforeDestruction();
}

HWND TWinControl::Handle() {
    if (!FHandle) {
        // If the parent has no window yet, the parent's creation builds this window as well. A
        // parentless control creates its own.
        if (Parent() && !Parent()->HandleAllocated()) Parent()->HandleNeeded();  // makes ours as well
        if (!FHandle) CreateHandle();
    }
    return FHandle;
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    // csCreating is set only for the length of CreateWnd and is cleared on failure too.
    FControlState.Include(csCreating);
    try {
        CreateWnd();
    } catch (...) {
        FControlState.Exclude(csCreating);
        throw;
    }
    FControlState.Exclude(csCreating);
    // Iterates over a copy because creating a child window may change the list.
    for (TControl* child : std::vector<TControl*>(FControls))
        if (auto* window = dynamic_cast<TWinControl*>(child)) window->CreateHandle();
    // Alignment runs once all the child windows exist, so each gets its final bounds.
    Realign();
    // A new window starts hidden: a window made again while showing shows at once, others as they come to
    // show.
    if (FShowing) ShowingChangedDefault();
    else if (Parent()) UpdateShowState();
}

void TWinControl::CreateParams(TCreateParams& params) {
    if (FControlStyle.Contains(csSetCaption)) params.Caption = FText;
    // Children clip their siblings by default. Controls that accept children also clip those
    // children.
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) params.Style |= WS_CLIPCHILDREN;
    if (!Enabled()) params.Style |= WS_DISABLED;
    if (FTabStop) params.Style |= WS_TABSTOP;
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = FHeight;
    // Asking for the parent's Handle may create the parent window first.
    if (Parent()) params.WndParent = Parent()->Handle();
    else params.WndParent = FParentWindow;
    params.WinClassName = Utf8ToWide(ClassName());
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // A child style with no parent window is rejected before the class is registered.
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    const TClassRecord& record = RegisterWindowClass(params);
    // Messages the control leaves alone go to the system control's own procedure, or to
    // DefWindowProcW for our own classes.
    FDefWndProc = record.SystemProc;
    FSystemClass = record.SystemClass;
    const std::wstring caption = Utf8ToWide(params.Caption);
    HMENU id = nullptr;
    if (params.Style & WS_CHILD) {
        // Only child windows receive an identifier; for them, the menu argument of CreateWindowExW
        // carries it.
        id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(gNextControlId));
        gNextControlId = gNextControlId >= 0x7FFF ? 100 : gNextControlId + 1;
    }
    gCreating = this;
    HWND hwnd = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), caption.c_str(), params.Style, params.X,
                                params.Y, params.Width, params.Height, params.WndParent, id, MainInstance(), nullptr);
    gCreating = nullptr;
    if (!hwnd) throw EOSError("Error creating window for " + ClassName() + " " + Name());
    // Normally the first message has already attached the window through gCreating. This catches
    // the case where none arrived.
    if (FHandle != hwnd) Attach(hwnd);
    // Siblings are created in the order of their parent's list: each goes on top, so that a later sibling
    // covers an earlier one in the same place, as in the form designer.
    if (params.Style & WS_CHILD) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // FALSE: the window is not redrawn for the font, since it has only just been created.
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
}

// The control is reachable both from the window (GWLP_USERDATA, read by ControlWindowProc) and
// from the map (read by FindControl).
void TWinControl::Attach(HWND hwnd) {
    FHandle = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HandleMap()[hwnd] = this;
}

void TWinControl::Detach() {
    if (!FHandle) return;
    HandleMap().erase(FHandle);
    // The window may already be gone, in which case only the map entry is dropped.
    if (IsWindow(FHandle)) SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    FHandle = nullptr;
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    HWND h = FHandle;
    DestroyWindow(h);
    // Normally WM_NCDESTROY detaches the window inside DestroyWindow. This covers the case where
    // it did not.
    if (FHandle == h) Detach();  // in case the final messages did not come through our procedure
}

void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    const bool hadFocus = Focused();
    DestroyHandle();
    // If the parent has no window, the new window is left for the parent's creation to make.
    if (!Parent() || Parent()->HandleAllocated() || FParentWindow) CreateHandle();
    // Focus is given back only if the control had it and can still take it.
    if (hadFocus && CanFocus()) ::SetFocus(FHandle);
}

void TWinControl::SaveWindowState() {
    // Copies the window text into FText before the window goes, so that the caption survives
    // RecreateWnd.
    if (FHandle && FControlStyle.Contains(csSetCaption)) FText = TWinControl::GetText();
}

void TWinControl::SetParentWindow(HWND window) {
    if (window == FParentWindow) return;
    FParentWindow = window;
    // Only a parentless control is moved under the new owner window; a control with a parent stays
    // inside it.
    if (FHandle && !Parent()) ::SetParent(FHandle, window);
}

LRESULT CALLBACK TWinControl::ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!control) {
        // A window with no control outside creation is served by DefaultForUnknown.
        if (!gCreating) return DefaultForUnknown(hwnd, msg, wParam, lParam);
        control = gCreating;
        gCreating = nullptr;
        // The first message of a window being created attaches its control here.
        control->Attach(hwnd);
    }
    TMessage message{msg, wParam, lParam, 0};
    try {
        // Exceptions thrown by handlers are caught and passed to HandleControlException, so none
        // unwinds through the system's dispatch.
        control->WindowProc(message);
    } catch (...) {
        HandleControlException(control);
    }
    // After the last message, any control still mapped to the window is detached.
    if (msg == WM_NCDESTROY)
        if (TWinControl* still = FindControl(hwnd)) still->Detach();
    return message.Result;
}

void TWinControl::DefaultHandler(TMessage& message) {
    // Without a window there is nothing to pass the message to, and Result stays as it was.
    if (!FHandle) return;
    message.Result = CallWindowProcW(FDefWndProc ? FDefWndProc : DefWindowProcW, FHandle, message.Msg, message.WParam,
                                     message.LParam);
}

void TWinControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_SETFOCUS: {
            TCustomForm* form = GetParentForm(this);
            // When the form refuses the focus change, the message is dropped before any default
            // handling.
            if (form && !form->SetFocusedControl(this)) return;
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            WORD key = static_cast<WORD>(message.WParam);
            // The handler may change or clear the key. A cleared key (0) ends processing here;
            // otherwise the possibly changed key is passed on in WParam.
            if (DoKeyDown(key, KeyDataToShiftState(message.LParam))) return;
            message.WParam = key;
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            WORD key = static_cast<WORD>(message.WParam);
            if (DoKeyUp(key, KeyDataToShiftState(message.LParam))) return;
            message.WParam = key;
            break;
        }
        case WM_CHAR: {
            auto key = static_cast<wchar_t>(message.WParam);
            if (DoKeyPress(key)) return;
            message.WParam = key;
            break;
        }
        case WM_MOUSELEAVE:
            // The system sends one WM_MOUSELEAVE per TrackMouseEvent, so the flag has to be
            // cleared for tracking to be requested again.
            FTrackingLeave = false;
            // The mouse control is cleared only if it is this window or one of its windowless
            // children. A windowed child handles its own leave.
            if (gMouseControl == this || (gMouseControl && gMouseControl->Parent() == this &&
                                          !dynamic_cast<TWinControl*>(gMouseControl)))
                SetMouseControl(nullptr);
            break;
        default:
            if (IsMouseMessage(message.Msg)) {
                MouseTracking(message);
                if (message.Msg == 0) return;  // handed to a graphic child
            }
            break;
    }
    TControl::WndProc(message);
}

void TWinControl::MouseTracking(TMessage& message) {
    // Asks the system for a WM_MOUSELEAVE once per entry into the window.
    if (!FTrackingLeave && FHandle) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, FHandle, 0};
        FTrackingLeave = TrackMouseEvent(&track) != 0;
    }
    const TPoint point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    TControl* target = nullptr;
    // A graphic child that holds the capture gets every mouse message. Otherwise the child under
    // the point is used, unless this window holds the system capture for a capture control.
    if (gCaptureControl && gCaptureControl->Parent() == this && !dynamic_cast<TWinControl*>(gCaptureControl))
        target = gCaptureControl;
    else if (GetCapture() != FHandle || !gCaptureControl)
        target = ControlAtPos(point);
    if (message.Msg == WM_MOUSEMOVE) SetMouseControl(target ? target : this);
    if (!target) return;
    // The position is shifted into the child's coordinates. For example, point (50,30) with the
    // child at (40,20) becomes (10,10).
    const LPARAM local = MAKELPARAM(point.X - target->Left(), point.Y - target->Top());
    target->Perform(message.Msg, message.WParam, local);
    message.Msg = 0;
}

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            // A system control paints itself, unless it has windowless children to draw over it.
            if (IsSystemControl() && std::none_of(FControls.begin(), FControls.end(), [](TControl* c) {
                    return dynamic_cast<TGraphicControl*>(c) != nullptr;
                }))
                break;
            PaintHandler(message);
            return;
        case WM_ERASEBKGND:
            if (IsSystemControl()) break;
            // A double-buffered window erases into its buffer while it paints (WParam = LParam there).
            if (FDoubleBuffered && message.WParam != static_cast<WPARAM>(message.LParam)) {
                message.Result = 1;
                return;
            }
            // With clNone nothing is filled, but the background is still reported as erased.
            if (Color() != clNone) {
                RECT r;
                GetClientRect(FHandle, &r);
                FillRect(reinterpret_cast<HDC>(message.WParam), &r, FBrush->Handle());
            }
            message.Result = 1;
            return;
        case WM_COMMAND:
            // Only a command from a control carries its window in LParam; a command from a menu or
            // an accelerator has 0 there and is not reflected.
            if (message.LParam) {
                ReflectToChild(message, reinterpret_cast<HWND>(message.LParam));
                if (message.Msg == 0) return;
                message.Msg = WM_COMMAND;
            }
            break;
        case WM_NOTIFY:
            ReflectToChild(message, reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom);
            if (message.Msg == 0) return;
            message.Msg = WM_NOTIFY;
            break;
        case WM_DRAWITEM:
            // A zero WParam means the item is a menu item, which has no child control to reflect
            // to.
            if (message.WParam) {
                ReflectToChild(message, reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam)->hwndItem);
                if (message.Msg == 0) return;
                message.Msg = WM_DRAWITEM;
            }
            break;
        case WM_CTLCOLOREDIT: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLORLISTBOX:
            ReflectToChild(message, reinterpret_cast<HWND>(message.LParam));
            if (message.Msg == 0) return;
            break;
        // A reflected colour request is answered with the child's own font colour, background
        // colour and brush.
        case CN_BASE + WM_CTLCOLOREDIT: case CN_BASE + WM_CTLCOLORSTATIC:
        case CN_BASE + WM_CTLCOLORBTN: case CN_BASE + WM_CTLCOLORLISTBOX: {
            HDC dc = reinterpret_cast<HDC>(message.WParam);
            SetTextColor(dc, ColorToRGB(Font()->Color()));
            SetBkColor(dc, ColorToRGB(Color()));
            message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
            return;
        }
        case CN_BASE + WM_KEYDOWN:
        case CN_BASE + WM_SYSKEYDOWN: {
            // Result 1 marks the key as taken by the checks below. Every path that reaches the end
            // resets it to 0, so normal processing continues.
            message.Result = 1;
            if (TCustomForm* form = GetParentForm(this)) {
                TWMKey key{WM_KEYDOWN, static_cast<std::uint16_t>(message.WParam), message.LParam, 0};
                // The popup menus of the focused control and its parents come before the form's short-cuts.
                for (TControl* c = this; c; c = c->Parent())
                    if (c->PopupMenu() && c->PopupMenu()->IsShortCut(key)) return;
                if (form->IsShortCut(key)) return;
                DWORD mask = 0;
                // These keys may act as dialog keys. They go to the form unless the control claims
                // them through CM_WANTSPECIALKEY or its dialog code. For example, Tab in a control
                // without DLGC_WANTTAB becomes a CM_DIALOGKEY to the form.
                switch (message.WParam) {
                    case VK_TAB: mask = DLGC_WANTTAB; break;
                    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
                    case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
                    default: break;
                }
                if (mask && Perform(CM_WANTSPECIALKEY, message.WParam, message.LParam) == 0 &&
                    (Perform(WM_GETDLGCODE) & mask) == 0 &&
                    form->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0)
                    return;
                // Every system key (Alt itself included) is a dialog key of the form: a menu-bar toolbar
                // shows its accelerators on Alt.
                if (!mask && message.Msg == CN_BASE + WM_SYSKEYDOWN &&
                    form->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0)
                    return;
            }
            message.Result = 0;
            return;
        }
        case CN_BASE + WM_CHAR:
        case CN_BASE + WM_SYSCHAR: {
            // A character the control does not take (or any Alt+character) may be a caption's accelerator.
            message.Result = 0;
            TCustomForm* form = GetParentForm(this);
            // Only WM_CHAR can be kept by the control through DLGC_WANTCHARS; a system character
            // always goes to the form as a candidate accelerator.
            const bool wantsChars = message.Msg == CN_BASE + WM_CHAR && (Perform(WM_GETDLGCODE) & DLGC_WANTCHARS);
            if (form && !wantsChars && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) message.Result = 1;
            return;
        }
        case CM_DIALOGKEY:
        case CM_DIALOGCHAR:
            // Broadcast stops at the first child that answers with a nonzero Result.
            Broadcast(message);
            return;
        case CM_ENTER:
            DoEnter();
            return;
        case CM_EXIT:
            DoExit();
            return;
        case CM_COLORCHANGED:
            // The brush follows the new colour before the children with ParentColor are told, so
            // they see it.
            ColorChangedBrush();
            NotifyControls(CM_PARENTCOLORCHANGED);
            Invalidate();
            return;
        case CM_FONTCHANGED:
            AdjustSize();
            Invalidate();
            return;
        case CM_ENABLEDCHANGED:
            if (FHandle) EnableWindow(FHandle, Enabled());
            Invalidate();
            return;
        case CM_SHOWINGCHANGED:
            ShowingChangedDefault();
            return;
        case CM_SHOWHINTCHANGED:
            NotifyControls(CM_PARENTSHOWHINTCHANGED);
            return;
        case CM_SYSCOLORCHANGE:
        case CM_WININICHANGE:
            Broadcast(message);
            Invalidate();
            return;
        case CM_CANCELMODE:
            // Only a capture held by a graphic child of this window is released here.
            if (gCaptureControl && gCaptureControl->Parent() == this) SetCaptureControl(nullptr);
            return;
        case WM_CANCELMODE:
            Perform(CM_CANCELMODE);
            break;
        case WM_GETMINMAXINFO:
            TControl::Dispatch(message);  // the default limits first
            LimitTrackSize(*reinterpret_cast<MINMAXINFO*>(message.LParam));
            return;
        case WM_SYSCOMMAND:
            // The menu key (Alt+letter) without a mouse capture goes to the application window first, so
            // that a menu-bar toolbar on any form can take it; Alt+Space and Alt+"-" stay with the system
            // menus.
            if ((message.WParam & 0xFFF0) == SC_KEYMENU && message.LParam != VK_SPACE && message.LParam != '-' &&
                !GetCapture() && Application &&
                SendMessageW(Application->Handle(), CM_APPSYSCOMMAND, message.WParam, message.LParam) != 0) {
                message.Result = 0;
                return;
            }
            break;
        case WM_SETCURSOR: {
            // A screen-wide cursor other than crDefault overrides everything. Otherwise, in the
            // client area, the cursor of the graphic child under the pointer is used, or else the
            // control's own. Where the result is still crDefault, the default handling runs.
            TCursor cursor = Screen ? Screen->Cursor() : crDefault;
            if (cursor == crDefault && LOWORD(message.LParam) == HTCLIENT) {
                POINT p;
                GetCursorPos(&p);
                ::ScreenToClient(FHandle, &p);
                TControl* c = ControlAtPos(TPoint{p.x, p.y});
                cursor = c ? c->Cursor() : Cursor();
            }
            if (cursor != crDefault) {
                ::SetCursor(CursorHandle(cursor));
                message.Result = 1;
                return;
            }
            break;
        }
        case WM_WINDOWPOSCHANGED:
            TControl::Dispatch(message);  // the default (WM_SIZE, WM_MOVE) first
            UpdateBoundsFromWindow();
            return;
        case WM_DESTROY:
            // Saves the window text while the window can still supply it.
            SaveWindowState();
            break;
        default:
            break;
    }
    TControl::Dispatch(message);
}

void TWinControl::ReflectToChild(TMessage& message, HWND child) {
    TWinControl* control = FindControl(child);
    // A window without a control, or this window itself, gets nothing and the message stays as it
    // was.
    if (!control || control == this) return;
    // The child's result becomes the parent's answer. Msg is set to 0 to tell the caller the
    // message was handled.
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    message.Msg = 0;
}

void TWinControl::UpdateBoundsFromWindow() {
    // A minimised window's rectangle is not its real size, so it is ignored.
    if (!FHandle || IsIconic(FHandle)) return;
    RECT r;
    GetWindowRect(FHandle, &r);
    // For a child, screen coordinates are converted into the parent's client coordinates, which is
    // where FLeft and FTop live.
    if (HWND parent = GetParent(FHandle); parent && (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    const bool resized = r.right - r.left != FWidth || r.bottom - r.top != FHeight;
    if (r.left == FLeft && r.top == FTop && !resized) return;
    FLeft = r.left;
    FTop = r.top;
    FWidth = r.right - r.left;
    FHeight = r.bottom - r.top;
    // Alignment and Resize run only on a change of size, not on a move.
    if (resized) {
        Realign();
        Resize();
    }
}

void TWinControl::PaintHandler(TMessage& message) {
    PAINTSTRUCT ps{};
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    // A DC passed in WParam (from PaintBuffered or PaintTo) is painted directly. Only without one
    // does the window paint its own update area, and only then through the buffer.
    const bool own = dc == nullptr;
    if (own) dc = BeginPaint(FHandle, &ps);
    try {
        if (own && FDoubleBuffered) PaintBuffered(dc, ps.rcPaint);
        else {
            PaintWindow(dc);
            PaintControls(dc);
        }
    } catch (...) {
        // EndPaint is still called when painting throws, so the update area is validated and the
        // DC released.
        if (own) EndPaint(FHandle, &ps);
        throw;
    }
    if (own) EndPaint(FHandle, &ps);
}

// The bitmap covers just the update area, and the window origin moves to its corner so that
// drawing code keeps window coordinates. For example, an update area of (10,20)-(110,70) gives a
// 100x50 bitmap with origin (10,20).
void TWinControl::PaintBuffered(HDC dc, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    HDC memory = CreateCompatibleDC(dc);
    TGdiObject bitmap(CreateCompatibleBitmap(dc, width, height));
    HGDIOBJ old = SelectObject(memory, bitmap.Get());
    SetWindowOrgEx(memory, area.left, area.top, nullptr);
    try {
        // WParam equal to LParam is the marker that lets the double-buffered erase go through into
        // the buffer.
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(memory));
        PaintWindow(memory);
        PaintControls(memory);
    } catch (...) {
        SelectObject(memory, old);
        DeleteDC(memory);
        throw;
    }
    BitBlt(dc, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void TWinControl::PaintWindow(HDC dc) {
    // The default drawing comes from the class's default procedure, which receives the DC in
    // WParam.
    TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

void TWinControl::PaintControls(HDC dc) {
    for (TControl* child : FControls) {
        auto* graphic = dynamic_cast<TGraphicControl*>(child);
        if (!graphic || !graphic->Visible()) continue;
        // Each visible graphic child draws at its own position with (0,0) as its corner, clipped
        // to its size. The DC's state is restored after each child, and later children paint over
        // earlier ones.
        const int saved = SaveDC(dc);
        POINT old;
        OffsetViewportOrgEx(dc, graphic->Left(), graphic->Top(), &old);
        IntersectClipRect(dc, 0, 0, graphic->Width(), graphic->Height());
        graphic->PaintOn(dc);
        RestoreDC(dc, saved);
    }
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, x, y, nullptr);
    IntersectClipRect(dc, 0, 0, FWidth, FHeight);
    // Erase, then WM_PRINTCLIENT, then our own paint for non-system controls. Windowed children
    // are then drawn recursively at their offsets.
    SendMessageW(Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageW(Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    if (!IsSystemControl()) SendMessageW(Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    for (TControl* child : FControls)
        if (auto* window = dynamic_cast<TWinControl*>(child); window && window->Visible())
            window->PaintTo(dc, window->Left(), window->Top());
    RestoreDC(dc, saved);
}

// clNone has no real colour to fill with, so the brush falls back to clBtnFace.
void TWinControl::ColorChangedBrush() { FBrush->SetColor(Color() == clNone ? clBtnFace : Color()); }

TControl* TWinControl::Controls(int index) const {
    // Indexes outside 0..ControlCount()-1 throw EListError.
    if (index < 0 || index >= ControlCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FControls[static_cast<size_t>(index)];
}

void TWinControl::InsertControl(TControl* control) {
    ValidateInsert(control);
    // CM_CONTROLLISTCHANGE goes out before the list changes, with 1 for insertion.
    // CM_CONTROLCHANGE follows once the control is fully in place.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
    FControls.push_back(control);
    control->FParent = this;
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        if (window->HandleAllocated()) {
            ::SetParent(window->FHandle, Handle());
            SetWindowPos(window->FHandle, HWND_TOP, window->Left(), window->Top(), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        } else if (FHandle) {
            // A child without a window gets one only if this control already has its own.
            window->CreateHandle();
        }
    } else {
        control->Invalidate();
    }
    if (control->Align() != alNone) Realign();
    // The parent's colour first, so that a parent announcing a colour of its own on the insertion has the
    // last word.
    if (control->ParentColor()) control->Perform(CM_PARENTCOLORCHANGED);
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        // The form learns of the removal while the window still exists. A window being moved keeps
        // its handle because FKeepingHandle is set.
        if (TCustomForm* form = GetParentForm(this)) form->ControlRemoved(window);
        if (!window->FKeepingHandle) window->DestroyHandle();
    } else {
        control->Invalidate();
    }
    std::erase(FControls, control);
    control->FParent = nullptr;
    if (control->Align() != alNone) Realign();
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // Walks up the parent chain from the given control, so a control also contains itself.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        // Windowed children receive their own mouse messages, so only graphic children are
        // searched. Reverse order finds the topmost one first.
        if (dynamic_cast<TWinControl*>(c)) continue;
        if (c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(point)) return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    // Iterates over a copy, so a handler may change the list safely.
    for (TControl* c : std::vector<TControl*>(FControls)) {
        c->WindowProc(message);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage message{msg, 0, 0, 0};
    for (TControl* c : std::vector<TControl*>(FControls)) {
        // Each child starts with Result 0 and the results are ignored, unlike Broadcast.
        message.Result = 0;
        c->WindowProc(message);
    }
}

void TWinControl::Realign() {
    // While alignment is held off or the component is loading, a realign only sets
    // csAlignmentNeeded. The same happens for the nested Realign calls that SetBounds triggers
    // from inside AlignControls.
    if (FAlignLevel > 0 || ComponentState().Contains(csLoading)) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    FControlState.Exclude(csAlignmentNeeded);
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    ++FAlignLevel;
    try {
        AlignControls(rect);
    } catch (...) {
        --FAlignLevel;
        throw;
    }
    --FAlignLevel;
}

void TWinControl::EnableAlign() {
    // When the count drops to 0, any alignment requested in the meantime runs once.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControls(TRect& rect) {
    // Edges are consumed in this order and alClient takes what is left. For example, in a 200x100
    // client, a top control 20 high and a left control 50 wide leave the client control at (50,20)
    // sized 150x80.
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : std::vector<TControl*>(FControls)) {
            if (c->Align() != pass || !c->Visible()) continue;
            switch (pass) {
                case alTop:
                    c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
                    // The height is read after SetBounds, so a constrained height is what gets
                    // consumed.
                    rect.Top += c->Height();
                    break;
                case alBottom:
                    c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
                    rect.Bottom -= c->Height();
                    break;
                case alLeft:
                    c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
                    rect.Left += c->Width();
                    break;
                case alRight:
                    c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
                    rect.Right -= c->Width();
                    break;
                default:
                    c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
                    break;
            }
        }
    }
}

TRect TWinControl::ClientRect() const {
    // With a window, the real client area counts, which leaves out borders and frame.
    if (FHandle) {
        RECT r;
        GetClientRect(FHandle, &r);
        return FromRECT(r);
    }
    return TControl::ClientRect();
}


void TWinControl::SetBounds(int left, int top, int width, int height) {
    ApplyConstraints(width, height);
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (!FHandle) {
        TControl::SetBounds(left, top, width, height);
        return;
    }
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // With a window, the fields are updated only when WM_WINDOWPOSCHANGED reaches
    // UpdateBoundsFromWindow.
    SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window may refuse a size (a maximised form): keep what it took, which WM_WINDOWPOSCHANGED recorded.
    RequestAlign();
}

void TWinControl::SetText(const std::string& text) {
    if (FHandle) {
        // With a window, the window's text is the value, so an unchanged text sends nothing.
        if (text == GetText()) return;
        FText = text;
        SetWindowTextW(FHandle, Utf8ToWide(text).c_str());
        Perform(CM_TEXTCHANGED);
        return;
    }
    TControl::SetText(text);
}

std::string TWinControl::GetText() const {
    if (!FHandle) return FText;
    const int length = GetWindowTextLengthW(FHandle);
    // One extra character for the terminator. The buffer is then cut to the count actually copied,
    // which is 0 if the call failed.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(FHandle, buffer.data(), length + 1);
    buffer.resize(static_cast<size_t>(std::max(got, 0)));
    return WideToUtf8(buffer);
}

void TWinControl::SetEnabled(bool enabled) { TControl::SetEnabled(enabled); }

void TWinControl::Invalidate() {
    // Invalidates the whole window itself, unlike TControl, which invalidates an area of the
    // parent.
    if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}


void TWinControl::FontChanged(TObject* sender) {
    TControl::FontChanged(sender);
    // TRUE: an existing window is redrawn with the new font. Children with ParentFont are then
    // told.
    if (FHandle) SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), TRUE);
    NotifyControls(CM_PARENTFONTCHANGED);
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(this);
    // The control can take focus only if its form, the control itself and every parent up the
    // chain are visible and enabled.
    if (!form || !form->Visible() || !form->Enabled()) return false;
    for (const TWinControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

// True only while the system focus is on this control's own window.
bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this)) form->FocusControl(this);
    else ::SetFocus(Handle());
}

void TWinControl::SetTabStop(bool tabStop) {
    if (tabStop == FTabStop) return;
    FTabStop = tabStop;
    if (FHandle) {
        LONG style = GetWindowLongW(FHandle, GWL_STYLE);
        SetWindowLongW(FHandle, GWL_STYLE, tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    std::vector<TWinControl*> siblings;
    for (TControl* c : Parent()->FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) siblings.push_back(w);
    std::stable_sort(siblings.begin(), siblings.end(), [](TWinControl* a, TWinControl* b) {
        // A negative tab order sorts after every explicit one (as 1 << 20), and the stable sort
        // keeps list order among ties. For example, sibling orders -1, 2 and 0 give positions 2, 1
        // and 0.
        const int x = a->FTabOrder < 0 ? 1 << 20 : a->FTabOrder;
        const int y = b->FTabOrder < 0 ? 1 << 20 : b->FTabOrder;
        return x < y;
    });
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Only stores the value. TabOrder is worked out anew from the siblings each time it is read.
void TWinControl::SetTabOrder(int order) { FTabOrder = order; }

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
    std::vector<TWinControl*> children;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
    // Explicit tab orders first, in their order; the rest in the order they were added.
    std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) {
        const int x = a->FTabOrder < 0 ? 1 << 20 : a->FTabOrder;
        const int y = b->FTabOrder < 0 ? 1 << 20 : b->FTabOrder;
        return x < y;
    });
    for (TWinControl* w : children) {
        list.push_back(w);
        // Depth-first: each child is followed at once by its own descendants.
        w->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const {
    std::vector<TWinControl*> list;
    const_cast<TWinControl*>(this)->GetTabOrderList(list);
    if (list.empty()) return nullptr;
    auto start = std::find(list.begin(), list.end(), current);
    // A current control not in the list starts the search at the beginning going forward, or at
    // the end going backward.
    int index = start == list.end() ? (forward ? -1 : 0) : static_cast<int>(start - list.begin());
    const int n = static_cast<int>(list.size());
    for (int step = 0; step < n; ++step) {
        index = forward ? (index + 1) % n : (index - 1 + n) % n;
        TWinControl* c = list[static_cast<size_t>(index)];
        // The search wraps around but stops on returning to the current control, so the current
        // control is never returned.
        if (c == current) break;
        if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    // When tab stops are ignored, the search stays among this control's direct children.
    if (TWinControl* next = FindNextControl(current, forward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
    TCustomForm* form = GetParentForm(this);
    // With KeyPreview on, the form sees the key first. If the form takes it, the control's own
    // OnKeyDown never runs.
    if (form && form != this && form->KeyPreview() && form->DoKeyDown(key, shift)) return true;
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return key == 0;
}

bool TWinControl::DoKeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
    return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyPress(key)) return true;
    if (OnKeyPress) OnKeyPress(this, key);
    return key == 0;
}

// ======================================================================================== TCustomControl

MQ_DEFINE_CLASS(TCustomControl)

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(MakeOwned<TCanvas>()) {}

// The canvas is detached from any DC before it is destroyed.
TCustomControl::~TCustomControl() { FCanvas->SetHandle(nullptr); }

namespace {

// Lends `dc` to a control's canvas, with the control's font and colour, for the length of one Paint.
template <class PaintFn>
void PaintThroughCanvas(TCanvas& canvas, const TControl& control, HDC dc, PaintFn paint) {
    canvas.SetHandle(dc);
    try {
        canvas.Font()->Assign(control.Font());
        // clNone has no real colour, so the canvas brush falls back to clBtnFace, as the window
        // brush does.
        canvas.Brush()->SetColor(control.Color() == clNone ? clBtnFace : control.Color());
        paint();
    } catch (...) {
        canvas.SetHandle(nullptr);
        throw;
    }
    // The canvas keeps no DC between paints, even when Paint throws.
    canvas.SetHandle(nullptr);
}

}  // namespace

// The canvas draws on whatever DC PaintHandler or PaintBuffered passes in.
void TCustomControl::PaintWindow(HDC dc) { PaintThroughCanvas(*FCanvas, *this, dc, [this] { Paint(); }); }

// ======================================================================================== TGraphicControl

MQ_DEFINE_CLASS(TGraphicControl)

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(MakeOwned<TCanvas>()) {}

TGraphicControl::~TGraphicControl() { FCanvas->SetHandle(nullptr); }

// The DC arrives from PaintControls already offset and clipped to this control.
void TGraphicControl::PaintOn(HDC dc) { PaintThroughCanvas(*FCanvas, *this, dc, [this] { Paint(); }); }
