#pragma once
// What the clickable text objects (link, check box, radio button) share: they are clickable only over
// their text (and glyph or image) and let the mouse fall through to the window beneath elsewhere; the check
// box and the radio button paint a 13-pixel glyph through the current theme.

#include "forms/StdCtrls.h"
#include "tbk/TBKDkPanels.h"

// Side length of the check box and radio button glyph.
constexpr int kPanelGlyphSize = 13;

// Glyph kinds and state flags handed to the theme's PaintGlyph.
constexpr int GLYPH_CHECKBOX = 1, GLYPH_RADIOBUTTON = 2;
constexpr int GSF_CHECKED = 1, GSF_GRAYED = 2, GSF_DISABLED = 4, GSF_HOT = 8, GSF_PUSHED = 0x10, GSF_FOCUSED = 0x20;

// The layer is left-to-right only, so the real alignment is the control's own.
TAlignment GetRealAlignment(TTBKTextObject* textObject);

// DrawText flags that measure the focus rectangle, by wrapping.
unsigned FocusMeasureFlags(TTextWrapping wrapping);

// The glyph state: disabled alone, or the OR of checked, grayed, hot, pushed (while hot) and focused.
int GlyphStateFlags(bool enabled, bool checked, bool grayed, bool hot, bool pushed, bool focused);

// The glyph's place in `rect` (the client rectangle less margins): at its right edge when `right`, else at
// its left edge; centred vertically.
TRect GlyphRect(const TRect& rect, bool right);

// The focus rectangle of a glyph control: its text measured inside `rect` less the text margins, two pixels
// wider on each side, as tall as `rect`.
TRect GlyphFocusRect(TTBKTextObject* control, const TRect& rect, const TRect& textMargins, unsigned extraFlags);

// Answers WM_NCHITTEST for a clickable text object at run time: HTTRANSPARENT outside the focus rectangle
// (widened to the glyph side when `glyphSide`), so that a click there reaches the window beneath. Returns
// false when the inherited answer should stand.
bool ClickableHitTest(TTBKTextObject* control, TMessage& message, bool glyphSide);

// Alt+letter (CM_DIALOGCHAR): clicks the control when the character is its caption's accelerator and it can
// take the focus. Returns true when it did.
bool ClickableDialogChar(TTBKTextObject* control, TMessage& message);
// Enter (CM_DIALOGKEY) on the focused control without Shift, Ctrl or Alt clicks it.
bool ClickableDialogKey(TTBKTextObject* control, TMessage& message);

// Paints the check box or radio button glyph through the current theme.
void PaintPanelGlyph(TTBKTextObject* control, TCanvas* canvas, int kind, int state);

// The base of the link, check box and radio button: focus on a click, the space bar and the accelerator
// click it, it repaints as the mouse comes and goes, its text is laid out left-justified, and it lets the
// mouse through outside its text (and glyph).
class TTBKClickableTextObject : public TTBKTextObject {
    MQ_CLASS(TTBKClickableTextObject, TTBKTextObject)
public:
    explicit TTBKClickableTextObject(TComponent* owner);
    void Dispatch(TMessage& message) override;

    void DoMouseEnter() override;
    void DoMouseLeave() override;
    TAlignment GetTextAlignment() override { return taLeftJustify; }

protected:
    bool FGlyphSideHits = false;  // the whole glyph side of the client area takes the mouse
    bool FEnterClicks = true;     // Enter on the focused control clicks it
};

// The check box and radio button: a 13-pixel glyph painted by the current theme beside the text, on the side
// the alignment names; a click (or BN_CLICKED) changes the state as the descendant says.
class TTBKGlyphTextObject : public TTBKClickableTextObject {
    MQ_CLASS(TTBKGlyphTextObject, TTBKClickableTextObject)
public:
    TTBKGlyphTextObject(TComponent* owner, int glyphKind);
    void Dispatch(TMessage& message) override;

    void Click() override;
    void DoAdjustHeight(TCanvas* canvas, int& newHeight) override;
    void GetFocusRect(const TRect& rect, TRect& focusRect) override;
    void GetTextMargins(TRect& margins) override;

protected:
    void Paint() override;
    // The state the glyph shows.
    virtual TCheckBoxState GlyphState() const = 0;
    // What a click does to the state.
    virtual void ChangeStateByClick() = 0;

private:
    int FGlyphKind;
};
