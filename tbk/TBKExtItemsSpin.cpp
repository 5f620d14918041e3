// The spin edit item and its viewer. The number rules (reading, writing, range, steps) live window-free in
// tbk/core/SpinValue.h.
#include "tbk/TBKExtItemsSpin.h"

#include <climits>
#include <cmath>

#include "rtl/FloatFormat.h"
#include "tbk/core/SpinValue.h"
#include "toolbar/TBItemView.h"

namespace {

// Accessible role of the spin viewer (ROLE_SYSTEM_SPINBUTTON).
constexpr int kRoleSpinButton = 52;
constexpr unsigned kFirstRepeatMs = 400;
constexpr unsigned kRepeatMs = 100;

// The call signature of an event type, for publishing an event field declared in a base class.
template <class E>
struct EventSignature;
template <class Sig>
struct EventSignature<TEvent<Sig>> {
    using Type = Sig;
};
template <class E>
using SignatureOf = typename EventSignature<E>::Type;

tbkcore::SpinValueType CoreType(TSEValueType type) {
    switch (type) {
        case evtFloat: return tbkcore::SpinValueType::Float;
        case evtHex: return tbkcore::SpinValueType::Hex;
        default: return tbkcore::SpinValueType::Integer;
    }
}

}  // namespace

// ---- the item ----

const TMetaClass& TTBKCustomSpinEditItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKCustomSpinEditItem>("TTBKCustomSpinEditItem");
    return info;
}

const TMetaClass& TTBKSpinEditItem::StaticClass() {
    using C = TTBKCustomSpinEditItem;
    static const TMetaClass info = TClassDef<TTBKSpinEditItem>("TTBKSpinEditItem")
        .Prop("Alignment", &TTBKEditItem::Alignment, &TTBKEditItem::SetAlignment, taRightJustify)
        .Prop("ValueType", &C::ValueType, &C::SetValueType, evtInteger)
        .Prop("Decimal", &C::Decimal, &C::SetDecimal, TDecimal{2})
        .Prop("Increment", &C::Increment, &C::SetIncrement, 1.0)
        .Prop("MaxValue", &C::MaxValue, &C::SetMaxValue, 0.0)
        .Prop("MinValue", &C::MinValue, &C::SetMinValue, 0.0)
        .Prop("Prefix", &C::Prefix, &C::SetPrefix, std::string())
        .Prop("Postfix", &C::Postfix, &C::SetPostfix, std::string())
        .Prop("SpaceAfterPrefix", &C::SpaceAfterPrefix, &C::SetSpaceAfterPrefix, false)
        .Prop("SpaceBeforePostfix", &C::SpaceBeforePostfix, &C::SetSpaceBeforePostfix, false)
        .Prop("Snap", &C::Snap, &C::SetSnap, true)
        .Prop("Value", &C::Value, &C::SetValue, 0.0)
        .template Event<SignatureOf<TSEConvertEvent>>("OnConvert", &C::OnConvert)
        .template Event<SignatureOf<TSEStepEvent>>("OnStep", &C::OnStep)
        .template Event<SignatureOf<TSETextToValueEvent>>("OnTextToValue", &C::OnTextToValue)
        .template Event<SignatureOf<TSEChangeEvent>>("OnValueChange", &C::OnValueChange)
        .template Event<SignatureOf<TSEValueToTextEvent>>("OnValueToText", &C::OnValueToText);
    return info;
}

TTBKCustomSpinEditItem::TTBKCustomSpinEditItem(TComponent* owner) : TTBKEditItem(owner) {
    SetAlignment(taRightJustify);
    SetText("0");
}

TTBItemViewerClass TTBKCustomSpinEditItem::GetEditViewerClass() const {
    return TTBItemViewerClass::Of<TTBKSpinEditViewer>();
}

double TTBKCustomSpinEditItem::CheckValue(double value) const {
    return tbkcore::CheckSpinRange(value, FMinValue, FMaxValue);
}

bool TTBKCustomSpinEditItem::ParseValue(const std::string& text, double& value) const {
    value = 0;
    if (DoTextToValue(text, value)) {
        // A handler's infinity or NaN could be neither shown nor stepped: the text is refused as bad.
        if (std::isfinite(value)) return true;
        value = 0;
        return false;
    }
    const tbkcore::SpinUnitConverter convert = [this](const std::string& prefix, const std::string& postfix,
                                                      double& v) { return DoConvert(prefix, postfix, v); };
    // The item's own unit texts, so that the text it writes reads back as its value.
    const std::optional<double> read = tbkcore::ParseSpinText(text, CoreType(FValueType), LocaleDecimalSeparator(),
                                                              convert, tbkcore::SpinUnits{FPrefix, FPostfix});
    if (!read) return false;
    value = *read;
    return true;
}

