#pragma once
// A themed check box: a 13-pixel glyph painted by the current theme beside its text; clicks, the space bar,
// Enter and its accelerator toggle it (through grayed when AllowGrayed); clickable only over glyph and text.

#include "forms/StdCtrls.h"
#include "tbk/TBKDkPanels.h"

class TTBKCustomCheckBox : public TTBKTextObject {
    MQ_CLASS(TTBKCustomCheckBox, TTBKTextObject)
public:
    explicit TTBKCustomCheckBox(TComponent* owner);
    void Dispatch(TMessage& message) override;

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

    void Click() override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void DoAdjustHeight(TCanvas* canvas, int& newHeight) override;
    void GetFocusRect(const TRect& rect, TRect& focusRect) override;
    TAlignment GetTextAlignment() override { return taLeftJustify; }
    void GetTextMargins(TRect& margins) override;

protected:
    void Paint() override;

private:
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TTBKCheckBox : public TTBKCustomCheckBox {
    MQ_CLASS(TTBKCheckBox, TTBKCustomCheckBox)
public:
    using TTBKCustomCheckBox::TTBKCustomCheckBox;
};
