/*
 * Builds small windowed controls that take their parent's colour, track hovering and pushing, and,
 * for text objects and labels, fit their height to the caption. Every TTBKPanelObject shares one
 * timer and one hovered-object pointer. A mouse move onto an object makes it the hovered one, and
 * the timer then polls the cursor until it is over another control, when MouseLeft ends the hover.
 * Text objects measure the caption with the same DoDrawText used to paint it, through
 * AdjustHeight, CanAutoSize and SetBounds, and a flag stops these from re-entering each other. The
 * alignment panel insets its children by its margins and sums their sizes for its minimum, which
 * the free GetMinHeight and GetMinWidth read recursively.
 */
#include "tbk/TBKDkPanels.h"

#include "forms/Forms.h"
#include "forms/ScrollingWinControl.h"
#include "tbk/TBKPageScroller.h"
#include "tbk/TBKUtils.h"

// ============================================================================== margins and helpers

const TMetaClass& TTBKControlMargins::StaticClass() {
    // Each of the four sides is published with a default of 0, and each setter goes through
    // SetSide, so a value equal to the current one fires no change.
    static const TMetaClass info = TClassDef<TTBKControlMargins>("TTBKControlMargins")
        .Prop("Left", &TTBKControlMargins::Left, &TTBKControlMargins::SetLeft, 0)
        .Prop("Top", &TTBKControlMargins::Top, &TTBKControlMargins::SetTop, 0)
        .Prop("Right", &TTBKControlMargins::Right, &TTBKControlMargins::SetRight, 0)
        .Prop("Bottom", &TTBKControlMargins::Bottom, &TTBKControlMargins::SetBottom, 0);
    return info;
}

// OnChange fires only on a real change, so setting Left from 4 to 4 causes no realign or repaint
// in the owner.
void TTBKControlMargins::SetSide(int& side, int v) {
    if (side == v) return;
    side = v;
    Modified();
}

void TTBKControlMargins::Modified() {
    if (OnChange) OnChange(this);
}

// Copies all four sides and then fires a single change instead of one per side; any other kind of
// source goes to TPersistent::Assign. A copy from an equal object still fires Modified.
void TTBKControlMargins::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TTBKControlMargins*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FLeft = other->FLeft;
    FTop = other->FTop;
    FRight = other->FRight;
    FBottom = other->FBottom;
    Modified();
}

// Insets rect by each side with no clamping, so margins wider than the rect leave Right below
// Left. Example: (0,0,100,20) with margins 2,3,4,5 becomes (2,3,96,15).
void ApplyMargins(TRect& rect, const TTBKControlMargins* margins) {
    rect.Left += margins->Left();
    rect.Top += margins->Top();
    rect.Right -= margins->Right();
    rect.Bottom -= margins->Bottom();
}

void ApplyRectMargins(TRect& rect, const TRect& margins) {
    rect.Left += margins.Left;
    rect.Top += margins.Top;
    rect.Right -= margins.Right;
    rect.Bottom -= margins.Bottom;
}

