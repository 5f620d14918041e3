#pragma once
// A themed check box: a 13-pixel glyph painted by the current theme beside its text; clicks, the space bar,
// Enter and its accelerator toggle it (through grayed when AllowGrayed); clickable only over glyph and text.

#include "tbk/TBKDkPanelsClickable.h"

class TTBKCustomCheckBox : public TTBKGlyphTextObject {
    MQ_CLASS(TTBKCustomCheckBox, TTBKGlyphTextObject)
public:
    explicit TTBKCustomCheckBox(TComponent* owner);

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TNotifyEvent OnChange;

    virtual void DoChange();
    // A descendant may refuse the new state (false) or change it.
    virtual bool DoSetState(TCheckBoxState& newState);
    virtual void Toggle();

protected:
    TCheckBoxState GlyphState() const override { return FState; }
    void ChangeStateByClick() override { Toggle(); }

private:
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TTBKCheckBox : public TTBKCustomCheckBox {
    MQ_CLASS(TTBKCheckBox, TTBKCustomCheckBox)
public:
    using TTBKCustomCheckBox::TTBKCustomCheckBox;
};
