#pragma once
// A themed radio button: checking it unchecks the other radio buttons of the same parent and GroupIndex;
// the checked button is the group's tab stop. Clickable only over glyph and text.

#include "tbk/TBKDkPanelsClickable.h"

class TTBKCustomRadioButton : public TTBKGlyphTextObject {
    MQ_CLASS(TTBKCustomRadioButton, TTBKGlyphTextObject)
public:
    explicit TTBKCustomRadioButton(TComponent* owner);

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    TNotifyEvent OnChange;

    virtual void DoChange();
    // A descendant may refuse the new value (false) or change it.
    virtual bool DoSetChecked(bool& newChecked);
    void TurnSiblingsOff();

protected:
    TCheckBoxState GlyphState() const override { return FChecked ? cbChecked : cbUnchecked; }
    // A click (and BN_CLICKED) checks the button; toggling would uncheck the group's checked one.
    void ChangeStateByClick() override {
        if (!FChecked) SetChecked(true);
    }

private:
    bool FChecked = false;
    int FGroupIndex = 0;
};

class TTBKRadioButton : public TTBKCustomRadioButton {
    MQ_CLASS(TTBKRadioButton, TTBKCustomRadioButton)
public:
    using TTBKCustomRadioButton::TTBKCustomRadioButton;
};