std::string TTBKCustomSpinEditItem::GetAsText(double value) const {
    tbkcore::SpinTextFormat format;
    format.Type = CoreType(FValueType);
    format.Decimal = FDecimal;
    format.MinValue = FMinValue;
    format.MaxValue = FMaxValue;
    format.Prefix = FPrefix;
    format.Postfix = FPostfix;
    format.SpaceAfterPrefix = FSpaceAfterPrefix;
    format.SpaceBeforePostfix = FSpaceBeforePostfix;
    std::string text = tbkcore::FormatSpinValue(value, format, LocaleDecimalSeparator());
    DoValueToText(CheckValue(value), text);
    return text;
}

double TTBKCustomSpinEditItem::Value() const {
    double value = 0;
    return ParseValue(Text(), value) ? value : FLastGoodValue;
}

void TTBKCustomSpinEditItem::SetValue(double value) {
    // No text stands for an infinity or NaN (it would read back as a bad text): the value set stays.
    if (!std::isfinite(value)) return;
    FSettingText = true;
    try {
        SetText(GetAsText(value));
    } catch (...) {
        FSettingText = false;
        throw;
    }
    FSettingText = false;
    FLastGoodValue = value;
}

int TTBKCustomSpinEditItem::AsInteger() const {
    const std::int64_t rounded = tbkcore::RoundSpinValue(Value());
    if (rounded > INT_MAX) return INT_MAX;
    if (rounded < INT_MIN) return INT_MIN;
    return static_cast<int>(rounded);
}

template <class T>
void TTBKCustomSpinEditItem::ChangeShown(T& field, const T& value) {
    const double current = Value();
    field = value;
    RewriteText(current);
}

void TTBKCustomSpinEditItem::SetValueType(TSEValueType value) {
    if (value == FValueType) return;
    if (value == evtInteger || value == evtHex) FIncrement = tbkcore::WholeIncrement(FIncrement);
    ChangeShown(FValueType, value);
}

void TTBKCustomSpinEditItem::SetDecimal(TDecimal value) { ChangeShown(FDecimal, value); }

void TTBKCustomSpinEditItem::SetIncrement(double value) {
    if (!(value > 0)) throw EPropertyError("Increment should be a positive value");
    FIncrement = value;
}

void TTBKCustomSpinEditItem::SetPrefix(const std::string& value) {
    if (!tbkcore::IsValidUnitText(value)) throw EPropertyError("Invalid prefix");
    ChangeShown(FPrefix, value);
}

void TTBKCustomSpinEditItem::SetPostfix(const std::string& value) {
    if (!tbkcore::IsValidUnitText(value)) throw EPropertyError("Invalid postfix");
    ChangeShown(FPostfix, value);
}

void TTBKCustomSpinEditItem::SetSpaceAfterPrefix(bool value) { ChangeShown(FSpaceAfterPrefix, value); }

void TTBKCustomSpinEditItem::SetSpaceBeforePostfix(bool value) { ChangeShown(FSpaceBeforePostfix, value); }

void TTBKCustomSpinEditItem::StepBy(int direction) {
    const double old = Value();
    double next = tbkcore::SpinStep(old, FIncrement, FSnap, direction);
    DoStep(direction, old, next);
    // A step past the largest double, or a handler's NaN, goes nowhere and changes nothing.
    if (!std::isfinite(next)) return;
    SetValue(next);
    DoValueChange(Value());
}

void TTBKCustomSpinEditItem::DoChange(TEdit* edit, const std::string& text) {
    if (FSettingText) return;
    double typed = 0;
    if (ParseValue(text, typed)) {
        typed = CheckValue(typed);
        if (typed != FLastGoodValue) {
            FLastGoodValue = typed;
            DoValueChange(typed);
        }
    }
    TTBKEditItem::DoChange(edit, text);
}

bool TTBKCustomSpinEditItem::DoConvert(const std::string& prefix, const std::string& postfix, double& value) const {
    bool canConvert = true;
    if (OnConvert) OnConvert(const_cast<TTBKCustomSpinEditItem*>(this), prefix, postfix, value, canConvert);
    return canConvert;
}

void TTBKCustomSpinEditItem::DoStep(int step, double oldValue, double& newValue) {
    if (OnStep) OnStep(this, step, oldValue, newValue);
}

bool TTBKCustomSpinEditItem::DoTextToValue(const std::string& text, double& value) const {
    bool canConvert = false;
    if (OnTextToValue) OnTextToValue(const_cast<TTBKCustomSpinEditItem*>(this), text, value, canConvert);
    return canConvert;
}

void TTBKCustomSpinEditItem::DoValueChange(double value) {
    if (OnValueChange) OnValueChange(this, value);
}

void TTBKCustomSpinEditItem::DoValueToText(double value, std::string& text) const {
    if (OnValueToText) OnValueToText(const_cast<TTBKCustomSpinEditItem*>(this), value, text);
}

// ---- the viewer ----

