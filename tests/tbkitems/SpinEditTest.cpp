// The spin edit item: its value held only in its text (every text it writes reading back), the unit texts
// and their checks, steps with snapping and the events around them, form text; its viewer's button strip
// pressed and held by the real mouse, and typing, Up, Down, Enter in the edit box by real keys.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "rtl/FormText.h"
#include "tbk/TBKDock.h"
#include "tbk/TBKExtItemsSpin.h"
#include "tbk/TBKPopup.h"
#include "tbk/TBKToolbar.h"
#include "tests/support/RealInput.h"
#include "tests/tbk/TbkTestSupport.h"
#include "tests/tbkitems/ItemsTestSupport.h"

namespace {

// Records the value events of an item.
struct TSpinLog : TObject {
    std::vector<double> Changes;
    std::vector<std::string> Steps;
    void ValueChanged(TObject*, double value) { Changes.push_back(value); }
    void Stepped(TObject*, int step, double oldValue, double& newValue) {
        Steps.push_back(std::to_string(step) + ":" + std::to_string(static_cast<int>(oldValue)) + ">" +
                        std::to_string(static_cast<int>(newValue)));
        if (oldValue == 40 && step > 0) newValue = 99;  // a handler may move the landing place
    }
};

class SpinEditItem : public ::testing::Test {
protected:
    void SetUp() override {
        Item.reset(New<TTBKSpinEditItem>(nullptr));
        Item->OnValueChange = TSEChangeEvent(&Log, &TSpinLog::ValueChanged);
        Item->OnStep = TSEStepEvent(&Log, &TSpinLog::Stepped);
    }
    TSpinLog Log;
    TOwned<TTBKSpinEditItem> Item;
};

TEST_F(SpinEditItem, StartsAtZeroRightAlignedWithTheDefaults) {
    EXPECT_EQ(Item->Text(), "0");
    EXPECT_EQ(Item->Value(), 0);
    EXPECT_EQ(Item->Alignment(), taRightJustify);
    EXPECT_EQ(Item->ValueType(), evtInteger);
    EXPECT_EQ(Item->Decimal(), 2);
    EXPECT_EQ(Item->Increment(), 1.0);
    EXPECT_TRUE(Item->Snap());
}

TEST_F(SpinEditItem, TheTextIsTheValue) {
    Item->SetValueType(evtFloat);
    Item->SetText("1.5");  // a full stop is the separator under the test's locale
    EXPECT_DOUBLE_EQ(Item->Value(), 1.5);
    EXPECT_EQ(Item->AsInteger(), 2);
    Item->SetText("12 mm");
    EXPECT_DOUBLE_EQ(Item->Value(), 12);
    Item->SetText("-  3");
    EXPECT_DOUBLE_EQ(Item->Value(), -3);
    // A text that does not read leaves the value the last one set.
    Item->SetValue(4);
    EXPECT_EQ(Item->Text(), "4.00");
    Item->SetText("6/0");
    EXPECT_DOUBLE_EQ(Item->Value(), 4);
    Item->SetText("2+");
    EXPECT_DOUBLE_EQ(Item->Value(), 4);
    Item->SetText("1e5000");
    EXPECT_DOUBLE_EQ(Item->Value(), 4);
    Item->SetValueType(evtHex);
    EXPECT_EQ(Item->Text(), "4");
    Item->SetText("ff");
    EXPECT_DOUBLE_EQ(Item->Value(), 4);
    Item->SetText("FF");
    EXPECT_DOUBLE_EQ(Item->Value(), 255);
}

TEST_F(SpinEditItem, RangeUnitsAndEveryRewritingSetter) {
    Item->SetValue(1234);
    EXPECT_EQ(Item->Text(), "1234");  // no range while both limits are 0
    Item->SetMinValue(0);
    Item->SetMaxValue(100);
    Item->SetValue(150);
    EXPECT_EQ(Item->Text(), "100");
    Item->SetPrefix("x");
    EXPECT_EQ(Item->Text(), "x100");
    Item->SetSpaceAfterPrefix(true);
    Item->SetPostfix("cm");
    Item->SetSpaceBeforePostfix(true);
    EXPECT_EQ(Item->Text(), "x 100 cm");
    EXPECT_EQ(Item->Value(), 100);
    Item->SetValueType(evtFloat);
    Item->SetDecimal(1);
    EXPECT_EQ(Item->Text(), "x 100.0 cm");
    // Unit texts are checked and keep their old value when refused.
    EXPECT_EQ(RaisedMessage([&] { Item->SetPrefix("c m"); }), "Invalid prefix");
    EXPECT_EQ(RaisedMessage([&] { Item->SetPostfix("m2"); }), "Invalid postfix");
    EXPECT_EQ(Item->Prefix(), "x");
    EXPECT_EQ(Item->Postfix(), "cm");
    EXPECT_EQ(RaisedMessage([&] { Item->SetIncrement(0); }), "Increment should be a positive value");
    EXPECT_EQ(RaisedMessage([&] { Item->SetIncrement(-2); }), "Increment should be a positive value");
    EXPECT_EQ(Item->Increment(), 1.0);
    Item->SetIncrement(0.3);
    Item->SetValueType(evtInteger);
    EXPECT_EQ(Item->Increment(), 1.0);
    EXPECT_EQ(Item->Text(), "x 100 cm");
}

// Whatever the kind and the unit texts, the text the item writes reads back as the value it shows: unit
// texts with letters a hexadecimal number reads as digits, a sign behind a prefix, and hexadecimal values
// beyond the eight digits the text reads back.
TEST_F(SpinEditItem, TheWrittenTextReadsBackAsTheShownValue) {
    struct Case {
        TSEValueType type;
        const char* prefix;
        bool spaceAfter;
        const char* postfix;
        bool spaceBefore;
        double value;
        const char* text;
        double shown;
    } cases[] = {
        {evtHex, "Freq", true, "", false, 31, "Freq 1F", 31},
        {evtHex, "", false, "BAUD", true, 31, "1F BAUD", 31},
        {evtHex, "", false, "BAUD", false, 31, "1FBAUD", 31},
        {evtHex, "A", false, "B", false, 0xAB, "AABB", 0xAB},
        {evtHex, "Freq", true, "BAUD", true, -31, "Freq -1F BAUD", -31},
        {evtInteger, "cm", false, "", false, -5, "cm-5", -5},
        {evtFloat, "x", true, "mm", true, -2.5, "x -2.50 mm", -2.5},
        {evtHex, "", false, "", false, 4294967296.0, "FFFFFFFF", 4294967295.0},
        {evtHex, "", false, "h", false, -1e12, "-FFFFFFFFh", -4294967295.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TOwned<TTBKSpinEditItem> item(New<TTBKSpinEditItem>(nullptr));
        item->SetValueType(c.type);
        item->SetPrefix(c.prefix);
        item->SetSpaceAfterPrefix(c.spaceAfter);
        item->SetPostfix(c.postfix);
        item->SetSpaceBeforePostfix(c.spaceBefore);
        item->SetValue(c.value);
        EXPECT_EQ(item->Text(), c.text);
        double read = 0;
        EXPECT_TRUE(item->ParseValue(item->Text(), read)) << "the item's own text does not read";
        EXPECT_EQ(read, c.shown);
        EXPECT_EQ(item->Value(), c.shown);
        EXPECT_EQ(item->GetAsText(item->Value()), item->Text()) << "what is shown and what is held differ";
    }
}

// A hexadecimal spin edit stops at the largest value its text holds, rather than show a number it would
// read back as another.
TEST_F(SpinEditItem, AHexadecimalStepStopsAtTheLargestValueItsTextHolds) {
    Item->SetValueType(evtHex);
    Item->SetValue(4294967294.0);
    Log.Changes.clear();
    Item->ClickUp();
    EXPECT_EQ(Item->Text(), "FFFFFFFF");
    EXPECT_EQ(Item->Value(), 4294967295.0);
    Item->ClickUp();
    EXPECT_EQ(Item->Text(), "FFFFFFFF");
    EXPECT_EQ(Item->Value(), 4294967295.0) << "the value held is the one shown";
    EXPECT_EQ(Log.Changes, (std::vector<double>{4294967295.0, 4294967295.0}));
    Item->ClickDown();
    EXPECT_EQ(Item->Text(), "FFFFFFFE");
    EXPECT_EQ(Item->AsInteger(), INT_MAX);
}

TEST_F(SpinEditItem, StepsSnapToTheIncrementAndTellTheHandlers) {
    Item->SetIncrement(5);
    struct Case {
        double from;
        bool up;
        double to;
    };
    for (const Case c : {Case{7, true, 10}, Case{7, false, 5}, Case{10, true, 15}, Case{-7, false, -10}}) {
        Item->SetValue(c.from);
        Log.Changes.clear();
        c.up ? Item->ClickUp() : Item->ClickDown();
        EXPECT_EQ(Item->Value(), c.to) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(Log.Changes, std::vector<double>{c.to});
    }
    Item->SetSnap(false);
    Item->SetValue(7);
    Item->ClickUp();
    EXPECT_EQ(Item->Value(), 12);
    // The step handler sees the step and may move where it lands; the range still holds.
    Log.Steps.clear();
    Item->SetValue(40);
    Item->SetMaxValue(50);
    Item->ClickUp();
    EXPECT_EQ(Log.Steps, std::vector<std::string>{"1:40>45"});
    EXPECT_EQ(Item->Text(), "50");
    EXPECT_EQ(Log.Changes.back(), 50);
}

TEST_F(SpinEditItem, ALargeIncrementStepsToTheNextMultiple) {
    Item->SetIncrement(1000);
    struct Case {
        double from;
        bool up;
        double to;
    };
    for (const Case c : {Case{995, true, 1000}, Case{1005, false, 1000}, Case{1000, true, 2000}, Case{1000, false, 0}}) {
        Item->SetValue(c.from);
        c.up ? Item->ClickUp() : Item->ClickDown();
        EXPECT_EQ(Item->Value(), c.to) << c.from << (c.up ? " up" : " down");
    }
}

// No text stands for an infinity or NaN: texts, handlers and code that would give one are refused, and the
// last good value stays.
TEST_F(SpinEditItem, NonFiniteNumbersAreRefused) {
    Item->SetValueType(evtFloat);
    Item->SetValue(4);
    for (const char* text : {"1e400", "-1e400", "1e308*10", "1e4999"}) {
        Item->SetText(text);
        EXPECT_EQ(Item->Value(), 4) << text;
        Log.Changes.clear();
        Item->DoChange(nullptr, text);
        EXPECT_TRUE(Log.Changes.empty()) << text;
    }
    Item->SetValue(4);
    for (double value : {INFINITY, -INFINITY, NAN}) {
        Item->SetValue(value);
        EXPECT_EQ(Item->Text(), "4.00") << value;
        EXPECT_EQ(Item->Value(), 4) << value;
    }
    // The range check never sees a NaN: a range keeps it out as before.
    Item->SetMinValue(0);
    Item->SetMaxValue(10);
    Item->SetValue(NAN);
    EXPECT_EQ(Item->Text(), "4.00");

    struct Handlers : TObject {
        double Made = NAN;
        void TextToValue(TObject*, const std::string&, double& value, bool& canConvert) {
            value = Made;
            canConvert = true;
        }
        void Step(TObject*, int, double, double& newValue) { newValue = Made; }
    } handlers;
    Item->OnTextToValue = TSETextToValueEvent(&handlers, &Handlers::TextToValue);
    double read = 0;
    EXPECT_FALSE(Item->ParseValue("anything", read));
    handlers.Made = INFINITY;
    EXPECT_FALSE(Item->ParseValue("anything", read));
    Item->OnTextToValue = {};
    Item->OnStep = TSEStepEvent(&handlers, &Handlers::Step);
    Log.Changes.clear();
    Item->ClickUp();
    EXPECT_EQ(Item->Text(), "4.00");
    EXPECT_TRUE(Log.Changes.empty());
}

TEST_F(SpinEditItem, AStepPastTheLargestDoubleGoesNowhere) {
    Item->SetValueType(evtFloat);
    Item->SetSnap(false);
    Item->SetIncrement(1e308);
    Item->SetValue(1.5e308);
    const std::string shown = Item->Text();
    Log.Changes.clear();
    Item->ClickUp();
    EXPECT_EQ(Item->Text(), shown);
    EXPECT_EQ(Item->Value(), 1.5e308);
    EXPECT_TRUE(Log.Changes.empty());
    Item->ClickDown();
    EXPECT_EQ(Item->Value(), 0.5e308);
}

TEST_F(SpinEditItem, TypedTextChangesTheValueOnlyWhenItReadsAndDiffers) {
    std::vector<std::string> texts;
    struct Texts : TObject {
        std::vector<std::string>* Into;
        void Changed(TObject*, const std::string& text) { Into->push_back(text); }
    } listener;
    listener.Into = &texts;
    Item->OnChange = TTBKEditChange(&listener, &Texts::Changed);
    Item->SetMaxValue(10);
    Item->SetMinValue(-10);
    for (const char* typed : {"2*3", "6", "6 apples", "abc", "44", "-"}) Item->DoChange(nullptr, typed);
    // 6 once (the repeat and the unit text read the same), 44 as the range's 10; every text reaches OnChange.
    EXPECT_EQ(Log.Changes, (std::vector<double>{6, 10}));
    EXPECT_EQ(texts, (std::vector<std::string>{"2*3", "6", "6 apples", "abc", "44", "-"}));
    // The item's own writing is not read back as typing.
    Log.Changes.clear();
    Item->SetValue(3);
    EXPECT_TRUE(Log.Changes.empty());
}

TEST_F(SpinEditItem, ConversionEventsComeFirst) {
    struct Units : TObject {
        void Convert(TObject*, const std::string&, const std::string& postfix, double& value, bool& canConvert) {
            if (postfix == "k") value *= 1000;
            canConvert = postfix != "no";
        }
        void TextToValue(TObject*, const std::string& text, double& value, bool& canConvert) {
            canConvert = text == "many";
            value = 1e6;
        }
        void ValueToText(TObject*, double value, std::string& text) {
            if (value == 0) text = "none";
        }
    } units;
    Item->OnConvert = TSEConvertEvent(&units, &Units::Convert);
    Item->OnTextToValue = TSETextToValueEvent(&units, &Units::TextToValue);
    Item->OnValueToText = TSEValueToTextEvent(&units, &Units::ValueToText);
    double value = 0;
    EXPECT_TRUE(Item->ParseValue("2k", value));
    EXPECT_EQ(value, 2000);
    EXPECT_FALSE(Item->ParseValue("2 no", value));
    EXPECT_TRUE(Item->ParseValue("many", value));
    EXPECT_EQ(value, 1e6);
    EXPECT_EQ(Item->GetAsText(0), "none");
    EXPECT_EQ(Item->GetAsText(3), "3");
}

TEST(SpinEditStreaming, OnlyWhatDiffersFromTheDefaultsIsWritten) {
    TOwned<TTBKPopupMenu> menu = MakeOwned<TTBKPopupMenu>(nullptr);
    menu->SetName("Menu1");
    auto* plain = New<TTBKSpinEditItem>(menu.get());
    plain->SetName("Plain1");
    menu->Items()->Add(plain);
    auto* set = New<TTBKSpinEditItem>(menu.get());
    set->SetName("Set1");
    menu->Items()->Add(set);
    set->SetValueType(evtFloat);
    set->SetIncrement(0.5);
    set->SetMaxValue(20);
    set->SetPostfix("mm");
    set->SetValue(2.5);
    set->SetAlignment(taLeftJustify);
    const std::string written = WriteFormText(WriteComponent(menu.get()));
    const std::string plainPart = written.substr(written.find("Plain1"), written.find("Set1") - written.find("Plain1"));
    for (const char* absent : {"Increment", "MaxValue", "MinValue", "Value =", "Alignment", "ValueType", "Snap"})
        EXPECT_EQ(plainPart.find(absent), std::string::npos) << absent << " in\n" << written;
    TOwned<TTBKPopupMenu> copy = MakeOwned<TTBKPopupMenu>(nullptr);
    ReadComponentText(copy.get(), written);
    auto* back = dynamic_cast<TTBKSpinEditItem*>(copy->Items()->Items(1));
    ASSERT_NE(back, nullptr) << written;
    EXPECT_EQ(back->ValueType(), evtFloat);
    EXPECT_EQ(back->Increment(), 0.5);
    EXPECT_EQ(back->MaxValue(), 20);
    EXPECT_EQ(back->Postfix(), "mm");
    EXPECT_EQ(back->Value(), 2.5);
    EXPECT_EQ(back->Text(), "2.50mm");
    EXPECT_EQ(back->Alignment(), taLeftJustify);
}

// ---- the viewer ----

class SpinEditViewer : public ::testing::Test {
protected:
    void SetUp() override {
        Root = MakeOwned<TTBKRootItem>(nullptr);
        Item = New<TTBKSpinEditItem>(nullptr);
        Item->SetEditWidth(90);
        Root->Add(Item);
    }
    void TearDown() override {
        Window.reset();
        Root.reset();
    }
    TTBKSpinEditViewer* MakeView(bool toolbar, TTBViewOrientation orientation = tbvoHorizontal) {
        Window = std::make_unique<tbktest::TThemedViewWindow>(Root.get(), toolbar,
                                                              toolbar ? TVT_NORMALTOOLBAR : TVT_POPUPMENU);
        Window->View()->SetOrientation(orientation);
        Window->View()->ValidatePositions();
        return dynamic_cast<TTBKSpinEditViewer*>(Window->View()->Find(Item));
    }
    // A point in the button strip, in screen coordinates: the upper or the lower half.
    POINT ButtonPoint(TTBKSpinEditViewer* viewer, bool upper) {
        const TRect b = viewer->BoundsRect;
        const int x = b.Right - viewer->GetIndentAfter() / 2;
        const int y = upper ? b.Top + b.Height() / 4 : b.Bottom - b.Height() / 4;
        return Window->ScreenPoint(x, y);
    }
    HWND EditWindow() const { return FindWindowExW(Window->Host()->Handle(), nullptr, L"TTBKEdit", nullptr); }
    // A person's keys in the box that editing opens, and the text and the value the item has after them.
    struct TTyping {
        const char* What;
        std::function<void()> Keys;
        const char* Text;
        double Value;
    };
    // Shows the view and types each case's keys in an editing of their own: the item shows the case's text,
    // holds its value and told it last. Returns every value change told.
    std::vector<double> TypeEach(const std::vector<TTyping>& cases) {
        Window->Show();
        TSpinLog log;
        Item->OnValueChange = TSEChangeEvent(&log, &TSpinLog::ValueChanged);
        for (const TTyping& c : cases) {
            SCOPED_TRACE(c.What);
            EditWithKeys(c.Keys);
            EXPECT_EQ(Item->Text(), c.Text);
            EXPECT_EQ(Item->Value(), c.Value);
            EXPECT_EQ(log.Changes.empty() ? NAN : log.Changes.back(), c.Value) << "the value told last";
        }
        Item->OnValueChange = {};
        return log.Changes;
    }
    // Opens the item's edit box and, once it shows, types `keys` into it on a second thread; the keys must
    // end the editing. Returns when it has ended.
    void EditWithKeys(const std::function<void()>& keys) {
        realinput::TInputScript script([&] {
            ASSERT_TRUE(realinput::WaitUntil("the edit box shown", [&] { return EditWindow() != nullptr; }));
            keys();
            EXPECT_TRUE(realinput::WaitUntil("the edit box gone", [&] { return EditWindow() == nullptr; }));
        });
        Item->StartEditing(Window->View());
        script.Join();
    }

    TOwned<TTBKRootItem> Root;
    TTBKSpinEditItem* Item = nullptr;
    std::unique_ptr<tbktest::TThemedViewWindow> Window;
};

TEST_F(SpinEditViewer, ClassStripAndEditInfo) {
    EXPECT_EQ(MakeView(true, tbvoVertical), nullptr);  // a plain button in a vertical view
    EXPECT_EQ(Window->View()->Find(Item)->ClassType(), &TTBKItemViewer::StaticClass());
    Item->SetEditOptions({tboUseEditWhenVertical});
    ASSERT_NE(MakeView(true, tbvoVertical), nullptr);
    TTBKSpinEditViewer* viewer = MakeView(true);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetAccRole(), 52);
    const int strip = CurrentTheme->GetIntegerMetrics(65) + 2;
    EXPECT_EQ(viewer->GetIndentAfter(), strip);
    const int width = viewer->BoundsRect.Width();
    EXPECT_TRUE(viewer->IsPtInButtonPart(width - strip, 3));
    EXPECT_FALSE(viewer->IsPtInButtonPart(width - strip + 1, 3));
    TTBKItemInfo info{};
    viewer->GetItemInfo(info, true, false, false);
    TTBKEditInfo edit{};
    viewer->GetEditInfo(edit, info);
    EXPECT_EQ(edit.RightBtnWidth, strip);
    EXPECT_EQ(edit.RightBtnInfo.ButtonType, 2);
    EXPECT_EQ(edit.RightBtnInfo.ButtonState, 2);  // hot
    Item->SetEnabled(false);
    viewer->GetItemInfo(info, false, false, false);
    viewer->GetEditInfo(edit, info);
    EXPECT_EQ(edit.RightBtnInfo.ButtonState, 1);
    Item->SetEnabled(true);
    viewer = MakeView(false);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetIndentAfter(), GetSystemMetrics(SM_CXMENUCHECK));
}

