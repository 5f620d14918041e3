#pragma once
// The spin edit item: a numeric edit item with up and down buttons that repeat while held, a value range, an
// increment with optional snapping, integer, fixed-point or hexadecimal display, and unit texts before and
// after the number. The text is the only storage of the value: the value is read back from it each time.

#include <cstdint>
#include <string>

#include "forms/ExtCtrls.h"
#include "tbk/TBKExtItems.h"

MQ_ENUM(TSEValueType, evtInteger, evtFloat, evtHex)
MQ_ENUM(TSEBtnState, ebsNone, ebsUp, ebsDown)
using TDecimal = std::uint8_t;

// The unit texts found around a number read from the text; the handler may change the number or refuse it.
using TSEConvertEvent =
    TEvent<void(TObject* Sender, const std::string& APrefix, const std::string& APostfix, double& AValue,
                bool& CanConvert)>;
// One step up (+1) or down (-1); the handler may change where it lands.
using TSEStepEvent = TEvent<void(TObject* Sender, int Step, double OldValue, double& NewValue)>;
// Reads the whole text itself when it sets CanConvert.
using TSETextToValueEvent = TEvent<void(TObject* Sender, const std::string& AText, double& AValue, bool& CanConvert)>;
using TSEChangeEvent = TEvent<void(TObject* Sender, double AValue)>;
// May replace the text written for a value.
using TSEValueToTextEvent = TEvent<void(TObject* Sender, double AValue, std::string& Text)>;

class TTBKCustomSpinEditItem : public TTBKEditItem {
    MQ_CLASS(TTBKCustomSpinEditItem, TTBKEditItem)
public:
    explicit TTBKCustomSpinEditItem(TComponent* owner);

    TSEValueType ValueType() const { return FValueType; }
    // Keeps the value; integer and hexadecimal kinds round the increment to a whole step of at least 1.
    void SetValueType(TSEValueType value);
    TDecimal Decimal() const { return FDecimal; }
    void SetDecimal(TDecimal value);
    double Increment() const { return FIncrement; }
    // Raises "Increment should be a positive value" for 0 or less.
    void SetIncrement(double value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    const std::string& Prefix() const { return FPrefix; }
    // Raises "Invalid prefix" for a text with blanks, control characters or number characters.
    void SetPrefix(const std::string& value);
    const std::string& Postfix() const { return FPostfix; }
    // Raises "Invalid postfix" as the prefix does.
    void SetPostfix(const std::string& value);
    bool SpaceAfterPrefix() const { return FSpaceAfterPrefix; }
    void SetSpaceAfterPrefix(bool value);
    bool SpaceBeforePostfix() const { return FSpaceBeforePostfix; }
    void SetSpaceBeforePostfix(bool value);
    bool Snap() const { return FSnap; }
    void SetSnap(bool value) { FSnap = value; }

    // The value the text stands for; the last good value while the text does not read.
    double Value() const;
    // Writes the value's text (range-checked) and keeps the value, unchecked, as the last good one. An
    // infinity or NaN is refused: text and value stay as they are.
    void SetValue(double value);
    int AsInteger() const;
    void SetAsInteger(int value) { SetValue(value); }

    // True when the text reads as a finite number of the item's kind (OnTextToValue first). The item's own
    // unit texts are read as whole words, so that every text it writes reads back as the value it shows.
    bool ParseValue(const std::string& text, double& value) const;
    // The text of a value: range-checked, formatted, between the unit texts, then OnValueToText.
    std::string GetAsText(double value) const;
    void ClickUp() { StepBy(+1); }
    void ClickDown() { StepBy(-1); }

    void DoChange(TEdit* edit, const std::string& text) override;

    virtual bool DoConvert(const std::string& prefix, const std::string& postfix, double& value) const;
    virtual void DoStep(int step, double oldValue, double& newValue);
    virtual bool DoTextToValue(const std::string& text, double& value) const;
    virtual void DoValueChange(double value);
    virtual void DoValueToText(double value, std::string& text) const;

    TSEConvertEvent OnConvert;
    TSEStepEvent OnStep;
    TSETextToValueEvent OnTextToValue;
    TSEChangeEvent OnValueChange;
    TSEValueToTextEvent OnValueToText;

protected:
    TTBItemViewerClass GetEditViewerClass() const override;

private:
    friend class TTBKSpinEditViewer;
    double CheckValue(double value) const;
    void StepBy(int direction);
    // Writes the current value's text again after a change of how it is shown.
    void RewriteText(double value) { SetValue(value); }
    // Stores a setting that changes how the value is shown, keeping the value and writing its text anew.
    template <class T>
    void ChangeShown(T& field, const T& value);

    TSEValueType FValueType = evtInteger;
    TDecimal FDecimal = 2;
    double FIncrement = 1.0;
    double FMaxValue = 0;
    double FMinValue = 0;
    std::string FPrefix;
    std::string FPostfix;
    bool FSpaceAfterPrefix = false;
    bool FSpaceBeforePostfix = false;
    bool FSnap = true;
    double FLastGoodValue = 0;
    // Raised while the item writes its own text, so that the change is not read back as typing.
    bool FSettingText = false;
};

class TTBKSpinEditItem : public TTBKCustomSpinEditItem {
    MQ_CLASS(TTBKSpinEditItem, TTBKCustomSpinEditItem)
public:
    using TTBKCustomSpinEditItem::TTBKCustomSpinEditItem;
};

// The spin edit's viewer: the edit box with a strip of two buttons at its right end. Pressing a button steps
// once at once and, while it is held, again after 400 ms and then every 100 ms. Up and Down in the edit
// control step too.
class TTBKSpinEditViewer : public TTBKEditItemViewer {
    MQ_CLASS(TTBKSpinEditViewer, TTBKEditItemViewer)
public:
    using TTBKEditItemViewer::TTBKEditItemViewer;

    TSEBtnState BtnState() const { return FBtnState; }
    // The repeat timer: made on the first press, freed on release, on a lost capture and with the viewer.
    TTimer* RepeatTimer() const { return FTimer.get(); }

    int GetAccRole() override;
    void GetEditInfo(TTBKEditInfo& editInfo, const TTBKItemInfo& itemInfo) override;
    // The button strip: the menu-check width in a popup, the theme's edit button width + 2 on a toolbar.
    int GetIndentAfter() override;
    bool HandleEditMessage(TMessage& message) override;
    // The box part: everything left of the button strip.
    bool IsPtInButtonPart(int x, int y) override;
    void LosingCapture() override;
    void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;

protected:
    TTBKCustomSpinEditItem* SpinItem() const;

private:
    void StepPressed();
    void InvalidateButtons();
    void TimerTick(TObject* sender);

    TSEBtnState FBtnState = ebsNone;
    TOwned<TTimer> FTimer;
};

// Lets form files name the spin edit item.
void TBKExtItemsSpinRegisterClasses();