// DrawFocusRect draws by XOR against the DC's text and background colours, so forcing black and
// white gives a black-and-white dotted frame. The old colours are restored afterwards, and drawing
// the same rect twice removes the frame.
void DrawFocusRectBW(TCanvas* canvas, const TRect& rect) {
    HDC dc = canvas->Handle();
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    const RECT r = ToRECT(rect);
    DrawFocusRect(dc, &r);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

// Walks from the screen's active control up through its parents. The result is true when control
// is the active control or one of its parents, which means focus lies inside control. With no
// Screen or no active control the result is false.
bool ContainsActiveControl(TWinControl* control) {
    for (TWinControl* c = Screen ? Screen->ActiveControl() : nullptr; c; c = c->Parent())
        if (c == control) return true;
    return false;
}

// Minimum used in alignment sums. A control that is not client-aligned counts at its current
// height. A client-aligned panel object asks its own GetMinHeight, which recurses into nested
// alignment panels. Any other client-aligned control uses its MinHeight constraint.
int GetMinHeight(TControl* control) {
    if (control->Align() != alClient) return control->Height();
    if (auto* panel = dynamic_cast<TTBKPanelObject*>(control)) return panel->GetMinHeight();
    return control->Constraints()->MinHeight();
}

int GetMinWidth(TControl* control) {
    if (control->Align() != alClient) return control->Width();
    if (auto* panel = dynamic_cast<TTBKPanelObject*>(control)) return panel->GetMinWidth();
    return control->Constraints()->MinWidth();
}

namespace {

// Shared by every panel object: the one timer, created by the first object and freed when the
// count drops to zero; the single object currently treated as hovered; and the number of live
// objects.
TTimer* gMouseTimer = nullptr;
TTBKPanelObject* gHoveredObject = nullptr;
int gPanelObjectCount = 0;

}  // namespace

// ====================================================================================== panel object

MQ_DEFINE_CLASS(TTBKPanelObject)

TTBKPanelObject* TTBKPanelObject::HoveredObject() { return gHoveredObject; }
TTimer* TTBKPanelObject::MouseTimer() { return gMouseTimer; }
int TTBKPanelObject::PanelObjectCount() { return gPanelObjectCount; }

// Accepts child controls and reports clicks and double clicks. Dropping csOpaque lets the parent
// show through wherever the object does not paint.
TTBKPanelObject::TTBKPanelObject(TComponent* owner) : TCustomControl(owner) {
    FControlStyle = (FControlStyle + TControlStyle{csAcceptsControls, csClickEvents, csDoubleClicks}) - csOpaque;
    // The timer has no owner, so BeforeDestruction frees it when the last object goes. It starts
    // disabled and polls every 125 ms once an object becomes hovered.
    if (!gMouseTimer) {
        gMouseTimer = New<TTimer>(nullptr);
        gMouseTimer->SetEnabled(false);
        gMouseTimer->SetInterval(125);
    }
    ++gPanelObjectCount;
    // The paint options start buffered: the window's buffering follows them from the start.
    SetDoubleBuffered(FPaintOptions.Contains(cpoDoubleBuffered));
    SetParentColor(true);
    AddThemeNotification(this);
}

// Drops this object's hover first, so the shared timer never fires for a destroyed object. Only
// then is the timer freed, if this was the last object.
void TTBKPanelObject::BeforeDestruction() {
    RemoveThemeNotification(this);
    RemoveMouseTimer();
    if (--gPanelObjectCount == 0) FreeAndNil(gMouseTimer);
    TCustomControl::BeforeDestruction();
}

// Outside the designer the window class loses CS_HREDRAW and CS_VREDRAW, so a resize does not
// repaint the whole client; TTBKTextObject adds CS_HREDRAW back.
void TTBKPanelObject::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (!ComponentState().Contains(csDesigning)) params.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TTBKPanelObject::SetPaintOptions(TControlPaintOptions value) {
    FPaintOptions = value;
    SetDoubleBuffered(value.Contains(cpoDoubleBuffered));
}

void TTBKPanelObject::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TTBKPanelObject::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

// By default the minimum is simply the current size; TTBKAlignmentPanel overrides both with a sum
// over its children.
int TTBKPanelObject::GetMinHeight() { return Height(); }
int TTBKPanelObject::GetMinWidth() { return Width(); }

// Disabled objects are ignored, and so are repeated calls. FMouseInControl makes enter and leave
// alternate, so OnMouseEnter never fires twice in a row.
void TTBKPanelObject::MouseEntered() {
    if (!Enabled() || FMouseInControl) return;
    FMouseInControl = true;
    DoMouseEnter();
}

// Leaving also releases the shared timer when this is the hovered object, and repaints so any
// hover look is cleared.
void TTBKPanelObject::MouseLeft() {
    if (!Enabled() || !FMouseInControl) return;
    FMouseInControl = false;
    RemoveMouseTimer();
    DoMouseLeave();
    Invalidate();
}

// Only the hovered object may stop the timer; a call from any other object leaves the current
// hover running.
void TTBKPanelObject::RemoveMouseTimer() {
    if (gHoveredObject != this) return;
    if (gMouseTimer) gMouseTimer->SetEnabled(false);
    gHoveredObject = nullptr;
}

// Runs every 125 ms for the hovered object. The cursor position is taken in screen coordinates,
// and once the control found there is not this object the hover ends.
void TTBKPanelObject::MouseTimerHandler(TObject*) {
    POINT p;
    GetCursorPos(&p);
    if (FindDragTarget(TPoint{p.x, p.y}, true) != this) MouseLeft();
}

void TTBKPanelObject::MakeVisible() {
    // The nearest scrolling parent brings the object into view; a page scroller centres it.
    for (TWinControl* parent = Parent(); parent; parent = parent->Parent()) {
        // Stops at the first matching parent, so an outer scroller is never asked. With neither
        // kind among the parents nothing happens.
        if (auto* box = dynamic_cast<TScrollingWinControl*>(parent)) {
            box->ScrollInView(this);
            return;
        }
        if (auto* scroller = dynamic_cast<TTBKCustomPageScroller*>(parent)) {
            scroller->ScrollToCenter(this);
            return;
        }
    }
}

// A move onto this object takes the hover from the previous object, which gets MouseLeft. The
// timer's handler is then rebound to this object and the timer started. While this object holds
// the mouse capture, as in a press-and-drag, moving off it ends the hover at once rather than at
// the next tick.
void TTBKPanelObject::DoMouseMove(TShiftState shift, int x, int y) {
    const TPoint screen = ClientToScreen(TPoint{x, y});
    TControl* target = FindDragTarget(screen, true);
    if (target == this && gHoveredObject != this) {
        if (gHoveredObject) gHoveredObject->MouseLeft();
        gHoveredObject = this;
        gMouseTimer->SetOnTimer(TNotifyEvent(this, &TTBKPanelObject::MouseTimerHandler));
        gMouseTimer->SetEnabled(true);
        MouseEntered();
    } else if (target != this && HandleAllocated() && GetCapture() == Handle() && FMouseInControl) {
        MouseLeft();
    }
    TCustomControl::DoMouseMove(shift, x, y);
}

void TTBKPanelObject::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Only the left button marks the object pushed for painting; DoMouseUp clears FPushed for any
    // button.
    if (button == mbLeft && !FPushed) {
        FPushed = true;
        Invalidate();
    }
    if (Enabled()) MouseEntered();
    // A click moves focus only when the focused control already lies inside this object's parent.
    // FFocusingByClick tells WM_SETFOCUS not to scroll the object into view, and it is cleared
    // even if SetFocus throws.
    if (FFocusOnClick && CanFocus() && Parent() && ContainsActiveControl(Parent())) {
        FFocusingByClick = true;
        try {
            SetFocus();
        } catch (...) {
            FFocusingByClick = false;
            throw;
        }
        FFocusingByClick = false;
    }
    TCustomControl::DoMouseDown(button, shift, x, y);
}

