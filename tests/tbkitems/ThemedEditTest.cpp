// The themed edit and drop-down items: their viewers, editing in place through real keys (the change event,
// Enter and Esc through StartEditing, the alignment the edit control gets, the box opened on the painted box
// in a real popup), the masked text, and the drop-down button's part.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "forms/Forms.h"
#include "tbk/TBKExtItems.h"
#include "tbk/TBKPopup.h"
#include "tests/support/RealInput.h"
#include "tests/tbkitems/ItemsTestSupport.h"
#include "toolbar/TBItemToolbarFont.h"
#include "toolbar/Tbcommon.h"

namespace {

// Each test adds items to a fresh root and shows them in a window built over Root.get(). TearDown
// drops the window first because it was made over the root's items, so the root must outlive it.
class ThemedEdit : public ::testing::Test {
protected:
    void SetUp() override { Root = MakeOwned<TTBKRootItem>(nullptr); }
    void TearDown() override {
        Window.reset();
        Root.reset();
    }
    // Every item gets an edit width of 120 so edit viewers have a box to size. It is appended to
    // the root, so items appear in the order they were added.
    template <class T = TTBKEditItem>
    T* Add(const std::string& text = {}) {
        T* item = New<T>(nullptr);
        item->SetText(text);
        item->SetEditWidth(120);
        Root->Add(item);
        return item;
    }
    // Assigning a new window destroys the previous one, so a test can call this again to get fresh
    // viewers after changing items or options. ValidatePositions lays the items out, so Find and
    // BoundsRect give placed viewers.
    TTBView* MakeView(bool toolbar, TTBViewOrientation orientation = tbvoHorizontal) {
        Window = std::make_unique<tbktest::TThemedViewWindow>(Root.get(), toolbar,
                                                              toolbar ? TVT_NORMALTOOLBAR : TVT_POPUPMENU);
        Window->View()->SetOrientation(orientation);
        Window->View()->ValidatePositions();
        return Window->View();
    }
    // The in-place edit control is looked up by class among the host window's children. Null means
    // no box is open, which is how the scripts below tell when editing has begun and ended.
    HWND EditWindow() const { return FindWindowExW(Window->Host()->Handle(), nullptr, L"TTBKEdit", nullptr); }

    // Edits `item` through StartEditing while a person types `keys` into the box that opens.
    bool EditWith(TTBKEditItem* item, const std::function<void()>& keys) {
        // The script runs alongside StartEditing. It types only once the box exists, since keys
        // sent earlier would not reach it, and then waits for the box to close before finishing.
        realinput::TInputScript script([&] {
            ASSERT_TRUE(realinput::WaitUntil([&] { return EditWindow() != nullptr; }));
            keys();
            realinput::WaitUntil([&] { return EditWindow() == nullptr; });
        });
        const bool changed = item->StartEditing(Window->View());
        // Joining before returning ties the script's failures and the returned flag to this one
        // edit, so the next call starts with no script still running.
        script.Join();
        return changed;
    }

