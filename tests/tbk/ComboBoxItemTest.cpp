// The combo box item: completion while typing in the box, Up and Down through the list, the list's
// properties and events forwarded, and a combo read from form text with its list among its subitems.
// Its drop-down in a real popup is tested in ListPopupTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "forms/Forms.h"
#include "rtl/FormReader.h"
#include "rtl/ClassDef.h"
#include "rtl/FormText.h"
#include "rtl/Text.h"
#include "tbk/TBKExtItemsCombo.h"
#include "tbk/TBKPopup.h"
#include "tests/support/RealInput.h"
#include "tests/toolbar/TBItemViewTestSupport.h"

namespace {

using realinput::TInputScript;

std::string TextOf(HWND wnd) {
    wchar_t buffer[256] = {};
    GetWindowTextW(wnd, buffer, 256);
    return WideToUtf8(buffer);
}

class ComboBoxItem : public ::testing::Test {
protected:
    void SetUp() override {
        Root = New<TTBRootItem>(nullptr);
        Combo = New<TTBKComboBoxItem>(nullptr);
        Combo->SetEditWidth(120);
        for (const char* s : {"Apple", "Apricot", "Cherry"}) Combo->Strings()->Add(s);
        Root->Add(Combo);
        Window = std::make_unique<tbtest::TViewWindow>(Root, true);
        Window->Show();
    }
    void TearDown() override {
        Window.reset();
        Root->Free();
        realinput::Settle();
    }
    // The edit control of the combo's viewer once it edits with the focus, as a window handle; nullptr (and a
    // failure) when it never did.
    HWND WaitForEdit() {
        HWND edit = nullptr;
        const realinput::TWaited focused = realinput::WaitUntil("the combo's edit box focused", [&] {
            auto* viewer = dynamic_cast<TTBEditItemViewer*>(Window->View()->Find(Combo));
            TEdit* control = viewer ? viewer->EditControl() : nullptr;
            edit = control && control->HandleAllocated() ? control->Handle() : nullptr;
            return edit && realinput::FocusOf(edit) == edit;
        });
        EXPECT_TRUE(focused);
        return focused ? edit : nullptr;
    }
    // Edits the combo in place while `steps` type on a second thread; Esc ends the editing, also after
    // steps that failed.
    void EditWhile(const std::function<void(HWND edit)>& steps) {
        TInputScript script([&] {
            if (HWND edit = WaitForEdit()) steps(edit);
            realinput::Press(VK_ESCAPE);
        });
        Combo->StartEditing(Window->View());
        script.Join();
    }

