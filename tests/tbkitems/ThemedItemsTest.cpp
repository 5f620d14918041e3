// The themed item kinds: the classes they hand the framework, their setters' change notices, and their
// properties in form text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"
#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKPopup.h"
#include "tests/tbkitems/ItemsTestSupport.h"

namespace {

using tbtest::TRecorder;

// Counts only the notes that ask for both a repaint and a resize; plain invalidations are ignored.
int ResizeNotes(const TRecorder& recorder) {
    int n = 0;
    for (const tbtest::TNote& note : recorder.Notes)
        if (note.Action == tbicInvalidateAndResize) ++n;
    return n;
}

// Items, submenus and visibility toggles all get the themed item viewer, and separators get their
// own themed viewer. The popup window class for items and the root is the themed popup window.
TEST(ThemedItems, FactoriesNameTheThemedClasses) {
    TOwned<TTBKRootItem> root = MakeOwned<TTBKRootItem>(nullptr);
    auto* item = New<TTBKItem>(root.get());
    auto* submenu = New<TTBKSubmenuItem>(root.get());
    auto* separator = New<TTBKSeparatorItem>(root.get());
    auto* toggle = New<TTBKVisibilityToggleItem>(root.get());
    struct Case {
        const char* what;
        TTBItemViewerClass got, want;
    } viewers[] = {
        {"item", item->GetItemViewerClass(nullptr), TTBItemViewerClass::Of<TTBKItemViewer>()},
        {"submenu", submenu->GetItemViewerClass(nullptr), TTBItemViewerClass::Of<TTBKItemViewer>()},
        {"toggle", toggle->GetItemViewerClass(nullptr), TTBItemViewerClass::Of<TTBKItemViewer>()},
        {"separator", separator->GetItemViewerClass(nullptr), TTBItemViewerClass::Of<TTBKSeparatorItemViewer>()},
    };
    // When a case fails, ClassName in the message names the class actually given.
    for (const Case& c : viewers) EXPECT_TRUE(c.got == c.want) << c.what << " gave " << c.got.ClassName();
    // Same class, different metaclass: a plain viewer is not a themed one.
    EXPECT_FALSE(item->GetItemViewerClass(nullptr) == TTBItemViewerClass::Of<TTBItemViewer>());

    const TTBPopupWindowClass popup = TTBPopupWindowClass::Of<TTBKPopupWindow>();
    EXPECT_TRUE(item->GetPopupWindowClass() == popup);
    EXPECT_TRUE(submenu->GetPopupWindowClass() == popup);
    EXPECT_TRUE(root->GetPopupWindowClass() == popup);

    // A themed popup menu keeps its items in a themed root, and it answers TBM_GETVIEWTYPE with
    // the popup menu view type.
    TOwned<TTBKPopupMenu> menu = MakeOwned<TTBKPopupMenu>(nullptr);
    EXPECT_EQ(menu->Items()->ClassType(), &TTBKRootItem::StaticClass());
    TMessage query{TBM_GETVIEWTYPE, 0, 0, 0};
    menu->Dispatch(query);
    EXPECT_EQ(query.Result, TVT_POPUPMENU);
}

// Each setter runs twice with the same value. Exactly one resize note means the second call saw no
// change and stayed silent.
TEST(ThemedItems, SettersAnnounceOnlyRealChanges) {
    TOwned<TTBKRootItem> root = MakeOwned<TTBKRootItem>(nullptr);
    auto* item = New<TTBKSubmenuItem>(root.get());
    auto* separator = New<TTBKSeparatorItem>(root.get());
    root->Add(item);
    root->Add(separator);
    // The recorder is attached to the root, so it hears changes of both items.
    TRecorder recorder(root.get());
    struct Case {
        const char* what;
        std::function<void()> set;
        int notes;  // after setting the same value twice
    } cases[] = {
        {"Layout", [&] { item->SetLayout(tbklGlyphTop); }, 1},
        {"MinHeight", [&] { item->SetMinHeight(30); }, 1},
        {"MinWidth", [&] { item->SetMinWidth(40); }, 1},
        {"Stretch", [&] { item->SetStretch(true); }, 1},
        {"DropdownCombo", [&] { item->SetDropdownCombo(true); }, 1},
        {"Size", [&] { separator->SetSize(4); }, 1},
        {"FontSettings", [&] { item->FontSettings()->SetBold(tsTrue); }, 1},
    };
    for (const Case& c : cases) {
        recorder.Notes.clear();
        c.set();
        c.set();
        EXPECT_EQ(ResizeNotes(recorder), c.notes) << c.what;
    }
    // The Stretch and DropdownCombo setters also show in the item's style, alongside the submenu
    // style.
    EXPECT_TRUE(item->ItemStyle().Contains(tbisStretch));
    EXPECT_TRUE(item->ItemStyle().Contains(tbisCombo));
    EXPECT_TRUE(item->ItemStyle().Contains(tbisSubmenu));

    // Below -1 is kept as -1 (the theme's size); -1 again is no change.
    recorder.Notes.clear();
    separator->SetSize(-5);
    EXPECT_EQ(separator->Size(), -1);
    EXPECT_EQ(ResizeNotes(recorder), 1);
    // -3 is also stored as -1, which is no change, so no second note appears.
    separator->SetSize(-3);
    EXPECT_EQ(ResizeNotes(recorder), 1);

    // Invalidate asks for a repaint only.
    recorder.Notes.clear();
    item->Invalidate();
    ASSERT_EQ(recorder.Notes.size(), 1u);
    EXPECT_EQ(recorder.Notes[0].Action, tbicInvalidate);
}

// The toggle takes the panel's caption and is checked while the panel is visible. Click hides the
// panel, but the checkmark follows only once InitiateAction updates the toggle. Freeing the panel
// clears the toggle's link to it.
TEST(ThemedItems, VisibilityToggleFollowsItsControl) {
    TOwned<TForm> form(New<TForm>(Application, TCreateNew{}));
    auto* panel = New<TPanel>(form.get());
    panel->SetCaption("Tools");
    panel->SetParent(form.get());
    auto* toggle = New<TTBKVisibilityToggleItem>(form.get());
    toggle->SetControl(panel);
    EXPECT_EQ(toggle->Caption(), "Tools");
    EXPECT_TRUE(toggle->Checked());
    toggle->Click();
    EXPECT_FALSE(panel->Visible());
    toggle->InitiateAction();
    EXPECT_FALSE(toggle->Checked());
    panel->Free();
    EXPECT_EQ(toggle->Control(), nullptr);
}

// The menu text sets non-default properties on three items. Reading it must give the items in that
// order with those values.
TEST(ThemedItems, PropertiesTravelThroughFormText) {
    const std::string text =
        "object Menu1: TTBKPopupMenu\n"
        "  object Open1: TTBKItem\n"
        "    Caption = 'Open'\n"
        "    FontSettings.Bold = tsTrue\n"
        "    FontSettings.Size = 120\n"
        "    Layout = tbklGlyphTop\n"
        "    MinHeight = 30\n"
        "    MinWidth = 80\n"
        "    Stretch = True\n"
        "  end\n"
        "  object Sep1: TTBKSeparatorItem\n"
        "    Size = 4\n"
        "  end\n"
        "  object More1: TTBKSubmenuItem\n"
        "    Caption = 'More'\n"
        "    AlwaysSelectFirst = True\n"
        "    DropdownCombo = True\n"
        "    ToolBoxPopup = True\n"
        "  end\n"
        "end\n";
    TOwned<TTBKPopupMenu> menu = MakeOwned<TTBKPopupMenu>(nullptr);
    ReadComponentText(menu.get(), text);
    TTBCustomItem* root = menu->Items();
    ASSERT_EQ(root->Count(), 3);
    auto* open = dynamic_cast<TTBKItem*>(root->Items(0));
    auto* sep = dynamic_cast<TTBKSeparatorItem*>(root->Items(1));
    auto* more = dynamic_cast<TTBKSubmenuItem*>(root->Items(2));
    ASSERT_TRUE(open && sep && more);
    EXPECT_EQ(open->FontSettings()->Bold(), tsTrue);
    EXPECT_EQ(open->FontSettings()->Size(), 120);
    EXPECT_EQ(open->Layout(), tbklGlyphTop);
    EXPECT_EQ(open->MinHeight(), 30);
    EXPECT_EQ(open->MinWidth(), 80);
    EXPECT_TRUE(open->Stretch());
    EXPECT_EQ(sep->Size(), 4);
    EXPECT_TRUE(more->AlwaysSelectFirst());
    EXPECT_TRUE(more->DropdownCombo());
    EXPECT_TRUE(more->ToolBoxPopup());

    // Written again, only what differs from the defaults appears, and it reads back the same.
    const std::string written = WriteFormText(WriteComponent(menu.get()));
    // Layout was set, so it is written. Italic was never set, so it must not appear.
    EXPECT_NE(written.find("Layout = tbklGlyphTop"), std::string::npos) << written;
    EXPECT_EQ(written.find("MinHeight = 0"), std::string::npos) << written;
    EXPECT_EQ(written.find("FontSettings.Italic"), std::string::npos) << written;
    // Reading the written text into a new menu must give back the same items and values.
    TOwned<TTBKPopupMenu> copy = MakeOwned<TTBKPopupMenu>(nullptr);
    ReadComponentText(copy.get(), written);
    ASSERT_EQ(copy->Items()->Count(), 3);
    auto* openCopy = dynamic_cast<TTBKItem*>(copy->Items()->Items(0));
    ASSERT_NE(openCopy, nullptr);
    EXPECT_EQ(openCopy->FontSettings()->Size(), 120);
    EXPECT_EQ(openCopy->MinWidth(), 80);
}

}  // namespace