void TTBKPanelObject::DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FPushed = false;
    Invalidate();
    TCustomControl::DoMouseUp(button, shift, x, y);
}

bool TTBKPanelObject::DoKeyDown(WORD& key, TShiftState shift) {
    // The base handler gets key by reference first, so only a space still present after it marks
    // the object pushed.
    const bool handled = TCustomControl::DoKeyDown(key, shift);
    if (FSpaceAsClick && key == VK_SPACE) {
        FPushed = true;
        Invalidate();
    }
    return handled;
}

bool TTBKPanelObject::DoKeyUp(WORD& key, TShiftState shift) {
    // A click comes only from releasing a space that pushed the object. Losing focus in between
    // clears FPushed, so no click follows.
    if (FSpaceAsClick && FPushed && key == VK_SPACE) {
        FPushed = false;
        Click();
        Invalidate();
    }
    return TCustomControl::DoKeyUp(key, shift);
}

void TTBKPanelObject::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_PARENTCOLORCHANGED:
            // With no colour of its own (clNone), the object puts its parent's effective colour
            // into the message before the base handler runs. It repaints in either case.
            if (message.WParam == 0 && Color() == clNone) {
                message.WParam = 1;
                message.LParam = GetEffectiveColor(Parent());
            }
            TCustomControl::Dispatch(message);
            Invalidate();
            return;
        case TBM_THEMECHANGE:
            // Erases and repaints the whole client; without a window there is nothing to repaint.
            if (HandleAllocated()) {
                RECT r;
                GetClientRect(Handle(), &r);
                InvalidateRect(Handle(), &r, TRUE);
            }
            return;
        case WM_ERASEBKGND:
            // When double-buffered, only an erase whose WParam equals its LParam is filled, and
            // any other is skipped. Result 1 reports the background as erased in both cases, so no
            // default erase follows.
            if (!(DoubleBuffered() && message.WParam != static_cast<std::uintptr_t>(message.LParam))) {
                HDC dc = reinterpret_cast<HDC>(message.WParam);
                RECT r;
                GetClientRect(Handle(), &r);
                HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
                FillRect(dc, &r, brush);
                DeleteObject(brush);
            }
            message.Result = 1;
            return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            // A panel object tracks hovering itself (with the shared timer) and fires OnMouseEnter and
            // OnMouseLeave from DoMouseEnter and DoMouseLeave; the layer's own notices would fire them twice.
            if (message.LParam == 0) return;
            break;
        case CM_ENABLEDCHANGED:
            // Disabled while hovered: it leaves the hover at once, or the shared timer, which only acts for
            // enabled objects, would keep running for it.
            if (!Enabled() && FMouseInControl) {
                FMouseInControl = false;
                RemoveMouseTimer();
                DoMouseLeave();
                Invalidate();
            }
            break;
        case WM_KILLFOCUS:
            // Clears the pushed look, so a space held down when focus left cannot produce a click
            // later.
            FPushed = false;
            Invalidate();
            return;
        case WM_SETFOCUS:
            TCustomControl::Dispatch(message);
            // Focus gained without a click, such as by tabbing, scrolls the object into view;
            // focus gained by a click does not.
            if (!FFocusingByClick) MakeVisible();
            Invalidate();
            return;
        default:
            break;
    }
    TCustomControl::Dispatch(message);
}

