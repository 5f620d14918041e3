/*
 * Implements the check box's state cycle on top of the glyph text object. A click reaches Toggle
 * through ChangeStateByClick, and Toggle picks the next state. SetState lets DoSetState refuse or
 * alter that state, then stores it, repaints and fires OnChange. TTBKCheckBox registers its
 * streamed properties and their defaults.
 */
#include "tbk/TBKDkPanelsCheckBox.h"

MQ_DEFINE_CLASS(TTBKCustomCheckBox)

TTBKCustomCheckBox::TTBKCustomCheckBox(TComponent* owner) : TTBKGlyphTextObject(owner, GLYPH_CHECKBOX) {}

void TTBKCustomCheckBox::DoChange() {
    if (OnChange) OnChange(this);
}

// The default accepts every state unchanged. A descendant that returns false leaves FState, the
// glyph and OnChange untouched.
bool TTBKCustomCheckBox::DoSetState(TCheckBoxState&) { return true; }

void TTBKCustomCheckBox::SetState(TCheckBoxState value) {
    // An equal value returns before the hook is asked, so setting the current state fires no
    // OnChange. The hook receives value by reference and may replace it before it is stored.
    if (value == FState || !DoSetState(value)) return;
    FState = value;
    Invalidate();
    DoChange();
}

void TTBKCustomCheckBox::Toggle() {
    // Unchecked goes to grayed when AllowGrayed is set, else to checked. With AllowGrayed the
    // cycle is unchecked, grayed, checked, unchecked.
    switch (FState) {
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

const TMetaClass& TTBKCheckBox::StaticClass() {
    // Checked is streamed as not stored because it only mirrors State, which is stored with the
    // default cbUnchecked.
    static const TMetaClass info = TClassDef<TTBKCheckBox>("TTBKCheckBox")
        .Prop("Alignment", &TTBKCheckBox::Alignment, &TTBKCheckBox::SetAlignment, taLeftJustify)
        .Prop("AllowGrayed", &TTBKCheckBox::AllowGrayed, &TTBKCheckBox::SetAllowGrayed, false)
        .Prop("AutoSize", &TTBKCheckBox::AutoSize, &TTBKCheckBox::SetAutoSize, true)
        .Prop("Checked", &TTBKCheckBox::Checked, &TTBKCheckBox::SetChecked, false).Stored(false)
        .Prop("Color", &TTBKCheckBox::Color, &TTBKCheckBox::SetColor, clBtnFace)
        .Nested("Margins", &TTBKCheckBox::Margins)
        .Prop("PaintOptions", &TTBKCheckBox::PaintOptions, &TTBKCheckBox::SetPaintOptions,
              TControlPaintOptions{cpoDoubleBuffered})
        .Prop("ParentColor", &TTBKCheckBox::ParentColor, &TTBKCheckBox::SetParentColor, true)
        .Prop("State", &TTBKCheckBox::State, &TTBKCheckBox::SetState, cbUnchecked)
        .Prop("Wrapping", &TTBKCheckBox::Wrapping, &TTBKCheckBox::SetWrapping, twNone)
        .Event("OnChange", static_cast<TNotifyEvent TTBKCheckBox::*>(&TTBKCheckBox::OnChange));
    return info;
}
