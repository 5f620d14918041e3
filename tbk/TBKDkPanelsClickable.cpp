/*
 * Provides layout, painting and message helpers for clickable text controls, plus two base classes
 * built on them. The free functions place the glyph and compute its theme state flags. They also
 * measure a focus rectangle from the text and answer hit-test, accelerator and Enter messages.
 * TTBKClickableTextObject routes WM_NCHITTEST, CM_DIALOGCHAR and CM_DIALOGKEY to those helpers
 * before its base class sees them. TTBKGlyphTextObject reserves text margins beside the glyph,
 * measures its focus rectangle from them and paints the glyph after the text. It turns a click or
 * a reflected BN_CLICKED into ChangeStateByClick.
 */
#include "tbk/TBKDkPanelsClickable.h"

#include "tbk/TBKUtils.h"

TAlignment GetRealAlignment(TTBKTextObject* textObject) { return textObject->GetControlsAlignment(); }

unsigned FocusMeasureFlags(TTextWrapping wrapping) {
    // The wrapping value indexes this table directly. The first three entries measure one
    // vertically centred line: plain, with an end ellipsis, or with a path ellipsis. The fourth
    // wraps at words.
    static constexpr unsigned kFlags[4] = {DT_SINGLELINE | DT_VCENTER, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER,
                                           DT_PATH_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, DT_WORDBREAK};
    return kFlags[wrapping];
}

int GlyphStateFlags(bool enabled, bool checked, bool grayed, bool hot, bool pushed, bool focused) {
    // A disabled glyph carries no other flag, not even checked.
    if (!enabled) return GSF_DISABLED;
    int flags = 0;
    if (checked) flags |= GSF_CHECKED;
    if (grayed) flags |= GSF_GRAYED;
    if (hot) flags |= GSF_HOT;
    // Pushed is shown only while the mouse is still over the control, so pressing and then
    // dragging off shows it released.
    if (pushed && hot) flags |= GSF_PUSHED;
    if (focused) flags |= GSF_FOCUSED;
    return flags;
}

TRect GlyphRect(const TRect& rect, bool right) {
    const int left = right ? rect.Right - kPanelGlyphSize : rect.Left;
    // The +1 rounds the centring down toward the bottom. For a rect from 0 to 20, top = (0 + 20 -
    // 13 + 1) / 2 = 4, so the glyph spans 4 to 17.
    const int top = (rect.Top + rect.Bottom - kPanelGlyphSize + 1) / 2;
    return Rect(left, top, left + kPanelGlyphSize, top + kPanelGlyphSize);
}

TRect GlyphFocusRect(TTBKTextObject* control, const TRect& rect, const TRect& textMargins, unsigned extraFlags) {
    TRect text = rect;
    ApplyRectMargins(text, textMargins);
    control->DoDrawText(StockCompatibleBitmap->Canvas(), text,
                        FocusMeasureFlags(control->Wrapping()) | DT_CALCRECT | DT_EXPANDTABS | extraFlags);
    // Only the width comes from the measured text, padded by 2 on each side. The height is always
    // the whole rect.
    return Rect(text.Left - 2, rect.Top, text.Right + 2, rect.Bottom);
}

bool ClickableHitTest(TTBKTextObject* control, TMessage& message, bool glyphSide) {
    // At design time the inherited hit test stands, so the control stays selectable everywhere.
    if (control->ComponentState().Contains(csDesigning)) return false;
    // LParam packs screen coordinates as signed 16-bit values. The short casts keep negative
    // coordinates negative.
    const TPoint p = control->ScreenToClient(
        TPoint{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))});
    TRect r = control->ClientRect();
    ApplyMargins(r, control->Margins());
    TRect f;
    control->GetFocusRect(r, f);
    if (glyphSide) {
        // The hit area is stretched from the text out to the client edge on the glyph side, so the
        // glyph itself takes clicks. The glyph sits on the right unless the alignment is
        // left-justified.
        if (GetRealAlignment(control) != taLeftJustify) f.Right = r.Right;
        else f.Left = r.Left;
    }
    // Inside the area the answer is false, which keeps the inherited hit code.
    if (p.X >= f.Left && p.X < f.Right && p.Y >= f.Top && p.Y < f.Bottom) return false;
    message.Result = HTTRANSPARENT;
    return true;
}

bool ClickableDialogChar(TTBKTextObject* control, TMessage& message) {
    // A matching accelerator on a control that cannot take the focus is passed on. Result 1 tells
    // the sender that the key was used.
    if (!IsAccel(static_cast<wchar_t>(message.WParam), control->Caption()) || !control->CanFocus()) return false;
    control->Click();
    message.Result = 1;
    return true;
}

