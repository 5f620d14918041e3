// Items in form text: a component that holds an item tree writes the items as its children in tree order,
// leaves out what an action supplies, and reads them back into its tree.

#include <gtest/gtest.h>

#include "forms/Actions.h"
#include "rtl/FormReader.h"
#include "tests/toolbar/TBItemTestSupport.h"

namespace {

// Holds a tree, as a container or a popup menu does.
class TItemHolder : public TComponent, public ITBItems {
    MQ_CLASS(TItemHolder, TComponent)
public:
    // The root item belongs to FRoot and not to the component list. Setting the holder as the
    // root's parent component is what makes top-level items report the holder as their parent
    // component, which the last test checks.
    explicit TItemHolder(TComponent* owner) : TComponent(owner), FRoot(MakeOwned<TTBRootItem>(nullptr)) {
        FRoot->SetParentComponentField(this);
    }
    // The item tree is freed first, while the holder's other components still exist.
    void BeforeDestruction() override {
        FRoot.reset();
        TComponent::BeforeDestruction();
    }
    TTBCustomItem* GetItems() override { return FRoot.get(); }
    // Items are created with the holder as their owner, so they also appear among its components.
    // The first loop skips them and emits only the other components, and then the root emits the
    // items in tree order. This way each item is written exactly once, and its position follows
    // the tree.
    void GetChildren(const TGetChildProc& proc, const TComponent* root) const override {
        for (int i = 0; i < ComponentCount(); ++i)
            if (!dynamic_cast<TTBCustomItem*>(Components(i))) proc(Components(i));
        FRoot->GetChildren(proc, root);
    }
    // While the text is read, each child's order is passed to the root, which places the item at
    // that position in the tree.
    void SetChildOrder(TComponent* child, int order) override { FRoot->SetChildOrder(child, order); }

private:
    TOwned<TTBRootItem> FRoot;
};

MQ_DEFINE_CLASS(TItemHolder)

const TDfmProperty* FindProperty(const TDfmObject& object, const std::string& path) {
    for (const TDfmProperty& p : object.Properties)
        if (p.Path == path) return &p;
    return nullptr;
}

}  // namespace

TEST(ItemStream, FormTextRoundTripKeepsTreeOrder) {
    TOwned<TItemHolder> holder = MakeOwned<TItemHolder>(nullptr);
    holder->SetName("Holder");
    TTBCustomItem* root = holder->GetItems();
    TTBSubmenuItem* file = New<TTBSubmenuItem>(holder.get());
    file->SetName("FileMenu");
    file->SetCaption("&File");
    root->Add(file);
    TTBItem* open = New<TTBItem>(holder.get());
    open->SetName("OpenItem");
    open->SetCaption("&Open...");
    open->SetShortCut(MakeShortCut('O', scCtrl));
    file->Add(open);
    TTBSeparatorItem* sep = New<TTBSeparatorItem>(holder.get());
    sep->SetName("Sep1");
    file->Add(sep);
    TTBItem* quit = New<TTBItem>(holder.get());
    quit->SetName("QuitItem");
    quit->SetCaption("E&xit");
    quit->SetOptions({tboDefault});
    file->Add(quit);
    file->Move(2, 0);  // Exit first now: the text follows the tree, not creation order

    // The holder is written to form text and read into a fresh holder, so the copy's tree comes
    // from the text alone.
    const std::string text = WriteFormText(WriteComponent(holder.get()));
    TOwned<TItemHolder> copy = MakeOwned<TItemHolder>(nullptr);
    ReadComponentText(copy.get(), text);
    TTBCustomItem* copyRoot = copy->GetItems();
    // The text is printed when this fails, to show what was written.
    ASSERT_EQ(copyRoot->Count(), 1) << text;
    TTBCustomItem* copyFile = copyRoot->Items(0);
    EXPECT_EQ(copyFile->ClassName(), "TTBSubmenuItem");
    EXPECT_EQ(copyFile->Caption(), "&File");
    ASSERT_EQ(copyFile->Count(), 3);
    EXPECT_EQ(copyFile->Items(0)->Name(), "QuitItem");
    EXPECT_EQ(copyFile->Items(0)->Options(), TTBItemOptions{tboDefault});
    EXPECT_EQ(copyFile->Items(1)->Name(), "OpenItem");
    EXPECT_EQ(copyFile->Items(1)->ShortCut(), MakeShortCut('O', scCtrl));
    EXPECT_EQ(copyFile->Items(2)->ClassName(), "TTBSeparatorItem");
    // The read-back items are linked under their parent item, not just created.
    EXPECT_EQ(copyFile->Items(1)->Parent(), copyFile);
}

TEST(ItemStream, WhatTheActionSuppliesIsNotWritten) {
    TOwned<TItemHolder> holder = MakeOwned<TItemHolder>(nullptr);
    holder->SetName("Holder");
    TAction* action = New<TAction>(holder.get());
    action->SetName("OpenAction");
    action->SetCaption("&Open");
    action->SetHint("Opens");
    TTBItem* item = New<TTBItem>(holder.get());
    item->SetName("OpenItem");
    holder->GetItems()->Add(item);
    // Caption and Hint are set only on the action, and the item receives them through SetAction.
    // GroupIndex is set on the item itself.
    item->SetAction(action);
    item->SetGroupIndex(2);
    const TDfmObject written = WriteComponent(holder.get());
    const TDfmObject* itemText = nullptr;
    for (const TDfmObject& child : written.Children)
        if (child.Name == "OpenItem") itemText = &child;
    ASSERT_NE(itemText, nullptr);
    // Action and GroupIndex are the item's own values and are written. Caption and Hint come from
    // the action and are left out.
    EXPECT_NE(FindProperty(*itemText, "Action"), nullptr);
    EXPECT_EQ(FindProperty(*itemText, "Caption"), nullptr);
    EXPECT_EQ(FindProperty(*itemText, "Hint"), nullptr);
    EXPECT_NE(FindProperty(*itemText, "GroupIndex"), nullptr);
    // Once the item has a caption set directly, the caption counts as its own and appears in the
    // next write.
    item->SetCaption("Mine");
    const TDfmObject again = WriteComponent(holder.get());
    for (const TDfmObject& child : again.Children) {
        if (child.Name == "OpenItem") {
            EXPECT_NE(FindProperty(child, "Caption"), nullptr) << "its own caption is written";
        }
    }
}

// An item's streaming parent: the component that holds its parent's tree (a toolbar, a popup menu) for a
// top-level item, else its parent item; a root item has none of its own.
TEST(ItemStream, AnItemsParentComponentIsItsParentItemOrTheTreesHolder) {
    TOwned<TItemHolder> holder = MakeOwned<TItemHolder>(nullptr);
    TTBCustomItem* root = holder->GetItems();
    TTBSubmenuItem* file = New<TTBSubmenuItem>(holder.get());
    root->Add(file);
    TTBItem* open = New<TTBItem>(holder.get());
    file->Add(open);
    // The loose item has neither a parent item nor a holder, so, like the root, it reports no
    // parent component.
    TOwned<TTBItem> loose = MakeOwned<TTBItem>(nullptr);
    EXPECT_EQ(file->GetParentComponent(), holder.get());
    EXPECT_EQ(open->GetParentComponent(), file);
    EXPECT_EQ(root->GetParentComponent(), nullptr);
    EXPECT_EQ(loose->GetParentComponent(), nullptr);
}
