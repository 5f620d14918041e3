/*
 * Implements two buttons. TBitBtn wraps the native push button: its kind indexes a table of preset
 * captions and modal results, and its glyph bitmap is handed to the window with BM_SETIMAGE
 * whenever the bitmap changes or the window is created. TSpeedButton has no window and paints
 * itself. Mouse down, move and up keep a pressed look that follows the cursor, and only a release
 * inside the button changes Down. Buttons with a nonzero GroupIndex act as radio buttons among
 * same-parent siblings. Paint draws the edge, glyph and caption from the pressed, down, hot and
 * flat flags.
 */
#include "forms/Buttons.h"

#include "forms/Forms.h"

// ======================================================================================== TBitBtn

const TMetaClass& TBitBtn::StaticClass() {
    // The value after each setter matches the field's initial value in the class: bkCustom,
    // blGlyphLeft and 1.
    static const TMetaClass info = TClassDef<TBitBtn>("TBitBtn")
        .Nested("Glyph", &TBitBtn::Glyph)
        .Prop("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom)
        .Prop("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, blGlyphLeft)
        .Prop("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1);
    return info;
}

namespace {
struct TKindInfo {
    const char* Caption;
    int ModalResult;
};
// Indexed directly by TBitBtnKind, so the entries must follow the enum's declaration order: 11
// kinds, 11 entries. bkCustom sits at index 0 with an empty caption.
constexpr TKindInfo kKinds[] = {
    {"", mrNone}, {"OK", mrOk}, {"Cancel", mrCancel}, {"&Help", mrNone}, {"&Yes", mrYes}, {"&No", mrNo},
    {"&Close", mrNone}, {"Abort", mrAbort}, {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
};
}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(MakeOwned<TBitmap>()) {
    // Routes every later change of the bitmap to GlyphChanged, so the native button gets the new
    // image.
    FGlyph->OnChange = TNotifyEvent(this, &TBitBtn::GlyphChanged);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    if (kind == FKind) return;
    // Captured before FKind changes, so that a caption still equal to the previous kind's preset
    // counts as unedited. For example, going from bkOK (caption "OK") to bkCancel gives "Cancel",
    // while an edited caption such as "Proceed" is kept.
    const std::string oldCaption = kKinds[FKind].Caption;
    FKind = kind;
    // Switching to bkCustom changes nothing else: the modal result, caption and Cancel/Default
    // flags stay as the previous kind left them.
    if (kind == bkCustom) return;
    SetModalResult(kKinds[kind].ModalResult);
    // These flags are only ever turned on here. A later change to another kind does not clear
    // them.
    if (kind == bkCancel) SetCancel(true);
    if (kind == bkOK || kind == bkYes) SetDefault(true);
    if (Caption().empty() || Caption() == oldCaption) SetCaption(kKinds[kind].Caption);
}

void TBitBtn::Click() {
    // A Close button closes its form.
    if (FKind == bkClose)
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            // After closing, only the TControl click handling runs; TButton::Click is skipped.
            TControl::Click();
            return;
        }
    TButton::Click();
}

void TBitBtn::CreateWnd() {
    TButton::CreateWnd();
    // A newly created window carries no image, so the glyph is pushed again after each window
    // creation.
    GlyphChanged(this);
}

void TBitBtn::GlyphChanged(TObject*) {
    // Without a window there is nothing to send to, and an empty bitmap leaves the button's
    // current image alone.
    if (!HandleAllocated() || FGlyph->Empty()) return;
    FGlyph->ReleaseCanvasHandle();
    SendMessageW(Handle(), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(FGlyph->Handle()));
}

// ======================================================================================== TSpeedButton

const TMetaClass& TSpeedButton::StaticClass() {
    static const TMetaClass info = TClassDef<TSpeedButton>("TSpeedButton")
        .Prop("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false)
        .Prop("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false)
        .Prop("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false)
        .Nested("Glyph", &TSpeedButton::Glyph)
        .Prop("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0)
        .Prop("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout, blGlyphLeft)
        .Prop("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1);
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(MakeOwned<TBitmap>()) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FGlyph->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
    // Default size is 23 by 22 pixels.
    SetBounds(0, 0, 23, 22);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TSpeedButton::SetDown(bool v) {
    // A button outside any group (index 0) can never stay down, so any request is turned into
    // "up".
    if (FGroupIndex == 0) v = false;
    if (v == FDown) return;
    FDown = v;
    // Pressing one button releases every other TSpeedButton under the same parent with the same
    // group index. Those calls pass false, so they do not recurse further.
    if (v && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); other && other != this && other->FGroupIndex == FGroupIndex)
                other->SetDown(false);
    Invalidate();
}

void TSpeedButton::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && Enabled()) {
        // Only the pressed look changes here; Down itself changes on release in DoMouseUp.
        FPressed = true;
        Invalidate();
    }
    TGraphicControl::DoMouseDown(button, shift, x, y);
}

void TSpeedButton::DoMouseMove(TShiftState shift, int x, int y) {
    // While the left button is held, the pressed look follows whether the cursor is inside the
    // button. Dragging out raises it, and a release outside then leaves Down unchanged.
    if (FControlState.Contains(csLButtonDown)) {
        const bool inside = ClientRect().Contains(TPoint{x, y});
        if (inside != FPressed) {
            FPressed = inside;
            Invalidate();
        }
    }
    TGraphicControl::DoMouseMove(shift, x, y);
}

void TSpeedButton::DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FPressed) {
        FPressed = false;
        // A button that is up goes down. A down button goes up only when AllowAllUp is set;
        // otherwise it stays down, as a radio button does.
        if (FGroupIndex != 0) SetDown(!FDown || !FAllowAllUp ? true : false);
        Invalidate();
    }
    TGraphicControl::DoMouseUp(button, shift, x, y);
}

void TSpeedButton::Dispatch(TMessage& message) {
    if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
        FHot = message.Msg == CM_MOUSEENTER;
        // Only a flat button's look depends on hover, because a non-flat button always draws its
        // edge.
        if (FFlat) Invalidate();
    }
    TGraphicControl::Dispatch(message);
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    RECT r{0, 0, Width(), Height()};
    canvas->FillRect(FromRECT(r));
    const bool sunken = FPressed || FDown;
    // Flat buttons show an edge only while hot or sunken.
    if (!FFlat || FHot || sunken) DrawEdge(canvas->Handle(), &r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    // A sunken button shifts its glyph and text one pixel right and down.
    const int offset = sunken ? 1 : 0;
    int glyphWidth = 0;
    if (!FGlyph->Empty()) {
        // The bitmap is a strip of equal images side by side: a 64-wide bitmap with NumGlyphs 4
        // gives 16-pixel images.
        glyphWidth = FGlyph->Width() / FNumGlyphs;
        const int gh = FGlyph->Height();
        const int textWidth = Caption().empty() ? 0 : canvas->TextWidth(Caption()) + 4;
        // Centres glyph plus caption as one block. With Width 23, a 16-wide glyph and no caption,
        // x = (23 - 16 - 0) / 2 = 3.
        const int x = (Width() - glyphWidth - textWidth) / 2 + offset;
        const int y = (Height() - gh) / 2 + offset;
        // The glyph's second image, when there is one, is its disabled look.
        const int index = !Enabled() && FNumGlyphs > 1 ? 1 : 0;
        // Pixels of the glyph's transparent colour are not copied, so the face colour shows
        // through them.
        TransparentBlt(canvas->Handle(), x, y, glyphWidth, gh, FGlyph->Canvas()->Handle(), index * glyphWidth, 0, glyphWidth,
                       gh, ColorToRGB(FGlyph->TransparentColor()));
        // Adds a 4-pixel gap, so the caption's rectangle starts after the glyph.
        glyphWidth += 4;
    }
    if (!Caption().empty()) {
        canvas->Brush()->SetStyle(bsClear);
        if (!Enabled()) canvas->Font()->SetColor(clGrayText);
        TRect text = Rect(glyphWidth + offset, offset, Width() + offset, Height() + offset);
        canvas->DrawText(Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
