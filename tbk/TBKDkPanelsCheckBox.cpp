#include "tbk/TBKDkPanelsCheckBox.h"

#include "tbk/TBKDkPanelsClickable.h"

MQ_DEFINE_CLASS(TTBKCustomCheckBox)

TTBKCustomCheckBox::TTBKCustomCheckBox(TComponent* owner) : TTBKTextObject(owner) {
    FFocusOnClick = true;
    FSpaceAsClick = true;
}

void TTBKCustomCheckBox::DoChange() {
    if (OnChange) OnChange(this);
}

bool TTBKCustomCheckBox::DoSetState(TCheckBoxState&) { return true; }

void TTBKCustomCheckBox::SetState(TCheckBoxState value) {
    if (value == FState || !DoSetState(value)) return;
    FState = value;
    Invalidate();
    DoChange();
}

void TTBKCustomCheckBox::Toggle() {
    switch (FState) {
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TTBKCustomCheckBox::Click() {
    Toggle();
    Invalidate();
    TTBKTextObject::Click();
}

void TTBKCustomCheckBox::DoMouseEnter() {
    TTBKTextObject::DoMouseEnter();
    Invalidate();
}

void TTBKCustomCheckBox::DoMouseLeave() {
    TTBKTextObject::DoMouseLeave();
    Invalidate();
}

void TTBKCustomCheckBox::GetTextMargins(TRect& margins) {
    margins = Rect(2, 2, 2, 2);
    if (GetRealAlignment(this) != taLeftJustify) margins.Right += kPanelGlyphSize + 6;
    else margins.Left += kPanelGlyphSize + 6;
}

void TTBKCustomCheckBox::DoAdjustHeight(TCanvas* canvas, int& newHeight) {
    TTBKTextObject::DoAdjustHeight(canvas, newHeight);
    if (newHeight < kPanelGlyphSize + 4) newHeight = kPanelGlyphSize + 4;
}

void TTBKCustomCheckBox::GetFocusRect(const TRect& rect, TRect& focusRect) {
    TRect margins;
    GetTextMargins(margins);
    focusRect = GlyphFocusRect(this, rect, margins, Alignment() == taRightJustify ? DT_RIGHT : 0);
}

void TTBKCustomCheckBox::Paint() {
    TTBKTextObject::Paint();
    PaintPanelGlyph(this, Canvas(), GLYPH_CHECKBOX,
                    GlyphStateFlags(Enabled(), FState == cbChecked, FState == cbGrayed, FMouseInControl, FPushed,
                                    Focused()));
}

void TTBKCustomCheckBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCHITTEST:
            if (ClickableHitTest(this, message, true)) return;
            break;
        case CM_DIALOGCHAR:
            if (ClickableDialogChar(this, message)) return;
            break;
        case CM_DIALOGKEY:
            if (ClickableDialogKey(this, message)) return;
            break;
        case CN_BASE + WM_COMMAND:
            if (HIWORD(message.WParam) == BN_CLICKED) {
                Toggle();
                return;
            }
            break;
        default:
            break;
    }
    TTBKTextObject::Dispatch(message);
}

const TMetaClass& TTBKCheckBox::StaticClass() {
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