// The person's road: real presses on the two halves of the strip, and one held until it repeats.
TEST_F(SpinEditViewer, RealPressesStepAndAHeldButtonRepeatsUntilReleased) {
    TTBKSpinEditViewer* viewer = MakeView(true);
    ASSERT_NE(viewer, nullptr);
    Window->Show();
    ASSERT_TRUE(realinput::ClickAt(ButtonPoint(viewer, true)));
    ASSERT_TRUE(realinput::WaitUntil([&] { return Item->Value() == 1 && viewer->BtnState() == ebsNone; }));
    EXPECT_EQ(viewer->RepeatTimer(), nullptr);  // freed on release
    ASSERT_TRUE(realinput::ClickAt(ButtonPoint(viewer, false)));
    ASSERT_TRUE(realinput::WaitUntil([&] { return Item->Value() == 0 && viewer->BtnState() == ebsNone; }));
    EXPECT_EQ(Item->Text(), "0");

    // Held: one step at once, then more from the timer, and nothing after the release.
    ASSERT_TRUE(realinput::MoveTo(ButtonPoint(viewer, true)));
    realinput::ButtonDown();
    ASSERT_TRUE(realinput::WaitUntil([&] { return viewer->BtnState() == ebsUp; }));
    ASSERT_NE(viewer->RepeatTimer(), nullptr);
    const tbtest::TShot held = Window->Shoot("SpinEditUpHeld");
    ASSERT_TRUE(realinput::WaitUntil([&] { return Item->Value() >= 3; }));
    realinput::ButtonUp();
    ASSERT_TRUE(realinput::WaitUntil([&] { return viewer->BtnState() == ebsNone; }));
    EXPECT_EQ(viewer->RepeatTimer(), nullptr);
    const double released = Item->Value();
    EXPECT_TRUE(realinput::StaysAt("the value after the release", [&] { return Item->Value(); }, released));
    const tbtest::TShot resting = Window->Shoot("SpinEditResting");
    // The pressed upper half looks different; the lower half does not.
    const TRect b = viewer->BoundsRect;
    auto differing = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = b.Right - viewer->GetIndentAfter(); x < b.Right; ++x) n += held.At(x, y) != resting.At(x, y);
        return n;
    };
    EXPECT_GT(differing(b.Top, b.Top + b.Height() / 2 - 1), 0);
    EXPECT_EQ(differing(b.Top + b.Height() / 2 + 2, b.Bottom), 0);
    realinput::ParkPointer(Window->Form()->Handle());
}