// ======================================================================================= text object

namespace {

// Lookup tables indexed by alignment, by wrapping and by the accel setting. For painting, the
// first three wrapping entries are single-line with no ellipsis, an end ellipsis or a path
// ellipsis, and the fourth breaks words. The measuring table leaves out DT_SINGLELINE and starts
// with 0.
constexpr unsigned kAlignmentFlags[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};
constexpr unsigned kPaintWrapFlags[4] = {DT_SINGLELINE, DT_END_ELLIPSIS | DT_SINGLELINE,
                                         DT_PATH_ELLIPSIS | DT_SINGLELINE, DT_WORDBREAK};
constexpr unsigned kHeightWrapFlags[4] = {0, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORDBREAK};
constexpr unsigned kAccelFlags[2] = {0, DT_NOPREFIX};

}  // namespace

MQ_DEFINE_CLASS(TTBKTextObject)

TTBKTextObject::TTBKTextObject(TComponent* owner) : TTBKPanelObject(owner) {
    // Text objects keep csSetCaption and give up double clicks. The margins object is owned here
    // and freed in the destructor, and its change event repaints and re-measures.
    FControlStyle = (FControlStyle + csSetCaption) - csDoubleClicks;
    FMargins = New<TTBKControlMargins>();
    FMargins->OnChange = TNotifyEvent(this, &TTBKTextObject::MarginsChanged);
    // Starts double-buffered, with automatic height and a width of 100. The height is measured
    // only once a window exists.
    SetPaintOptions(TControlPaintOptions{cpoDoubleBuffered});
    SetAutoSize(true);
    SetWidth(100);
}

TTBKTextObject::~TTBKTextObject() { FreeAndNil(FMargins); }

void TTBKTextObject::CreateParams(TCreateParams& params) {
    TTBKPanelObject::CreateParams(params);
    // Unlike the base panel, a width change repaints the whole client, because alignment and
    // wrapping depend on the width.
    if (!ComponentState().Contains(csDesigning)) params.ClassStyle |= CS_HREDRAW;
}

void TTBKTextObject::MarginsChanged(TObject*) { DoMarginsChanged(); }

void TTBKTextObject::DoMarginsChanged() {
    Invalidate();
    AdjustHeight();
}

void TTBKTextObject::SetAlignment(TAlignment value) {
    FAlignment = value;
    Invalidate();
}

void TTBKTextObject::SetWrapping(TTextWrapping value) {
    FWrapping = value;
    AdjustHeight();
    // The painting flags change with the wrapping too, so the old text must not stay on screen.
    Invalidate();
}

void TTBKTextObject::SetShowAccelChar(bool value) {
    // An unchanged value returns early, so there is no needless re-measure.
    if (FShowAccelChar == value) return;
    FShowAccelChar = value;
    AdjustHeight();
    Invalidate();
}

void TTBKTextObject::AdjustFont(TFont*) {}
void TTBKTextObject::GetFocusRect(const TRect&, TRect& focusRect) { focusRect = TRect{}; }
std::string TTBKTextObject::GetLabelText() { return Caption(); }
TAlignment TTBKTextObject::GetTextAlignment() { return FAlignment; }
void TTBKTextObject::GetTextMargins(TRect& margins) { margins = TRect{}; }