    TOwned<TTBKRootItem> Root;
    std::unique_ptr<tbktest::TThemedViewWindow> Window;
};

// In a vertical toolbar only an edit item with tboUseEditWhenVertical gets the edit viewer; plain
// edit items and drop-down items fall back to the ordinary themed viewer. The horizontal view
// built next gives both kinds their own viewers.
TEST_F(ThemedEdit, ViewerClassesFollowTheViewAndOptions) {
    TTBKEditItem* edit = Add();
    TTBKEditItem* vertical = Add();
    vertical->SetEditOptions({tboUseEditWhenVertical});
    auto* drop = Add<TTBKDropDownItem>();
    TTBView* view = MakeView(true, tbvoVertical);
    EXPECT_EQ(view->Find(edit)->ClassType(), &TTBKItemViewer::StaticClass());
    EXPECT_EQ(view->Find(vertical)->ClassType(), &TTBKEditItemViewer::StaticClass());
    EXPECT_EQ(view->Find(drop)->ClassType(), &TTBKItemViewer::StaticClass());
    view = MakeView(true);
    EXPECT_EQ(view->Find(edit)->ClassType(), &TTBKEditItemViewer::StaticClass());
    EXPECT_EQ(view->Find(drop)->ClassType(), &TTBKDropDownItemViewer::StaticClass());
    // The cast rests on the class check two lines above.
    auto* viewer = static_cast<TTBKEditItemViewer*>(view->Find(edit));
    EXPECT_TRUE(viewer->GetEditControlClass() == TTBEditControlClass::Of<TTBKEdit>());
    EXPECT_TRUE(edit->GetPopupWindowClass() == TTBPopupWindowClass::Of<TTBKPopupWindow>());
    EXPECT_EQ(view->Find(drop)->GetAccRole(), 46);
}

// The cases run in order on one item, so Esc is tried after Enter has already stored new. The
// expected text new in the second case therefore shows that Esc kept the earlier result. OnChange
// fires on every keystroke with the text so far, even for keys that Esc later throws away.
TEST_F(ThemedEdit, StartEditingThroughRealKeys) {
    TTBKEditItem* item = Add("old");
    item->SetAlignment(taRightJustify);
    std::vector<std::string> changes;
    LONG style = 0;
    struct Log : TObject {
        std::function<void(const std::string&)> heard;
        void Changed(TObject*, const std::string& text) { heard(text); }
    } log;
    log.heard = [&](const std::string& text) {
        changes.push_back(text);
        // The style is read while the change event runs, that is while the edit box exists, so it
        // holds the alignment the box was given.
        style = GetWindowLongW(EditWindow(), GWL_STYLE);
    };
    item->OnChange = TTBKEditChange(&log, &Log::Changed);
    MakeView(true);
    // The window must be shown for the real keys and the in-place box to reach it.
    Window->Show();

    struct Case {
        const char* what;
        std::function<void()> keys;
        bool changed;
        const char* text;
        std::vector<std::string> changes;
    } cases[] = {
        {"Enter keeps the typed text", [] { realinput::TypeText("new"); realinput::Press(VK_RETURN); }, true, "new",
         {"n", "ne", "new"}},
        {"Esc leaves the text", [] { realinput::TypeText("xy"); realinput::Press(VK_ESCAPE); }, false, "new",
         {"x", "xy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changes.clear();
        EXPECT_EQ(EditWith(item, c.keys), c.changed);
        EXPECT_EQ(item->Text(), c.text);
        EXPECT_EQ(changes, c.changes);
        // After each edit, whichever key ended it, the item is left unchecked and the view holds
        // no mouse capture.
        EXPECT_FALSE(item->Checked());
        EXPECT_FALSE(Window->View()->Capture());
        // The box was right-aligned while editing.
        EXPECT_EQ(style & (ES_RIGHT | ES_CENTER), ES_RIGHT);
    }
}

// The masked item must paint pixel for pixel like an item whose text is five stars, so the mask
// puts one star per character rather than one per byte.
TEST_F(ThemedEdit, PasswordCharacterHidesEachCharacterOnce) {
    TTBKEditItem* secret = Add("h\xC3\xA9llo");  // five characters, six bytes
    secret->SetPasswordChar("*");
    TTBKEditItem* plain = Add("*****");
    MakeView(true);
    // Each viewer is painted at the origin of a white bitmap of its own size, so two items of
    // equal size compare pixel by pixel wherever the view placed them.
    auto render = [&](TTBKEditItem* item) {
        TTBItemViewer* viewer = Window->View()->Find(item);
        const TRect b = viewer->BoundsRect;
        TOwned<TBitmap> bitmap = MakeOwned<TBitmap>();
        bitmap->SetSize(b.Width(), b.Height());
        bitmap->Canvas()->Brush()->SetColor(clWhite);
        bitmap->Canvas()->FillRect(Rect(0, 0, b.Width(), b.Height()));
        viewer->Paint(bitmap->Canvas(), TRect{0, 0, b.Width(), b.Height()}, false, false, false);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) pixels.push_back(GetPixel(bitmap->Canvas()->Handle(), x, y));
        return pixels;
    };
    const auto masked = render(secret), reference = render(plain);
    EXPECT_EQ(masked, reference);
    // Without this check, two blank paintings would also compare equal.
    EXPECT_NE(std::count(masked.begin(), masked.end(), RGB(0, 0, 0)), 0) << "the stars were painted";
    Window->Shoot("PasswordEdit");
}

// The edit caption is painted, and takes room before the box, only in popups; a toolbar shows the box alone.
TEST_F(ThemedEdit, CaptionMovesTheEditBoxOnlyWhereItIsShown) {
    TTBKEditItem* plain = Add("plain");
    TTBKEditItem* captioned = Add("captioned");
    captioned->SetEditCaption("Name:");
    // The box opened for `item` by a person's Enter, relative to the item's bounds.
    auto boxOf = [&](TTBKEditItem* item) {
        RECT box{};
        EditWith(item, [&] {
            // The rectangle is read while the box is still open, before Esc closes it.
            GetWindowRect(EditWindow(), &box);
            realinput::Press(VK_ESCAPE);
        });
        // GetWindowRect gives screen coordinates. Mapping both corners into the host's client area
        // and then subtracting the item's top-left gives the box relative to its own item, so
        // items at different places can be compared.
        MapWindowPoints(nullptr, Window->Host()->Handle(), reinterpret_cast<POINT*>(&box), 2);
        const TRect bounds = Window->View()->Find(item)->BoundsRect;
        OffsetRect(&box, -bounds.Left, -bounds.Top);
        return box;
    };
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ToolbarFont()->Handle());
    // The expected shift is the caption's width in the toolbar font plus a theme metric. The DC
    // gets its old font back before it is deleted.
    const int captionRoom = GetTextWidth(dc, "Name:", true) + CurrentTheme->GetIntegerMetrics(34);
    SelectObject(dc, old);
    DeleteDC(dc);
    struct Case {
        const char* what;
        bool toolbar;
        int shift;
    } cases[] = {{"toolbar", true, 0}, {"popup", false, captionRoom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own window of the chosen type and shows it so real keys reach it.
        MakeView(c.toolbar);
        Window->Show();
        const RECT without = boxOf(plain), with = boxOf(captioned);
        EXPECT_EQ(with.left, without.left + c.shift);
        EXPECT_EQ(with.top, without.top);
        EXPECT_EQ(with.right, without.right);
        EXPECT_EQ(with.bottom, without.bottom);
        EXPECT_GT(with.right - with.left, 0);
    }
}

// The default theme, noting where each captioned edit box was painted (by the caption painted before it).
class TEditFrameTheme : public TTBKDefaultTheme {
    MQ_CLASS(TEditFrameTheme, TTBKDefaultTheme)
public:
    using TTBKDefaultTheme::TTBKDefaultTheme;
    // The theme is registered under this name so TBKSetTheme can select it.
    static constexpr const char* kName = "EditFrameRecorder";
    // The map is a function-local static, so it outlives any theme instance the framework creates
    // and can be read after the popup is gone. It is keyed by caption, so each captioned item
    // keeps one frame, the latest one painted.
    static std::map<std::string, TRect>& Frames() {
        static std::map<std::string, TRect> frames;
        return frames;
    }
    void PaintCaption(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& info, const std::string& caption,
                      unsigned format, bool rotated) override {
        FLastCaption = caption;
        TTBKDefaultTheme::PaintCaption(canvas, rect, info, caption, format, rotated);
    }
    void PaintEditFrame(TCanvas* canvas, const TRect& rect, TTBKItemInfo& itemInfo,
                        const TTBKEditInfo& editInfo) override {
        // The pairing rests on order: an item's caption is painted before its edit frame, so the
        // frame is filed under that item's caption.
        Frames()[FLastCaption] = rect;
        TTBKDefaultTheme::PaintEditFrame(canvas, rect, itemInfo, editInfo);
    }

private:
    std::string FLastCaption;
};
MQ_DEFINE_CLASS(TEditFrameTheme)

bool IsThemedPopupWindow(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return std::wstring(name).rfind(L"TTBKPopupWindow", 0) == 0 && IsWindowVisible(w);
}

// In a real popup the box that a person's Enter opens lies on the painted box, also when the item's font
// settings make its caption bolder and larger than the menu's font: the caption is measured in the font it
// is painted in.
TEST(ThemedEditInAPopup, TheOpenedBoxLiesOnThePaintedBoxWhateverTheCaptionFont) {
    // The scope registers the recording theme only if this process has not done so already,
    // selects it and empties the frame map. Its destructor returns to Default even when an ASSERT
    // ends the test early.
    struct TThemeScope {
        TThemeScope() {
            if (!IsTBKThemeAvailable(TEditFrameTheme::kName))
                RegisterTBKTheme(TEditFrameTheme::kName, ThemeClassOf<TEditFrameTheme>());
            TBKSetTheme(TEditFrameTheme::kName);
            TEditFrameTheme::Frames().clear();
        }
        ~TThemeScope() { TBKSetTheme("Default"); }
    } theme;
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    // The form is brought forward so the keys typed by the script go to this application.
    realinput::Activate(form->Handle());
    struct Case {
        const char* caption;
        bool boldAndLarge;
    } cases[] = {{"Name:", false}, {"Size:", true}};
    std::map<std::string, RECT> boxes;  // the opened box, in the popup's client coordinates
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A fresh menu per case holds only this item, so both popups lay it out at the same place
        // and differ only in the caption's font.
        auto* menu = New<TTBKPopupMenu>(form.get());
        auto* item = New<TTBKEditItem>(form.get());
        item->SetEditCaption(c.caption);
        item->SetEditWidth(80);
        item->SetText("text");
        if (c.boldAndLarge) {
            item->FontSettings()->SetBold(tsTrue);
            item->FontSettings()->SetSize(200);
        }
        menu->Items()->Add(item);
        RECT box{};
        // The script drives the popup. Down selects the only item and Enter opens its box. The
        // box's rectangle is taken in the popup's client coordinates, then one Esc closes the box
        // and a second Esc closes the popup. Each step waits for the window it acts on, so no key
        // lands in the wrong loop.
        realinput::TInputScript script([&] {
            HWND popup = realinput::WaitForWindow(IsThemedPopupWindow);
            ASSERT_NE(popup, nullptr);
            // The menu loop takes keys typed before it first waits.
            realinput::Press(VK_DOWN);
            realinput::Press(VK_RETURN);
            HWND edit = nullptr;
            EXPECT_TRUE(realinput::WaitUntil("the edit box opened", [&] {
                edit = FindWindowExW(popup, nullptr, L"TTBKEdit", nullptr);
                return edit != nullptr;
            }));
            if (edit) {
                GetWindowRect(edit, &box);
                MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&box), 2);
                realinput::Press(VK_ESCAPE);
                EXPECT_TRUE(realinput::WaitUntilGone(edit));
            }
            realinput::Press(VK_ESCAPE);
            EXPECT_TRUE(realinput::WaitUntilGone(popup));
        });
        menu->Popup(200, 200);
        // Joining after Popup means the script's expectations are all recorded before the results
        // are checked.
        script.Join();
        // Pending messages are handled before the recorded frames are read.
        Application->ProcessMessages();
        // A zero-width box means the edit never opened, and no frame entry means its frame was
        // never painted. Either would make the comparisons below meaningless.
        ASSERT_GT(box.right - box.left, 0) << "no box opened";
        ASSERT_EQ(TEditFrameTheme::Frames().count(c.caption), 1u) << "no box painted";
        boxes[c.caption] = box;
        menu->Free();  // with its items
    }
    // Each popup holds the item alone, at the same place: the box opens at the same distance from the
    // painted box in both.
    const TRect plainFrame = TEditFrameTheme::Frames()["Name:"], boldFrame = TEditFrameTheme::Frames()["Size:"];
    // The bolder, larger caption must push the painted box right. Without that, equal offsets
    // below would not show that the caption was measured in its own font.
    ASSERT_GT(boldFrame.Left, plainFrame.Left) << "the bolder, larger caption takes more room";
    EXPECT_EQ(boxes["Size:"].left - boldFrame.Left, boxes["Name:"].left - plainFrame.Left);
    EXPECT_EQ(boxes["Size:"].top - boldFrame.Top, boxes["Name:"].top - plainFrame.Top);
    EXPECT_EQ(boxes["Size:"].right - boldFrame.Right, boxes["Name:"].right - plainFrame.Right);
}