// Up and Down in the box step the value and select the new text; Enter leaves with the last text that read.
TEST_F(SpinEditViewer, RealUpAndDownKeysStepWhileEditing) {
    ASSERT_NE(MakeView(true), nullptr);
    Item->SetValue(10);
    const std::vector<double> told = TypeEach({
        {"Up twice, Down once", [] {
             realinput::Press(VK_UP);
             realinput::Press(VK_UP);
             realinput::Press(VK_DOWN);
             realinput::Press(VK_RETURN);
         }, "11", 11},
        // Typed over the selected text: it does not read, so Enter brings back the last value.
        {"Text that does not read", [] {
             realinput::TypeText("abc");
             realinput::Press(VK_RETURN);
         }, "11", 11},
        {"Typed sum", [] {
             realinput::TypeText("4*5");
             realinput::Press(VK_RETURN);
         }, "20", 20},
        // Up after typing steps from the typed number, not from the value before it.
        {"Typed then Up", [] {
             realinput::TypeText("15");
             realinput::Press(VK_UP);
             realinput::Press(VK_RETURN);
         }, "16", 16},
    });
    // "4" reads on the way to "4*5", "1" on the way to "15".
    EXPECT_EQ(told, (std::vector<double>{11, 12, 11, 4, 20, 1, 15, 16}));
}