int TTBKTextObject::DoDrawText(TCanvas* canvas, TRect& rect, unsigned flags) {
    // Painting and measuring share this method, so both use the same text and the same font,
    // including AdjustFont's changes. An empty caption or a lone "&" is measured as if it held a
    // space, so the height comes out as one line rather than zero.
    std::string text = GetLabelText();
    if ((flags & DT_CALCRECT) && (text.empty() || text == "&")) text += " ";
    // Left-to-right only: the flags need no right-to-left adjustment.
    canvas->Font()->Assign(Font());
    AdjustFont(canvas->Font());
    // For measuring, the rect starts one pixel tall and DrawText with DT_CALCRECT grows it to fit
    // the text, with DT_VCENTER dropped. The grown rect is handed back and the height returned.
    if (flags & DT_CALCRECT) {
        TRect measured = rect;
        measured.Bottom = measured.Top + 1;
        const int height = canvas->DrawText(text, measured, flags & ~static_cast<unsigned>(DT_VCENTER));
        rect = measured;
        return height;
    }
    // Disabled text is drawn twice: in highlight colour one pixel right and down, then in shadow
    // colour at the original spot. Example: rect (10,5,90,20) draws at (11,6,91,21) and then back
    // at (10,5,90,20).
    if (Enabled()) return canvas->DrawText(text, rect, flags);
    rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1);
    canvas->Font()->SetColor(clBtnHighlight);
    canvas->DrawText(text, rect, flags);
    rect = Rect(rect.Left - 1, rect.Top - 1, rect.Right - 1, rect.Bottom - 1);
    canvas->Font()->SetColor(clBtnShadow);
    return canvas->DrawText(text, rect, flags);
}

void TTBKTextObject::Paint() {
    TRect r = ClientRect();
    ApplyMargins(r, FMargins);
    // The focus frame uses the rect inside the margins, before the text margins are taken off.
    // With GetFocusRect's default empty rect, nothing visible is drawn.
    if (Focused()) {
        TRect focus;
        GetFocusRect(r, focus);
        DrawFocusRectBW(Canvas(), focus);
    }
    const unsigned flags = kAlignmentFlags[static_cast<int>(GetTextAlignment()) % 128] |
                           kPaintWrapFlags[FWrapping] | DT_EXPANDTABS | kAccelFlags[FShowAccelChar ? 1 : 0];
    // A clear brush lets the background show behind the text, and the brush is set back to solid
    // at the end.
    Canvas()->Brush()->SetStyle(bsClear);
    TRect textMargins;
    GetTextMargins(textMargins);
    ApplyRectMargins(r, textMargins);
    // Measures at the full width and then centres vertically. Top 2, Bottom 22 and h 13 give Top
    // (24-13)/2 = 5 and Bottom 18. Text taller than the rect gets a Top above the old one.
    TRect measure = r;
    const int h = DoDrawText(Canvas(), measure, flags | DT_CALCRECT);
    r.Top = (r.Top + r.Bottom - h) / 2;
    r.Bottom = r.Top + h;
    DoDrawText(Canvas(), r, flags);
    Canvas()->Brush()->SetStyle(bsSolid);
}

// Example: a client 96 wide in a window 100 wide, measured for a width of 150, gets Right 96 + 50
// = 146.
TRect TTBKTextObject::MeasuringClientRect() const {
    TRect r = ClientRect();
    // The window still has its old size while automatic size asks about the width it is about to take; the
    // frame around the client area keeps its size.
    if (FPendingWidth >= 0) r.Right += FPendingWidth - Width();
    return r;
}

// Measures at the width left after the text margins and the object's margins. Only the vertical
// insets are then added to the text height. Margins top 2 and bottom 3, an underline's bottom 1
// and text height 13 give 2 + 4 + 13 = 19. The height passed in is not read.
void TTBKTextObject::DoAdjustHeight(TCanvas* canvas, int& newHeight) {
    TRect r = MeasuringClientRect();
    TRect t;
    GetTextMargins(t);
    t.Left += FMargins->Left();
    t.Top += FMargins->Top();
    t.Right += FMargins->Right();
    t.Bottom += FMargins->Bottom();
    ApplyRectMargins(r, t);
    const int h = DoDrawText(canvas, r, kHeightWrapFlags[FWrapping] | DT_CALCRECT | DT_EXPANDTABS);
    newHeight = t.Top + t.Bottom + h;
}

