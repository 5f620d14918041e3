/*
 * Keeps a radio button's checked state. SetChecked runs the DoSetChecked hook, stores the value,
 * makes the checked button the tab stop, unchecks the buttons with the same parent and GroupIndex,
 * repaints and raises OnChange. TTBKRadioButton's class record publishes its properties with their
 * defaults for the form reader.
 */
#include "tbk/TBKDkPanelsRadioButton.h"

MQ_DEFINE_CLASS(TTBKCustomRadioButton)

TTBKCustomRadioButton::TTBKCustomRadioButton(TComponent* owner) : TTBKGlyphTextObject(owner, GLYPH_RADIOBUTTON) {
    FEnterClicks = false;
}

void TTBKCustomRadioButton::DoChange() {
    if (OnChange) OnChange(this);
}

// The default hook accepts every value unchanged.
bool TTBKCustomRadioButton::DoSetChecked(bool&) { return true; }

void TTBKCustomRadioButton::SetChecked(bool value) {
    // An unchanged value returns before the hook runs, so no event fires. The hook may rewrite
    // value through its reference before it is stored, and a false result leaves state and event
    // untouched.
    if (value == FChecked || !DoSetChecked(value)) return;
    FChecked = value;
    SetTabStop(value);
    // Siblings are turned off only after FChecked is set. Their own SetChecked(false) never
    // reaches TurnSiblingsOff, so the calls do not recurse.
    if (value) TurnSiblingsOff();
    Invalidate();
    DoChange();
}

void TTBKCustomRadioButton::SetGroupIndex(int value) {
    // The index is stored first because TurnSiblingsOff compares against it. Moving a checked
    // button into a group unchecks that group's checked button.
    FGroupIndex = value;
    if (FChecked) TurnSiblingsOff();
}

void TTBKCustomRadioButton::TurnSiblingsOff() {
    TWinControl* parent = Parent();
    if (!parent) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TTBKCustomRadioButton*>(parent->Controls(i));
        // Siblings that are already unchecked return early in SetChecked. The one that was checked
        // loses its tab stop and raises its own OnChange.
        if (sibling && sibling != this && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
    }
}

const TMetaClass& TTBKRadioButton::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKRadioButton>("TTBKRadioButton")
        .Prop("Alignment", &TTBKRadioButton::Alignment, &TTBKRadioButton::SetAlignment, taLeftJustify)
        .Prop("AutoSize", &TTBKRadioButton::AutoSize, &TTBKRadioButton::SetAutoSize, true)
        .Prop("Checked", &TTBKRadioButton::Checked, &TTBKRadioButton::SetChecked, false)
        .Prop("Color", &TTBKRadioButton::Color, &TTBKRadioButton::SetColor, clBtnFace)
        .Nested("Margins", &TTBKRadioButton::Margins)
        .Prop("PaintOptions", &TTBKRadioButton::PaintOptions, &TTBKRadioButton::SetPaintOptions,
              TControlPaintOptions{cpoDoubleBuffered})
        .Prop("ParentColor", &TTBKRadioButton::ParentColor, &TTBKRadioButton::SetParentColor, true)
        .Prop("Wrapping", &TTBKRadioButton::Wrapping, &TTBKRadioButton::SetWrapping, twNone)
        .Event("OnChange", static_cast<TNotifyEvent TTBKRadioButton::*>(&TTBKRadioButton::OnChange));
    return info;
}