// A person types a hexadecimal number between unit texts with the letters A to F: the value follows the
// typing, Enter keeps it and Up steps from it.
TEST_F(SpinEditViewer, RealTypingBetweenHexadecimalUnitTextsReads) {
    ASSERT_NE(MakeView(true), nullptr);
    Item->SetValueType(evtHex);
    Item->SetPrefix("Freq");
    Item->SetSpaceAfterPrefix(true);
    Item->SetPostfix("BAUD");
    Item->SetSpaceBeforePostfix(true);
    Item->SetValue(31);
    ASSERT_EQ(Item->Text(), "Freq 1F BAUD");
    TypeEach({
        {"Typed and kept", [] {
             realinput::TypeText("Freq 2A BAUD");
             realinput::Press(VK_RETURN);
         }, "Freq 2A BAUD", 42},
        {"Typed then Up", [] {
             realinput::TypeText("Freq 3E BAUD");
             realinput::Press(VK_UP);
             realinput::Press(VK_RETURN);
         }, "Freq 3F BAUD", 63},
    });
}

// In a real menu loop: the strip of a popup-style spin item, held by the real mouse, repeats from the
// menu loop's own message pumping; the release neither closes the menu nor steps again.
TEST(SpinEditInAMenu, AHeldButtonRepeatsInsideTheMenuLoop) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(100, 100, 400, 300);
    auto* menu = New<TTBKPopupMenu>(form.get());
    auto* spin = New<TTBKSpinEditItem>(form.get());
    spin->SetEditWidth(80);
    menu->Items()->Add(spin);
    struct TCounter : TObject {
        std::atomic<int> Changes{0};
        std::atomic<int> Last{0};
        void Changed(TObject*, double value) {
            Last = static_cast<int>(value);
            ++Changes;
        }
    } counter;
    spin->OnValueChange = TSEChangeEvent(&counter, &TCounter::Changed);
    form->Show();
    realinput::Activate(form->Handle());
    auto isPopup = [](HWND w) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        return std::wstring(name).rfind(L"TTBKPopupWindow", 0) == 0 && IsWindowVisible(w);
    };
    int atRelease = -1, afterRelease = -1;
    bool stillOpen = false;
    realinput::TInputScript script([&] {
        HWND popup = realinput::WaitForWindow(isPopup);
        ASSERT_NE(popup, nullptr);
        realinput::Settle();
        auto* window = dynamic_cast<TTBPopupWindow*>(FindControl(popup));
        ASSERT_NE(window, nullptr);
        auto* viewer = dynamic_cast<TTBKSpinEditViewer*>(window->View()->Find(spin));
        ASSERT_NE(viewer, nullptr);
        const TRect b = viewer->BoundsRect;
        POINT upper{b.Right - viewer->GetIndentAfter() / 2, b.Top + b.Height() / 4};
        ClientToScreen(popup, &upper);
        ASSERT_TRUE(realinput::MoveTo(upper));
        realinput::ButtonDown();
        EXPECT_TRUE(realinput::WaitUntil([&] { return counter.Changes >= 3; }));
        realinput::ButtonUp();
        // Once the release is taken nothing steps any more, for several repeat periods.
        EXPECT_TRUE(realinput::WaitUntil("the button released", [&] { return viewer->BtnState() == ebsNone; }));
        atRelease = counter.Last;
        EXPECT_TRUE(realinput::StaysAt("the value", [&] { return counter.Last.load(); }, atRelease));
        afterRelease = counter.Last.load();
        stillOpen = IsWindowVisible(popup);
        realinput::Press(VK_ESCAPE);
        EXPECT_TRUE(realinput::WaitUntilGone(popup));
    });
    menu->Popup(200, 200);
    script.Join();
    Application->ProcessMessages();
    EXPECT_GE(atRelease, 3);
    EXPECT_EQ(afterRelease, atRelease);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(spin->Value(), atRelease);
    realinput::ParkPointer(form->Handle());
}