    TTBRootItem* Root = nullptr;
    TTBKComboBoxItem* Combo = nullptr;
    std::unique_ptr<tbtest::TViewWindow> Window;
};

TEST_F(ComboBoxItem, Defaults) {
    EXPECT_TRUE(Combo->AutoComplete());
    EXPECT_EQ(Combo->MinListWidth(), 64);
    EXPECT_EQ(Combo->List()->MinWidth(), 64);
    EXPECT_EQ(Combo->List()->Owner(), Combo);
    EXPECT_TRUE(Combo->List()->Is<TTBKStringList>());
    EXPECT_FALSE(Combo->ItemStyle().Contains(tbisSubitemsEditable));
    EXPECT_TRUE(Combo->ItemStyle().Contains(tbisCombo));
    Combo->SetMaxVisibleItems(3);
    Combo->SetMaxListWidth(200);
    Combo->SetShowListImages(true);
    EXPECT_EQ(Combo->List()->MaxVisibleItems(), 3);
    EXPECT_EQ(Combo->List()->MaxWidth(), 200);
    EXPECT_TRUE(Combo->List()->ShowImages());
    EXPECT_EQ(Combo->Strings()->Count(), 3);
}

TEST_F(ComboBoxItem, TypingCompletesFromTheListAndBackspaceDoesNot) {
    std::string completed, afterBackspace, afterSecondBackspace;
    DWORD selStart = 0, selEnd = 0;
    int indexWhileCompleted = -2;
    EditWhile([&](HWND edit) {
        realinput::TypeText("Ap");
        ASSERT_TRUE(realinput::WaitUntil([&] { return TextOf(edit) == "Apple"; }));
        completed = TextOf(edit);
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
        indexWhileCompleted = Combo->ItemIndex();
        realinput::Press(VK_BACK);  // takes the selected tail
        ASSERT_TRUE(realinput::WaitUntil([&] { return TextOf(edit) == "Ap"; }));
        realinput::Settle();
        afterBackspace = TextOf(edit);
        realinput::Press(VK_BACK);
        ASSERT_TRUE(realinput::WaitUntil([&] { return TextOf(edit) == "A"; }));
        realinput::Settle();
        afterSecondBackspace = TextOf(edit);
    });
    EXPECT_EQ(completed, "Apple");
    EXPECT_EQ(selStart, 2u);  // "ple" selected
    EXPECT_EQ(selEnd, 5u);
    EXPECT_EQ(indexWhileCompleted, 0);
    EXPECT_EQ(afterBackspace, "Ap");
    EXPECT_EQ(afterSecondBackspace, "A");
    // The list's choice of Apple while the box showed it completed set the item's text at once.
    EXPECT_EQ(Combo->Text(), "Apple");
}

TEST_F(ComboBoxItem, CompletionSelectsTheTailInUtf16Units) {
    Combo->Strings()->Add("Äpfelkuchen");
    std::string completed;
    DWORD selStart = 0, selEnd = 0;
    EditWhile([&](HWND edit) {
        realinput::TypeText("Äpf");
        ASSERT_TRUE(realinput::WaitUntil([&] { return TextOf(edit) == "Äpfelkuchen"; }));
        completed = TextOf(edit);
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    });
    EXPECT_EQ(completed, "Äpfelkuchen");
    EXPECT_EQ(selStart, 3u);  // three characters typed; "Ä" is two bytes in UTF-8
    EXPECT_EQ(selEnd, 11u);
}

TEST_F(ComboBoxItem, UpAndDownStepThroughTheEntries) {
    struct Step {
        WORD key;
        int index;
        const char* text;
    };
    // Up on the first entry stays there; the last Down shows that those keys were taken and changed
    // nothing, since it steps on from the first entry.
    const Step steps[] = {{VK_DOWN, 0, "Apple"}, {VK_DOWN, 1, "Apricot"}, {VK_UP, 0, "Apple"},
                          {VK_UP, 0, "Apple"},   {VK_UP, 0, "Apple"},     {VK_DOWN, 1, "Apricot"}};
    EditWhile([&](HWND edit) {
        for (const Step& step : steps) {
            realinput::Press(step.key);
            const std::pair<int, std::string> expected{step.index, step.text};
            ASSERT_TRUE(realinput::WaitFor(
                "the combo's index and the box's text", [&] { return std::make_pair(Combo->ItemIndex(), TextOf(edit)); },
                expected));
        }
    });
}

TEST_F(ComboBoxItem, TheListIndexFollowsTheTextIgnoringCase) {
    struct Case { const char* text; int index; };
    int changes = 0;
    struct TCounter : TObject {
        int* Count;
        void Changed(TObject*, const std::string&) { ++*Count; }
    } counter;
    counter.Count = &changes;
    Combo->OnChange = TTBKEditChange(&counter, &TCounter::Changed);
    for (const Case& c : {Case{"APRICOT", 1}, Case{"cherry", 2}, Case{"apr", -1}, Case{"Banana", -1}, Case{"", -1},
                          Case{"apple", 0}}) {
        Combo->DoChange(nullptr, c.text);
        EXPECT_EQ(Combo->ItemIndex(), c.index) << c.text;
    }
    EXPECT_GE(changes, 6);
}

TEST_F(ComboBoxItem, AChosenEntryBecomesTheTextAndTheImage) {
    struct TImages : TObject {
        std::vector<std::pair<std::string, int>> Asked;
        void Adjust(TTBKComboBoxItem*, const std::string& text, int index, int& image) {
            Asked.emplace_back(text, index);
            image += 10;
        }
    } images;
    Combo->OnAdjustImageIndex = TTBKCAdjustImageIndex(&images, &TImages::Adjust);
    Combo->SetItemIndex(2);
    EXPECT_EQ(Combo->Text(), "Cherry");
    EXPECT_EQ(Combo->GetImageIndex(), 12);
    EXPECT_EQ(Combo->GetImageIndex(), 12);  // cached
    ASSERT_EQ(images.Asked.size(), 1u);
    EXPECT_EQ(images.Asked[0], std::make_pair(std::string("Cherry"), -1));
    // The list asks the item for each entry's image.
    EXPECT_EQ(Combo->List()->GetImageIndex(1), 11);
    EXPECT_EQ(images.Asked.back(), std::make_pair(std::string("Apricot"), 1));
}

// The box's image is the chosen entry's: a change of the list's index shows the new entry's image even when
// the text already named that entry, and no image once no entry is chosen.
TEST_F(ComboBoxItem, TheBoxShowsTheImageOfTheEntryTheListChose) {
    TOwned<TBitmap> strip(New<TBitmap>());
    strip->SetSize(48, 16);
    const TColor colors[] = {clRed, clLime, clBlue};
    for (int i = 0; i < 3; ++i) {
        strip->Canvas()->Brush()->SetColor(colors[i]);
        strip->Canvas()->FillRect(Rect(16 * i, 0, 16 * i + 16, 16));
    }
    TOwned<TImageList> images(New<TImageList>(nullptr));
    images->SetWidth(16);
    images->SetHeight(16);
    images->AddMasked(strip.get(), clFuchsia);
    Combo->SetImages(images.get());
    Combo->SetShowImage(true);
    Combo->SetText("Cherry");  // the text of entry 2, but no entry chosen yet
    auto showsBlue = [&](const char* shotName) {
        const TRect r = Window->View()->Find(Combo)->BoundsRect;
        return Window->Shoot(shotName).Contains(r, RGB(0, 0, 255));
    };
    EXPECT_FALSE(showsBlue("Combo_ImageNoEntry"));
    Combo->SetItemIndex(2);
    EXPECT_EQ(Combo->GetImageIndex(), 2);
    EXPECT_TRUE(showsBlue("Combo_ImageOfCherry"));
    Combo->SetItemIndex(-1);
    EXPECT_EQ(Combo->GetImageIndex(), -1);
    EXPECT_FALSE(showsBlue("Combo_ImageNoEntryAgain"));
    Combo->SetImages(nullptr);
}

// An image handler that looks the text up among the strings sees every change of them; so does a change of
// the item's own image index.
TEST_F(ComboBoxItem, TheImageIsAskedAgainAfterTheStringsOrTheImageIndexChange) {
    struct TByPosition : TObject {
        TTBKComboBoxItem* Combo = nullptr;
        void Adjust(TTBKComboBoxItem*, const std::string& text, int index, int& image) {
            if (index < 0 && image < 0) image = 20 + Combo->Strings()->IndexOf(text);
        }
    } byPosition;
    byPosition.Combo = Combo;
    Combo->OnAdjustImageIndex = TTBKCAdjustImageIndex(&byPosition, &TByPosition::Adjust);
    Combo->SetText("Cherry");
    EXPECT_EQ(Combo->GetImageIndex(), 22);
    Combo->Strings()->Insert(0, "Banana");
    EXPECT_EQ(Combo->GetImageIndex(), 23);
    Combo->Strings()->Delete(0);
    EXPECT_EQ(Combo->GetImageIndex(), 22);
    Combo->SetImageIndex(5);
    EXPECT_EQ(Combo->GetImageIndex(), 5);
}

// A form whose handlers the combo's events name in form text.
class TComboForm : public TForm {
    MQ_CLASS(TComboForm, TForm)
public:
    using TForm::TForm;
    int Drawn = 0, Measured = 0;
    void Combo1DrawItem(TTBKCustomList*, TCanvas*, const TRect&, int, int, bool&) { ++Drawn; }
    void Combo1MeasureHeight(TTBKCustomList*, TCanvas*, int&) { ++Measured; }
};

const TMetaClass& TComboForm::StaticClass() {
    static const TMetaClass info = TClassDef<TComboForm>("TComboForm")
                                       .Handler(MQ_NAMED(Combo1DrawItem))
                                       .Handler(MQ_NAMED(Combo1MeasureHeight));
    return info;
}

TEST(ComboBoxStreaming, AComboReadFromFormTextHasItsListAmongItsSubitemsAndItsEvents) {
    TOwned<TComboForm> form(New<TComboForm>(Application, TCreateNew{}));
    form->SetName("ComboForm");
    auto* menu = New<TTBKPopupMenu>(form.get());
    menu->SetName("Menu1");
    auto* combo = New<TTBKComboBoxItem>(form.get());
    combo->SetName("Combo1");
    for (const char* s : {"Apple", "Apricot"}) combo->Strings()->Add(s);
    combo->SetText("Apricot");
    combo->SetMinListWidth(90);
    combo->OnDrawItem() = TTBKLPaintEvent(form.get(), &TComboForm::Combo1DrawItem);
    combo->OnMeasureHeight() = TTBKLMeasureHeight(form.get(), &TComboForm::Combo1MeasureHeight);
    menu->Items()->Add(combo);
    EXPECT_EQ(combo->Count(), 0);  // made in code: no list among the subitems until it pops up
    const std::string text = WriteFormText(WriteComponent(form.get()));
    EXPECT_NE(text.find("OnDrawItem = Combo1DrawItem"), std::string::npos) << text;

    TOwned<TComboForm> copy(New<TComboForm>(nullptr, TCreateNew{}));
    copy->SetName("ComboForm");
    ReadComponentText(copy.get(), text);
    auto* read = dynamic_cast<TTBKComboBoxItem*>(copy->FindComponent("Combo1"));
    ASSERT_NE(read, nullptr) << text;
    EXPECT_EQ(read->Strings()->Count(), 2) << text;
    EXPECT_EQ(read->MinListWidth(), 90);
    EXPECT_EQ(read->ItemIndex(), 1);
    ASSERT_EQ(read->Count(), 1);
    EXPECT_EQ(read->Items(0), read->List());
    // The events landed on the list, bound to the copy's handlers.
    int height = 0;
    read->List()->DoDrawItem(nullptr, TRect{}, 0, -1);
    read->List()->DoMeasureHeight(nullptr, height);
    EXPECT_EQ(copy->Drawn, 1);
    EXPECT_EQ(copy->Measured, 1);
    EXPECT_EQ(form->Drawn, 0);
}

}  // namespace