MQ_DEFINE_CLASS(TTBKSpinEditViewer)

TTBKCustomSpinEditItem* TTBKSpinEditViewer::SpinItem() const {
    return static_cast<TTBKCustomSpinEditItem*>(Item());
}

int TTBKSpinEditViewer::GetAccRole() { return kRoleSpinButton; }

int TTBKSpinEditViewer::GetIndentAfter() {
    if (IsToolbarStyle()) return CurrentTheme->GetIntegerMetrics(65) + 2;
    return GetSystemMetrics(SM_CXMENUCHECK);
}

bool TTBKSpinEditViewer::IsPtInButtonPart(int x, int) { return x <= BoundsRect.Width() - GetIndentAfter(); }

void TTBKSpinEditViewer::GetEditInfo(TTBKEditInfo& editInfo, const TTBKItemInfo& itemInfo) {
    TTBKEditItemViewer::GetEditInfo(editInfo, itemInfo);
    editInfo.RightBtnInfo.ButtonType = 2;
    editInfo.RightBtnInfo.ButtonState = (itemInfo.Enabled ? 0 : 1) | (itemInfo.HoverKind == hkMouseHover ? 2 : 0) |
                                        (FBtnState == ebsUp ? 4 : 0) | (FBtnState == ebsDown ? 8 : 0);
}

void TTBKSpinEditViewer::InvalidateButtons() {
    TWinControl* window = View()->Window();
    if (!window || !window->HandleAllocated()) return;
    const RECT strip{BoundsRect.Right - GetIndentAfter(), BoundsRect.Top, BoundsRect.Right, BoundsRect.Bottom};
    InvalidateRect(window->Handle(), &strip, FALSE);
}

void TTBKSpinEditViewer::StepPressed() {
    if (FBtnState == ebsUp) SpinItem()->ClickUp();
    else if (FBtnState == ebsDown) SpinItem()->ClickDown();
}

void TTBKSpinEditViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    if (!Item()->Enabled() || IsPtInButtonPart(x, y)) {
        TTBKEditItemViewer::MouseDown(shift, x, y, mouseDownOnMenu);
        return;
    }
    FBtnState = y < BoundsRect.Height() / 2 ? ebsUp : ebsDown;
    StepPressed();
    if (!FTimer) {
        FTimer.reset(New<TTimer>(nullptr));
        FTimer->SetOnTimer(TNotifyEvent(this, &TTBKSpinEditViewer::TimerTick));
    }
    FTimer->SetEnabled(false);
    FTimer->SetInterval(kFirstRepeatMs);
    FTimer->SetEnabled(true);
    InvalidateButtons();
    View()->SetCapture();
}

void TTBKSpinEditViewer::TimerTick(TObject*) {
    FTimer->SetInterval(kRepeatMs);
    if (FBtnState == ebsNone) {
        // Nothing held: stop here; the timer itself goes with the next release or the viewer (freeing it
        // inside its own tick would pull its window out from under the running handler).
        FTimer->SetEnabled(false);
        return;
    }
    StepPressed();
}

void TTBKSpinEditViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    if (FBtnState == ebsNone) {
        TTBKEditItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
        return;
    }
    FBtnState = ebsNone;
    FTimer.reset();
    InvalidateButtons();
    // The press took the view's capture; the release gives it back. On a toolbar nothing else would end its
    // mouse tracking (a button ends it by executing), so it ends here; a menu stays open.
    View()->CancelCapture();
    if (!View()->ParentView() && !View()->IsPopup()) View()->EndModal();
}

void TTBKSpinEditViewer::LosingCapture() {
    FTimer.reset();
    TTBKEditItemViewer::LosingCapture();
}

bool TTBKSpinEditViewer::HandleEditMessage(TMessage& message) {
    TEdit* edit = EditControl();
    TTBKCustomSpinEditItem* item = SpinItem();
    if (edit && message.Msg == WM_KEYDOWN && (message.WParam == VK_UP || message.WParam == VK_DOWN)) {
        // The step starts from what the box shows: a typed number that read is the last good value, while
        // the item's own text still holds the value from before the typing.
        if (edit->Text() != item->Text()) item->SetValue(item->FLastGoodValue);
        if (message.WParam == VK_UP) item->ClickUp();
        else item->ClickDown();
        edit->SetText(item->Text());
        edit->SelectAll();
        message.Result = 0;
        return true;
    }
    if (edit && message.Msg == WM_CHAR && (message.WParam == VK_TAB || message.WParam == VK_RETURN)) {
        // Whatever was typed, the box leaves with the text of the last value that read.
        item->SetValue(item->FLastGoodValue);
        edit->SetText(item->Text());
    }
    return TTBKEditItemViewer::HandleEditMessage(message);
}

void TBKExtItemsSpinRegisterClasses() { RegisterComponentClass(TTBKSpinEditItem::StaticClass()); }