// On a themed toolbar docked on a form: a press enters the toolbar's own mouse tracking, which hands the
// presses to the viewer; the release ends the tracking. The input comes from a second thread, as the
// tracking holds the GUI thread while the button is down.
TEST(SpinEditOnAToolbar, RealPressesStepAndAHeldOneRepeats) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(100, 100, 500, 300);
    auto* dock = New<TTBKDock>(form.get());
    dock->SetParent(form.get());
    auto* bar = New<TTBKToolbar>(form.get());
    bar->SetCaption("Bar");
    bar->SetBorderStyle(bsNone);
    auto* spin = New<TTBKSpinEditItem>(form.get());
    spin->SetEditWidth(80);
    bar->Items()->Add(spin);
    bar->SetParent(dock);
    struct TCounter : TObject {
        std::atomic<int> Changes{0};
        std::atomic<int> Last{0};
        void Changed(TObject*, double value) {
            Last = static_cast<int>(value);
            ++Changes;
        }
    } counter;
    spin->OnValueChange = TSEChangeEvent(&counter, &TCounter::Changed);
    form->Show();
    ASSERT_TRUE(realinput::Activate(form->Handle()));
    Application->ProcessMessages();
    auto* viewer = dynamic_cast<TTBKSpinEditViewer*>(bar->View()->Find(spin));
    ASSERT_NE(viewer, nullptr);
    auto strip = [&](bool upper) {
        const TRect b = viewer->BoundsRect;
        POINT p{b.Right - viewer->GetIndentAfter() / 2, upper ? b.Top + b.Height() / 4 : b.Bottom - b.Height() / 4};
        ClientToScreen(bar->Handle(), &p);
        return p;
    };
    const POINT lower = strip(false), upper = strip(true);
    int afterClick = 0, heldChanges = 0;
    realinput::TInputScript script([&] {
        ASSERT_TRUE(realinput::ClickAt(lower));
        ASSERT_TRUE(realinput::WaitUntil([&] { return counter.Changes == 1; }));
        afterClick = counter.Last;
        ASSERT_TRUE(realinput::MoveTo(upper));
        realinput::ButtonDown();
        const bool repeated = realinput::WaitUntil([&] { return counter.Changes >= 4; });
        realinput::ButtonUp();
        EXPECT_TRUE(repeated) << "the held button repeats";
        heldChanges = counter.Changes;
    });
    ASSERT_TRUE(script.PumpUntilDone());
    EXPECT_EQ(afterClick, -1);
    ASSERT_TRUE(realinput::WaitUntil([&] { return viewer->BtnState() == ebsNone; }));
    EXPECT_EQ(viewer->RepeatTimer(), nullptr);
    // Released: no step after it, the tracking over and the capture given back.
    EXPECT_LE(counter.Changes - heldChanges, 1);  // a tick may have been on its way at the release
    const int released = counter.Changes;
    EXPECT_TRUE(realinput::StaysAt("the steps", [&] { return counter.Changes.load(); }, released));
    EXPECT_EQ(spin->Value(), counter.Last);
    EXPECT_FALSE(bar->View()->Capture());
    EXPECT_EQ(GetCapture(), nullptr);
    realinput::ParkPointer(form->Handle());
}

}  // namespace
