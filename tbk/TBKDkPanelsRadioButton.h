#pragma once
// A themed radio button: checking it unchecks the other radio buttons of the same parent and GroupIndex;
// the checked button is the group's tab stop. Clickable only over glyph and text.

#include "tbk/TBKDkPanels.h"

class TTBKCustomRadioButton : public TTBKTextObject {
    MQ_CLASS(TTBKCustomRadioButton, TTBKTextObject)
public:
    explicit TTBKCustomRadioButton(TComponent* owner);
    void Dispatch(TMessage& message) override;

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    TNotifyEvent OnChange;

    virtual void DoChange();
    // A descendant may refuse the new value (false) or change it.
    virtual bool DoSetChecked(bool& newChecked);
    void TurnSiblingsOff();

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
    bool FChecked = false;
    int FGroupIndex = 0;
};

class TTBKRadioButton : public TTBKCustomRadioButton {
    MQ_CLASS(TTBKRadioButton, TTBKCustomRadioButton)
public:
    using TTBKCustomRadioButton::TTBKCustomRadioButton;
};