bool ClickableDialogKey(TTBKTextObject* control, TMessage& message) {
    if (message.WParam != VK_RETURN || !control->Focused()) return false;
    // GetKeyState is negative while a key is held. Enter together with any modifier is therefore
    // left to the inherited handling.
    if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    control->Click();
    message.Result = 1;
    return true;
}

void PaintPanelGlyph(TTBKTextObject* control, TCanvas* canvas, int kind, int state) {
    TRect r = control->ClientRect();
    ApplyMargins(r, control->Margins());
    const TRect glyph = GlyphRect(r, GetRealAlignment(control) != taLeftJustify);
    canvas->Brush()->SetColor(clBtnShadow);
    // Without a current theme no glyph is painted. The brush colour is set either way.
    if (CurrentTheme) CurrentTheme->PaintGlyph(canvas, glyph, kind, state);
}

MQ_DEFINE_CLASS(TTBKClickableTextObject)

TTBKClickableTextObject::TTBKClickableTextObject(TComponent* owner) : TTBKTextObject(owner) {
    FFocusOnClick = true;
    FSpaceAsClick = true;
}

void TTBKClickableTextObject::DoMouseEnter() {
    TTBKTextObject::DoMouseEnter();
    // The repaint lets Paint pick up the hot flag from FMouseInControl as the mouse enters or
    // leaves.
    Invalidate();
}

void TTBKClickableTextObject::DoMouseLeave() {
    TTBKTextObject::DoMouseLeave();
    Invalidate();
}

void TTBKClickableTextObject::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCHITTEST:
            // Each helper that answers the message returns here, so the base Dispatch never sees
            // it.
            if (ClickableHitTest(this, message, FGlyphSideHits)) return;
            break;
        case CM_DIALOGCHAR:
            if (ClickableDialogChar(this, message)) return;
            break;
        case CM_DIALOGKEY:
            if (FEnterClicks && ClickableDialogKey(this, message)) return;
            break;
        default:
            break;
    }
    TTBKTextObject::Dispatch(message);
}

MQ_DEFINE_CLASS(TTBKGlyphTextObject)

TTBKGlyphTextObject::TTBKGlyphTextObject(TComponent* owner, int glyphKind)
    : TTBKClickableTextObject(owner), FGlyphKind(glyphKind) {
    // Glyph controls take the mouse across the whole glyph side, not just over the text.
    FGlyphSideHits = true;
}

void TTBKGlyphTextObject::Click() {
    // The state changes before the repaint and before the inherited Click runs, so the inherited
    // Click sees the new state.
    ChangeStateByClick();
    Invalidate();
    TTBKClickableTextObject::Click();
}

void TTBKGlyphTextObject::GetTextMargins(TRect& margins) {
    // There are 2 pixels on every side, and the glyph side also gets 13 for the glyph plus 6 for
    // the gap. That side's margin is 2 + 13 + 6 = 21.
    margins = Rect(2, 2, 2, 2);
    if (GetRealAlignment(this) != taLeftJustify) margins.Right += kPanelGlyphSize + 6;
    else margins.Left += kPanelGlyphSize + 6;
}

void TTBKGlyphTextObject::DoAdjustHeight(TCanvas* canvas, int& newHeight) {
    TTBKClickableTextObject::DoAdjustHeight(canvas, newHeight);
    // The height is kept at 17 or more (13 + 4), so the glyph is never clipped.
    if (newHeight < kPanelGlyphSize + 4) newHeight = kPanelGlyphSize + 4;
}

void TTBKGlyphTextObject::GetFocusRect(const TRect& rect, TRect& focusRect) {
    TRect margins;
    GetTextMargins(margins);
    // Right-justified text is measured with DT_RIGHT, so the focus rectangle follows the text to
    // the right edge.
    focusRect = GlyphFocusRect(this, rect, margins, Alignment() == taRightJustify ? DT_RIGHT : 0);
}

void TTBKGlyphTextObject::Paint() {
    // The text is painted first and the glyph is drawn after it.
    TTBKClickableTextObject::Paint();
    const TCheckBoxState state = GlyphState();
    PaintPanelGlyph(this, Canvas(), FGlyphKind,
                    GlyphStateFlags(Enabled(), state == cbChecked, state == cbGrayed, FMouseInControl, FPushed,
                                    Focused()));
}

void TTBKGlyphTextObject::Dispatch(TMessage& message) {
    // A reflected BN_CLICKED changes the state directly. It skips Click, so neither the repaint
    // nor the inherited Click in Click runs here.
    if (message.Msg == CN_BASE + WM_COMMAND && HIWORD(message.WParam) == BN_CLICKED) {
        ChangeStateByClick();
        return;
    }
    TTBKClickableTextObject::Dispatch(message);
}