// The drop-down viewer keeps a button-wide indent after its text. IsPtInButtonPart switches
// between x = width - button - 1 and x = width - button: for example, with a 20-pixel button in a
// 140-pixel viewer, 119 counts and 120 does not.
TEST_F(ThemedEdit, DropDownButtonPartAndEditInfo) {
    auto* drop = Add<TTBKDropDownItem>("pick");
    MakeView(true);
    auto* viewer = static_cast<TTBKDropDownItemViewer*>(Window->View()->Find(drop));
    const int width = viewer->BoundsRect.Width();
    const int button = CurrentTheme->GetIntegerMetrics(65);
    EXPECT_EQ(viewer->GetIndentAfter(), button);
    EXPECT_TRUE(viewer->IsPtInButtonPart(width - button - 1, 2));
    EXPECT_FALSE(viewer->IsPtInButtonPart(width - button, 2));
    drop->SetDropDownList(true);
    EXPECT_FALSE(viewer->IsPtInButtonPart(1, 2)) << "a drop-down list opens from anywhere";

    // The edit info is built from the item info, so GetItemInfo comes first. The right button's
    // width equals the same theme metric, and its state differs between the enabled item and the
    // disabled one.
    TTBKItemInfo info{};
    viewer->GetItemInfo(info, true, true, false);
    TTBKEditInfo edit{};
    viewer->GetEditInfo(edit, info);
    EXPECT_EQ(edit.RightBtnWidth, button);
    EXPECT_EQ(edit.RightBtnInfo.ButtonType, 1);
    EXPECT_EQ(edit.RightBtnInfo.ButtonState, 2 | 4);
    drop->SetEnabled(false);
    // The item info is taken again after disabling, since the edit info is derived from it.
    viewer->GetItemInfo(info, false, false, false);
    viewer->GetEditInfo(edit, info);
    EXPECT_EQ(edit.RightBtnInfo.ButtonState, 1);
    // A drop-down item always selects its first entry and carries the combo style.
    EXPECT_TRUE(drop->AlwaysSelectFirst());
    EXPECT_TRUE(drop->ItemStyle().Contains(tbisCombo));
}

}  // namespace