void TTBKTextObject::AdjustHeight() {
    // Skipped before there is a window, while loading or reading, with AutoSize off, and while a
    // measurement is running. The flag is held across SetBounds, so the CanAutoSize it calls
    // returns false at once and the height just measured stands. The flag is cleared on the error
    // path too.
    if (!HandleAllocated() || FAdjustingHeight || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csReading) || !AutoSize())
        return;
    FAdjustingHeight = true;
    try {
        int newHeight = Height();
        DoAdjustHeight(StockCompatibleBitmap->Canvas(), newHeight);
        SetBounds(Left(), Top(), Width(), newHeight);
    } catch (...) {
        FAdjustingHeight = false;
        throw;
    }
    FAdjustingHeight = false;
}

// Takes a proposed width: FPendingWidth makes the measurement use that width rather than the
// current one. Whenever it gets past the guards it returns true, having changed only newHeight.
bool TTBKTextObject::CanAutoSize(int& newWidth, int& newHeight) {
    if (FAdjustingHeight || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
        !AutoSize())
        return false;
    FAdjustingHeight = true;
    FPendingWidth = newWidth;
    try {
        DoAdjustHeight(StockCompatibleBitmap->Canvas(), newHeight);
    } catch (...) {
        FPendingWidth = -1;
        FAdjustingHeight = false;
        throw;
    }
    FPendingWidth = -1;
    FAdjustingHeight = false;
    return true;
}

// When CanAutoSize declines, during AdjustHeight, while loading or with AutoSize off, the given
// height is used unchanged.
void TTBKTextObject::SetBounds(int left, int top, int width, int height) {
    // Once there is a window, every new bounds (a new width, or a height asked for at the same width) take the
    // caption's height at the width they give.
    if (HandleAllocated()) CanAutoSize(width, height);
    TTBKPanelObject::SetBounds(left, top, width, height);
}

void TTBKTextObject::CreateWnd() {
    TTBKPanelObject::CreateWnd();
    // The height follows the caption once there is a window to measure for.
    AdjustHeight();
}

void TTBKTextObject::Loaded() {
    TTBKPanelObject::Loaded();
    // Properties read from a form do not measure (csLoading and csReading), so the height is
    // worked out once here when loading ends.
    AdjustHeight();
}

void TTBKTextObject::Dispatch(TMessage& message) {
    switch (message.Msg) {
        // Font and caption changes repaint and re-measure. Enabled changes only repaint, for the
        // two-colour disabled drawing.
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
            TTBKPanelObject::Dispatch(message);
            Invalidate();
            AdjustHeight();
            return;
        case CM_ENABLEDCHANGED:
            TTBKPanelObject::Dispatch(message);
            Invalidate();
            return;
        default:
            TTBKPanelObject::Dispatch(message);
            return;
    }
}

// ============================================================================================ labels

MQ_DEFINE_CLASS(TTBKCustomLabel)

TTBKCustomLabel::TTBKCustomLabel(TComponent* owner) : TTBKTextObject(owner) {
    // Labels wrap by default, draw the underline in the button shadow colour and take no tab stop.
    SetWrapping(twWrap);
    FUnderlineColor = clBtnShadow;
    SetTabStop(false);
}

void TTBKCustomLabel::SetUnderline(bool value) {
    // The underline changes the bottom text margin by one pixel, so the height is measured again.
    if (FUnderline == value) return;
    FUnderline = value;
    Invalidate();
    AdjustHeight();
}

void TTBKCustomLabel::SetUnderlineColor(TColor value) {
    FUnderlineColor = value;
    Invalidate();
}

// One pixel at the bottom is reserved for the underline while it is on.
void TTBKCustomLabel::GetTextMargins(TRect& margins) { margins = Rect(0, 0, 0, FUnderline ? 1 : 0); }

void TTBKCustomLabel::Paint() {
    TTBKTextObject::Paint();
    if (!FUnderline) return;
    // The line runs along row r.Bottom. After the one-pixel text margin, that is the reserved row
    // just inside the margins, not a row directly under the centred text.
    TRect r = ClientRect();
    ApplyMargins(r, Margins());
    TRect t;
    GetTextMargins(t);
    ApplyRectMargins(r, t);
    Canvas()->Pen()->SetColor(FUnderlineColor);
    Canvas()->MoveTo(r.Left, r.Bottom);
    Canvas()->LineTo(r.Right, r.Bottom);
}

