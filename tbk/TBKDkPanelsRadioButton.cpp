#include "tbk/TBKDkPanelsRadioButton.h"

#include "tbk/TBKDkPanelsClickable.h"

MQ_DEFINE_CLASS(TTBKCustomRadioButton)

TTBKCustomRadioButton::TTBKCustomRadioButton(TComponent* owner) : TTBKTextObject(owner) {
    FFocusOnClick = true;
    FSpaceAsClick = true;
}

void TTBKCustomRadioButton::DoChange() {
    if (OnChange) OnChange(this);
}

bool TTBKCustomRadioButton::DoSetChecked(bool&) { return true; }

void TTBKCustomRadioButton::SetChecked(bool value) {
    if (value == FChecked || !DoSetChecked(value)) return;
    FChecked = value;
    SetTabStop(value);
    if (value) TurnSiblingsOff();
    Invalidate();
    DoChange();
}

void TTBKCustomRadioButton::SetGroupIndex(int value) {
    FGroupIndex = value;
    if (FChecked) TurnSiblingsOff();
}

void TTBKCustomRadioButton::TurnSiblingsOff() {
    TWinControl* parent = Parent();
    if (!parent) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TTBKCustomRadioButton*>(parent->Controls(i));
        if (sibling && sibling != this && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
    }
}

void TTBKCustomRadioButton::Click() {
    if (!FChecked) SetChecked(true);
    Invalidate();
    TTBKTextObject::Click();
}

void TTBKCustomRadioButton::DoMouseEnter() {
    TTBKTextObject::DoMouseEnter();
    Invalidate();
}

void TTBKCustomRadioButton::DoMouseLeave() {
    TTBKTextObject::DoMouseLeave();
    Invalidate();
}

void TTBKCustomRadioButton::GetTextMargins(TRect& margins) {
    margins = Rect(2, 2, 2, 2);
    if (GetRealAlignment(this) != taLeftJustify) margins.Right += kPanelGlyphSize + 6;
    else margins.Left += kPanelGlyphSize + 6;
}

void TTBKCustomRadioButton::DoAdjustHeight(TCanvas* canvas, int& newHeight) {
    TTBKTextObject::DoAdjustHeight(canvas, newHeight);
    if (newHeight < kPanelGlyphSize + 4) newHeight = kPanelGlyphSize + 4;
}

void TTBKCustomRadioButton::GetFocusRect(const TRect& rect, TRect& focusRect) {
    TRect margins;
    GetTextMargins(margins);
    focusRect = GlyphFocusRect(this, rect, margins, Alignment() == taRightJustify ? DT_RIGHT : 0);
}

void TTBKCustomRadioButton::Paint() {
    TTBKTextObject::Paint();
    PaintPanelGlyph(this, Canvas(), GLYPH_RADIOBUTTON,
                    GlyphStateFlags(Enabled(), FChecked, false, FMouseInControl, FPushed, Focused()));
}

void TTBKCustomRadioButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCHITTEST:
            if (ClickableHitTest(this, message, true)) return;
            break;
        case CM_DIALOGCHAR:
            if (ClickableDialogChar(this, message)) return;
            break;
        case CN_BASE + WM_COMMAND:
            // BN_CLICKED checks the button as a click does: toggling would uncheck the group's checked one.
            if (HIWORD(message.WParam) == BN_CLICKED) {
                if (!FChecked) SetChecked(true);
                return;
            }
            break;
        default:
            break;
    }
    TTBKTextObject::Dispatch(message);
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