const TMetaClass& TTBKLabel::StaticClass() {
    // Margins is listed with only a getter, as a nested object whose four sides carry their own
    // properties.
    static const TMetaClass info = TClassDef<TTBKLabel>("TTBKLabel")
        .Prop("Alignment", &TTBKLabel::Alignment, &TTBKLabel::SetAlignment, taLeftJustify)
        .Prop("AutoSize", &TTBKLabel::AutoSize, &TTBKLabel::SetAutoSize, true)
        .Prop("Color", &TTBKLabel::Color, &TTBKLabel::SetColor, clBtnFace)
        .Nested("Margins", &TTBKLabel::Margins)
        .Prop("PaintOptions", &TTBKLabel::PaintOptions, &TTBKLabel::SetPaintOptions,
              TControlPaintOptions{cpoDoubleBuffered})
        .Prop("ParentColor", &TTBKLabel::ParentColor, &TTBKLabel::SetParentColor, true)
        .Prop("Underline", &TTBKLabel::Underline, &TTBKLabel::SetUnderline, false)
        .Prop("UnderlineColor", &TTBKLabel::UnderlineColor, &TTBKLabel::SetUnderlineColor, clBtnShadow)
        .Prop("Wrapping", &TTBKLabel::Wrapping, &TTBKLabel::SetWrapping, twWrap);
    return info;
}

// ================================================================================= alignment panel

const TMetaClass& TTBKAlignmentPanel::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKAlignmentPanel>("TTBKAlignmentPanel")
        .Prop("ParentColor", &TTBKAlignmentPanel::ParentColor, &TTBKAlignmentPanel::SetParentColor, true)
        .Prop("Color", &TTBKAlignmentPanel::Color, &TTBKAlignmentPanel::SetColor, clBtnFace)
        .Nested("Margins", &TTBKAlignmentPanel::Margins);
    return info;
}

TTBKAlignmentPanel::TTBKAlignmentPanel(TComponent* owner) : TTBKPanelObject(owner) {
    // Owns its margins; a change realigns the children inside the new insets and then repaints.
    FMargins = New<TTBKControlMargins>();
    FMargins->OnChange = TNotifyEvent(this, &TTBKAlignmentPanel::MarginsChanged);
}

TTBKAlignmentPanel::~TTBKAlignmentPanel() { FreeAndNil(FMargins); }

void TTBKAlignmentPanel::MarginsChanged(TObject*) {
    Realign();
    Invalidate();
}

void TTBKAlignmentPanel::AdjustClientRect(TRect& rect) const {
    TTBKPanelObject::AdjustClientRect(rect);
    // Children align inside the base client rect less the margins.
    ApplyMargins(rect, FMargins);
}

int TTBKAlignmentPanel::GetMinHeight() {
    // Adds the margins, the height of every visible top- or bottom-aligned child and the minimum
    // of each client-aligned child; left- and right-aligned children add nothing. Margins 4 and 4,
    // a top child 20 high and a client child reporting 15 give 43. ::GetMinHeight is the free
    // function, not this member.
    int result = FMargins->Top() + FMargins->Bottom();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!child->Visible()) continue;
        if (child->Align() == alTop || child->Align() == alBottom) result += child->Height();
        else if (child->Align() == alClient) result += ::GetMinHeight(child);
    }
    return result;
}

int TTBKAlignmentPanel::GetMinWidth() {
    // Same sum across: the margins, the widths of visible left- and right-aligned children, and
    // the minimum widths of client-aligned children.
    int result = FMargins->Left() + FMargins->Right();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!child->Visible()) continue;
        if (child->Align() == alLeft || child->Align() == alRight) result += child->Width();
        else if (child->Align() == alClient) result += ::GetMinWidth(child);
    }
    return result;
}

void TTBKAlignmentPanel::Paint() {
    // Draws a frame only in the designer. At run time it paints nothing beyond the erased
    // background.
    if (!ComponentState().Contains(csDesigning)) return;
    TRect r = ClientRect();
    FrameRectEx(Canvas(), r, MixColors(clBtnFace, clBtnShadow, 128), false);
}

void TBKDkPanelsInit() {
    // Registers the two published classes so forms being read can name them.
    RegisterComponentClass(TTBKLabel::StaticClass());
    RegisterComponentClass(TTBKAlignmentPanel::StaticClass());
}
