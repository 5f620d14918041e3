// The item tree: what Insert, Delete, Move and Clear announce and in which order, relays through embedded
// groups and link parents, listeners, failing calls, setters and options, radio groups, links, clicks,
// actions, the posted-click queue and shortcuts.

#include <gtest/gtest.h>

#include "forms/Actions.h"
#include "forms/ImgList.h"
#include "toolbar/Tbcommon.h"
#include "tests/toolbar/TBItemTestSupport.h"

using namespace tbtest;

namespace {

// Each test starts with a root named "Root" holding the plain items A, B and C at indexes 0 to 2.
// The items have no owner and live only in the root's tree.
class ItemTree : public ::testing::Test {
protected:
    void SetUp() override {
        Root = MakeOwned<TTBRootItem>(nullptr);
        Root->SetName("Root");
        for (const char* name : {"A", "B", "C"}) {
            TTBItem* item = New<TTBItem>(nullptr);
            item->SetName(name);
            Root->Add(item);
        }
    }
    // Item(i) indexes the root's current order, so after a Move or a Free the same index may name
    // a different item.
    TTBCustomItem* Item(int i) const { return Root->Items(i); }
    // This creates an item with no owner and no parent, ready to be inserted.
    TTBItem* Loose(const char* name) {
        TTBItem* item = New<TTBItem>(nullptr);
        item->SetName(name);
        return item;
    }
    // This returns a snapshot of a parent's children in order, so whole orders can be compared at
    // once.
    std::vector<TTBCustomItem*> Children(TTBCustomItem* parent) const {
        std::vector<TTBCustomItem*> out;
        for (int i = 0; i < parent->Count(); ++i) out.push_back(parent->Items(i));
        return out;
    }
    TOwned<TTBRootItem> Root;
};

// Relayed is the last parameter here, unlike in TNote, so that most calls can leave it out.
TNote N(TTBCustomItem* sender, TTBItemChangedAction action, int index, TTBCustomItem* item, bool relayed = false) {
    return TNote{sender, relayed, action, index, item};
}

}  // namespace

TEST_F(ItemTree, TreeOperationsAnnounceInOrder) {
    TTBCustomItem* a = Item(0);
    TTBCustomItem* b = Item(1);
    TTBCustomItem* c = Item(2);
    TTBCustomItem* r = Root.get();
    struct TCase {
        const char* Name;
        std::function<void()> Run;
        std::function<std::vector<TNote>()> Expected;
    };
    // D is shared between the cases: the insert case creates it, and the delete case expects it at
    // index 1.
    TTBItem* d = nullptr;
    // The tree goes A,B,C, then A,D,B,C after the insert, then A,B,C after Delete(1), then B,C,A
    // after Move(0,2). Move is announced as a deletion inside an update, followed by an insertion
    // that brings its own begin/end pair nested inside. Clear then deletes from the last index
    // down: A at 2, C at 1, B at 0.
    const std::vector<TCase> cases = {
        {"insert", [&] { d = Loose("D"); Root->Insert(1, d); },
         [&] { return std::vector<TNote>{N(r, tbicSubitemsBeginUpdate, -1, nullptr), N(r, tbicInserted, 1, d),
                                         N(r, tbicSubitemsEndUpdate, -1, nullptr)}; }},
        {"delete", [&] { Root->Delete(1); },
         [&] { return std::vector<TNote>{N(r, tbicDeleting, 1, d)}; }},
        {"move", [&] { Root->Move(0, 2); },
         [&] { return std::vector<TNote>{N(r, tbicSubitemsBeginUpdate, -1, nullptr), N(r, tbicDeleting, 0, a),
                                         N(r, tbicSubitemsBeginUpdate, -1, nullptr), N(r, tbicInserted, 2, a),
                                         N(r, tbicSubitemsEndUpdate, -1, nullptr),
                                         N(r, tbicSubitemsEndUpdate, -1, nullptr)}; }},
        {"clear", [&] { Root->Clear(); },
         [&] { return std::vector<TNote>{N(r, tbicDeleting, 2, a), N(r, tbicDeleting, 1, c),
                                         N(r, tbicDeleting, 0, b)}; }},
    };
    // The cases run in order on the same root, and each case's tree carries over to the next. Each
    // case gets a fresh recorder, so it hears only its own operation.
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        TRecorder rec(Root.get());
        tc.Run();
        EXPECT_EQ(rec.Notes, tc.Expected());
        if (std::string(tc.Name) == "delete") {
            EXPECT_EQ(d->Parent(), nullptr);  // taken out, not freed
            // After Delete, D is out of the tree but still alive, so the test frees it itself.
            d->Free();
        }
    }
    EXPECT_EQ(Root->Count(), 0);
}

TEST_F(ItemTree, MoveKeepsTheOthersInOrder) {
    TTBCustomItem* a = Item(0);
    TTBCustomItem* b = Item(1);
    TTBCustomItem* c = Item(2);
    // Move(2, 0) brings C to the front while A and B keep their relative order. Move(1, 1) names
    // the same index and leaves the order as it was.
    Root->Move(2, 0);
    EXPECT_EQ(Children(Root.get()), (std::vector<TTBCustomItem*>{c, a, b}));
    Root->Move(1, 1);
    EXPECT_EQ(Children(Root.get()), (std::vector<TTBCustomItem*>{c, a, b}));
}

TEST_F(ItemTree, EmbeddedGroupsAndLinkParentsRelay) {
    TTBGroupItem* group = New<TTBGroupItem>(nullptr);
    group->SetName("G");
    Root->Add(group);
    TOwned<TTBSubmenuItem> linker = MakeOwned<TTBSubmenuItem>(nullptr);
    linker->SetName("L");
    // L is not in the root's tree. It only links to G's subitems, so it can hear G's changes only
    // through that link.
    linker->SetLinkSubitems(group);
    TRecorder atRoot(Root.get()), atGroup(group), atLinker(linker.get());
    TTBItem* x = Loose("X");
    group->Add(x);
    const std::vector<TNote> own{N(group, tbicSubitemsBeginUpdate, -1, nullptr), N(group, tbicInserted, 0, x),
                                 N(group, tbicSubitemsEndUpdate, -1, nullptr)};
    EXPECT_EQ(atGroup.Notes, own);
    // The relayed copies keep the group as sender and keep the same index and item. Only the
    // Relayed flag differs.
    std::vector<TNote> relayed = own;
    for (TNote& n : relayed) n.Relayed = true;
    EXPECT_EQ(atRoot.Notes, relayed) << "the embedded group's parent hears it, relayed";
    EXPECT_EQ(atLinker.Notes, relayed) << "the item linking the group hears it, relayed";
}

TEST_F(ItemTree, ListenersMayLeaveWhileCalled) {
    // Both recorders listen on the root. The leaving recorder registers first and unregisters
    // during the first notification.
    TRecorder leaving(Root.get()), staying(Root.get());
    leaving.LeaveOnFirstCall = true;
    // The caption changes are made on children, and the root's listeners hear them.
    Item(0)->SetCaption("x");
    Item(1)->SetCaption("y");
    EXPECT_EQ(leaving.Notes.size(), 1u);
    EXPECT_EQ(staying.Notes.size(), 2u) << "the listener after the leaving one is not skipped";
}

TEST_F(ItemTree, RegisteringTwiceNeedsTwoUnregisters) {
    TRecorder rec(Root.get());
    // The recorder's constructor already registered it once, so after this second registration and
    // one unregistration it is still registered. Its destructor removes the remaining
    // registration.
    Root->RegisterNotification(rec.Proc());
    Root->UnregisterNotification(rec.Proc());
    Item(0)->SetCaption("x");
    EXPECT_EQ(rec.Notes.size(), 1u) << "one call per listener, however often it registered";
}

TEST_F(ItemTree, FailingCallsChangeNothing) {
    TTBCustomItem* a = Item(0);
    // A second root is used to try inserting A, which already has a parent.
    TOwned<TTBRootItem> other = MakeOwned<TTBRootItem>(nullptr);
    TTBSubmenuItem* sub = New<TTBSubmenuItem>(nullptr);
    Root->Add(sub);
    TTBItem* deep = Loose("Deep");
    sub->Add(deep);
    // The root's order before any failing call, compared after each one.
    const std::vector<TTBCustomItem*> before = Children(Root.get());
    TRecorder rec(Root.get());
    struct TCase {
        const char* Name;
        std::function<void()> Run;
        const char* Message;
    };
    // Insert accepts indexes 0 to Count(), where Count() appends, so Count()+1 fails. Items and
    // Move accept only 0 to Count()-1, so Count() fails for both. The "into" cases first take sub
    // out of the root, so that only the check against cycles can reject them.
    const std::vector<TCase> cases = {
        {"already inserted", [&] { other->Add(a); }, "Toolbar item already inserted"},
        {"index past the end", [&] { Root->Insert(Root->Count() + 1, Loose("Z")); }, "Toolbar item index out of range"},
        {"negative index", [&] { Root->Delete(-1); }, "Toolbar item index out of range"},
        {"get past the end", [&] { Root->Items(Root->Count()); }, "Toolbar item index out of range"},
        {"move past the end", [&] { Root->Move(0, Root->Count()); }, "Toolbar item index out of range"},
        {"into itself", [&] { Root->Remove(sub); sub->Add(sub); }, "Toolbar item cannot be inserted into itself or its subitems"},
        {"into its own subitem", [&] { Root->Remove(sub); deep->Add(sub); }, "Toolbar item cannot be inserted into itself or its subitems"},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        rec.Notes.clear();
        try {
            tc.Run();
            ADD_FAILURE() << "no error";
        } catch (const ETBItemError& e) {
            EXPECT_EQ(e.Message(), tc.Message);
        }
        // Removing sub and adding it back produces notifications, so the "into" cases skip the
        // empty-notes check. They check that sub and deep are unchanged and put sub back at the
        // end of the root, where it was before.
        if (std::string(tc.Name).starts_with("into")) {
            EXPECT_EQ(sub->Count(), 1);
            EXPECT_EQ(deep->Count(), 0);
            EXPECT_EQ(sub->Parent(), nullptr);
            Root->Add(sub);
            continue;
        }
        EXPECT_TRUE(rec.Notes.empty());
        EXPECT_EQ(Children(Root.get()), before);
        EXPECT_EQ(other->Count(), 0);
        EXPECT_EQ(a->Parent(), Root.get());
    }
    // Deep is still under sub, and sub's parent (the root again) is not inside sub, so no cycle
    // was made.
    EXPECT_EQ(deep->Parent(), sub);
    EXPECT_FALSE(sub->ContainsItem(sub->Parent()));
}

TEST_F(ItemTree, SettersAskForTheRightRepaint) {
    TTBCustomItem* a = Item(0);
    struct TCase {
        const char* Name;
        std::function<void()> Run;
        std::vector<TTBItemChangedAction> Expected;
    };
    // The cases run in order on A, and each depends on the state the previous one left. "same
    // caption" repeats "&Open" and must announce nothing. The image index goes -1, 0, 3, -1:
    // gaining or losing an image asks for a re-layout, while swapping one image for another only
    // asks for a repaint.
    const std::vector<TCase> cases = {
        {"caption", [&] { a->SetCaption("&Open"); }, {tbicInvalidateAndResize}},
        {"same caption", [&] { a->SetCaption("&Open"); }, {}},
        {"checked", [&] { a->SetChecked(true); }, {tbicInvalidate}},
        {"display mode", [&] { a->SetDisplayMode(nbdmTextOnly); }, {tbicInvalidateAndResize}},
        {"enabled", [&] { a->SetEnabled(false); }, {tbicInvalidate}},
        {"image index from none", [&] { a->SetImageIndex(0); }, {tbicInvalidateAndResize}},
        {"image index to another", [&] { a->SetImageIndex(3); }, {tbicInvalidate}},
        {"image index to none", [&] { a->SetImageIndex(-1); }, {tbicInvalidateAndResize}},
        {"visible", [&] { a->SetVisible(false); }, {tbicInvalidateAndResize}},
        {"group index", [&] { a->SetGroupIndex(4); }, {}},
        {"hint option only", [&] { a->SetOptions({tboShowHint}); }, {}},
        {"long hint option only", [&] { a->SetOptions({tboShowHint, tboLongHintInMenuOnly}); }, {}},
        {"default option", [&] { a->SetOptions({tboDefault}); }, {tbicInvalidateAndResize}},
        {"mask of nothing inherited", [&] { a->SetMaskOptions({tboDropdownArrow}); }, {}},
        {"hint", [&] { a->SetHint("h"); }, {}},
        {"name", [&] { a->SetName("Renamed"); }, {tbicNameChanged}},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        TRecorder rec(Root.get());
        tc.Run();
        std::vector<TTBItemChangedAction> heard;
        // Whatever setter ran, every note the root hears must name A as the changed item.
        for (const TNote& n : rec.Notes) {
            heard.push_back(n.Action);
            EXPECT_EQ(n.Item, a);
        }
        EXPECT_EQ(heard, tc.Expected);
    }
}

TEST_F(ItemTree, OptionsInheritDownTheTree) {
    TTBSubmenuItem* sub = New<TTBSubmenuItem>(nullptr);
    Root->Add(sub);
    TTBItem* leaf = Loose("Leaf");
    sub->Add(leaf);
    // tboDefault stays on the root. tboToolbarStyle and tboShowHint pass to sub, and from sub on
    // to leaf.
    Root->SetOptions({tboDefault, tboToolbarStyle, tboShowHint});
    EXPECT_EQ(sub->EffectiveOptions(), (TTBItemOptions{tboToolbarStyle, tboShowHint})) << "tboDefault is never inherited";
    EXPECT_EQ(leaf->EffectiveOptions(), (TTBItemOptions{tboToolbarStyle, tboShowHint}));
    // Sub's mask stops tboShowHint from passing on to its subitems, so leaf keeps only
    // tboToolbarStyle.
    sub->SetMaskOptions({tboShowHint});
    EXPECT_EQ(leaf->EffectiveOptions(), TTBItemOptions{tboToolbarStyle});
    // With inheritance turned off, leaf has only its own options, and it has none yet.
    leaf->SetInheritOptions(false);
    EXPECT_TRUE(leaf->EffectiveOptions().Empty());
    // The whole set is rejected: Options stays empty rather than keeping part of it.
    leaf->SetOptions({tboToolbarSize});
    EXPECT_TRUE(leaf->Options().Empty()) << "tboToolbarSize needs tboToolbarStyle";
    leaf->SetOptions({tboToolbarSize, tboToolbarStyle});
    EXPECT_EQ(leaf->EffectiveOptions(), (TTBItemOptions{tboToolbarSize, tboToolbarStyle}));
    TTBItem* late = Loose("Late");
    sub->Add(late);
    EXPECT_EQ(late->EffectiveOptions(), TTBItemOptions{tboToolbarStyle}) << "an inserted item takes its options at once";
}

TEST_F(ItemTree, RadioGroupsAmongSiblings) {
    TTBCustomItem* a = Item(0);
    TTBCustomItem* b = Item(1);
    TTBCustomItem* c = Item(2);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_TRUE(a->Checked()) << "group index 0 unchecks nobody";
    // A joins group 1 while still checked and alone in it. When b, also checked, joins the same
    // group, a loses its check and b keeps its own.
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    EXPECT_FALSE(a->Checked()) << "joining a group with a checked item turns the others off";
    a->SetChecked(true);
    EXPECT_FALSE(b->Checked());
    EXPECT_FALSE(c->Checked());
    // C is still in group 0, so checking it does not touch group 1.
    c->SetChecked(true);
    EXPECT_TRUE(a->Checked()) << "another group is left alone";
}

TEST_F(ItemTree, LinkSubitemsKeepsBothSides) {
    TOwned<TTBRootItem> shared = MakeOwned<TTBRootItem>(nullptr);
    TTBCustomItem* a = Item(0);
    TRecorder rec(a);
    a->SetLinkSubitems(a);
    EXPECT_EQ(a->LinkSubitems(), nullptr) << "an item cannot link to itself";
    a->SetLinkSubitems(shared.get());
    EXPECT_EQ(a->LinkSubitems(), shared.get());
    // Linking adds A to the target's list of items that link to it.
    EXPECT_EQ(shared->LinkParents(), std::vector<TTBCustomItem*>{a});
    ASSERT_FALSE(rec.Notes.empty());
    // A's listeners hear the link as a change to A's subitems, and it is the last note they heard.
    EXPECT_EQ(rec.Notes.back().Action, tbicSubitemsChanged);
    a->SetLinkSubitems(nullptr);
    EXPECT_TRUE(shared->LinkParents().empty());
    a->SetLinkSubitems(shared.get());
    // The target is freed while A still links to it.
    shared.reset();
    EXPECT_EQ(a->LinkSubitems(), nullptr) << "a freed target is forgotten";
}

TEST_F(ItemTree, FreeingAnItemLeavesItsLinkTarget) {
    TOwned<TTBRootItem> target = MakeOwned<TTBRootItem>(nullptr);
    Item(1)->SetLinkSubitems(target.get());
    Item(2)->SetLinkSubitems(target.get());
    // After B is freed, index 1 names C. The expected list is therefore C alone: B's entry is gone
    // and C's entry remains.
    Item(1)->Free();
    EXPECT_EQ(target->LinkParents(), std::vector<TTBCustomItem*>{Item(1)});
}

TEST_F(ItemTree, ClickChecksAndRunsOnClick) {
    struct TClicks : TObject {
        int Count = 0;
        void Clicked(TObject*) { ++Count; }
    } clicks;
    TTBCustomItem* a = Item(0);
    a->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
    // With AutoCheck, each click on an enabled item toggles Checked and also runs OnClick.
    a->SetAutoCheck(true);
    a->Click();
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(clicks.Count, 1);
    a->Click();
    EXPECT_FALSE(a->Checked());
    // When disabled, a click changes neither the check nor the click count.
    a->SetEnabled(false);
    a->Click();
    EXPECT_EQ(clicks.Count, 2) << "a disabled item does not click";
    EXPECT_FALSE(a->Checked());
}

TEST_F(ItemTree, AnActionSuppliesTheItem) {
    struct THandlers : TObject {
        int Executed = 0, Updated = 0;
        void Execute(TObject*) { ++Executed; }
        void Update(TObject*) { ++Updated; }
    } handlers;
    TOwned<TAction> action = MakeOwned<TAction>(nullptr);
    action->SetCaption("&Open");
    action->SetHint("Open a file");
    action->SetShortCut(MakeShortCut('O', scCtrl));
    action->SetOnExecute(TNotifyEvent(&handlers, &THandlers::Execute));
    action->SetOnUpdate(TNotifyEvent(&handlers, &THandlers::Update));
    TTBCustomItem* a = Item(0);
    // The action supplies A's caption, hint and shortcut as soon as it is set.
    a->SetAction(action.get());
    EXPECT_EQ(a->Caption(), "&Open");
    EXPECT_EQ(a->Hint(), "Open a file");
    EXPECT_EQ(a->ShortCut(), MakeShortCut('O', scCtrl));
    action->SetCaption("&Close");
    EXPECT_EQ(a->Caption(), "&Close") << "a changed action caption reaches the item";
    // With an action set, Click runs the action's OnExecute handler.
    a->Click();
    EXPECT_EQ(handlers.Executed, 1);
    a->InitiateAction();
    EXPECT_GE(handlers.Updated, 1) << "InitiateAction runs OnUpdate";
    action->SetAutoCheck(true);
    a->Click();
    EXPECT_EQ(handlers.Executed, 2);
    EXPECT_TRUE(action->Checked());
    EXPECT_TRUE(a->Checked()) << "the action's AutoCheck checks, and the link passes it on";
    // Freeing the action detaches it from A.
    action.reset();
    EXPECT_EQ(a->Action(), nullptr);
    a->Click();
    EXPECT_EQ(handlers.Executed, 3) << "OnClick taken from OnExecute stays";
}

TEST_F(ItemTree, PostedClicksRunAfterPumping) {
    struct TClicks : TObject {
        std::vector<std::string> Order;
        void Clicked(TObject* sender) { Order.push_back(static_cast<TTBCustomItem*>(sender)->Name()); }
        void Throws(TObject*) {
            Order.push_back("throws");
            throw Exception("click failed");
        }
    } clicks;
    // This catches the message box that the throwing handler's exception brings up, answers it
    // with OK, and keeps its text.
    TRecordedBoxes boxes;
    Item(0)->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
    Item(1)->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
    Item(2)->OnClick = TNotifyEvent(&clicks, &TClicks::Throws);
    // The clicks are posted in the order C, A, B. Nothing runs until the queue is pumped, and then
    // they run in posting order.
    Item(2)->PostClick();
    Item(0)->PostClick();
    Item(1)->PostClick();
    EXPECT_TRUE(clicks.Order.empty()) << "nothing runs before the queue is pumped";
    // Freeing B before pumping drops B's posted click.
    Item(1)->Free();
    // The test waits for two clicks, C's and A's, and then pumps a few more rounds so that any
    // further click would show up in Order.
    ASSERT_TRUE(PumpUntil([&] { return clicks.Order.size() >= 2; }));
    Pump();
    EXPECT_EQ(clicks.Order, (std::vector<std::string>{"throws", "A"})) << "the freed item's click is dropped";
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    // The box text is the exception's message followed by a period.
    EXPECT_EQ(boxes.Boxes[0].Text, "click failed.");
}

TEST_F(ItemTree, ClickQueueWindowLivesWithTheItems) {
    Item(0)->PostClick();
    // A's posted click is still queued when the tree is freed, and it is never pumped.
    Root.reset();
    // With no item or viewer left the queue's window is gone: posting again makes a new one.
    TOwned<TTBItem> lone = MakeOwned<TTBItem>(nullptr);
    int clicked = 0;
    struct TCount : TObject {
        int* N;
        void Clicked(TObject*) { ++*N; }
    } counter;
    counter.N = &clicked;
    lone->OnClick = TNotifyEvent(&counter, &TCount::Clicked);
    lone->PostClick();
    // This passes once the lone item's click has run.
    ASSERT_TRUE(PumpUntil([&] { return clicked == 1; }));
}

// What a shortcut search brings about, by the items' names: the levels it pops up on the way (from a link or
// not) and the click.
struct TShortCutEvents : TObject {
    std::vector<std::string> Seen;
    // Popups are recorded by the sender's name, with " link" added when fromLink is set. Clicks
    // are recorded by the sender's name.
    void Popup(TTBCustomItem* sender, bool fromLink) { Seen.push_back("popup " + sender->Name() + (fromLink ? " link" : "")); }
    void Clicked(TObject* sender) { Seen.push_back("click " + static_cast<TComponent*>(sender)->Name()); }
};

// A root item named "Shared" holding (under `level` when given) an item "Save" with the shortcut, whose
// clicks `events` hears.
struct TSharedSave {
    TOwned<TTBRootItem> Shared = MakeOwned<TTBRootItem>(nullptr);
    TTBItem* Save = nullptr;
    // Without a level, Save goes straight into Shared. With one, the level is added to Shared
    // first and Save goes under it.
    TSharedSave(TShortCut shortCut, TShortCutEvents& events, TTBCustomItem* level = nullptr) {
        Shared->SetName("Shared");
        if (level) Shared->Add(level);
        Save = New<TTBItem>(nullptr);
        Save->SetName("Save");
        Save->SetShortCut(shortCut);
        Save->OnClick = TNotifyEvent(&events, &TShortCutEvents::Clicked);
        (level ? level : Shared.get())->Add(Save);
    }
};

TEST_F(ItemTree, ShortCutsThroughLinksAndLevels) {
    TShortCutEvents events;
    TTBSubmenuItem* file = New<TTBSubmenuItem>(nullptr);
    file->SetName("File");
    file->OnPopup = TTBPopupEvent(&events, &TShortCutEvents::Popup);
    // The tree is Root, then Menu, which links to Shared; Shared holds File, which holds Save
    // (Ctrl+S). Save is reachable from Root only through that link.
    TSharedSave tree(MakeShortCut('S', scCtrl), events, file);
    TTBItem* save = tree.Save;
    TTBRootItem* shared = tree.Shared.get();
    TTBSubmenuItem* menu = New<TTBSubmenuItem>(nullptr);
    menu->SetName("Menu");
    menu->SetLinkSubitems(shared);
    Root->Add(menu);

    TTBCustomItem* via = nullptr;
    // via names Menu, the linking item through which the search reached Save, not File.
    EXPECT_EQ(Root->FindItemWithShortCut(MakeShortCut('S', scCtrl), via), save);
    EXPECT_EQ(via, menu);
    EXPECT_EQ(Root->FindItemWithShortCut(MakeShortCut('S', scAlt), via), nullptr);

    // Ctrl+S as a key message (Ctrl held).
    BYTE keys[256]{};
    // The key message carries only 'S'. Ctrl is set as pressed (0x80) in the thread's keyboard
    // state, and the saved state is put back at the end.
    GetKeyboardState(keys);
    BYTE saved[256];
    std::copy(std::begin(keys), std::end(keys), saved);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    TWMKey key{WM_KEYDOWN, 'S', 0, 0};
    EXPECT_TRUE(Root->IsShortCut(key));
    // File's popup comes before Save's click. Only File has an OnPopup handler here, so only
    // File's popup is recorded.
    EXPECT_EQ(events.Seen, (std::vector<std::string>{"popup File", "click Save"}));
    // Once File is disabled, neither File's popup nor Save's click runs.
    file->SetEnabled(false);
    events.Seen.clear();
    EXPECT_FALSE(Root->IsShortCut(key)) << "a disabled level stops the search";
    EXPECT_TRUE(events.Seen.empty());
    SetKeyboardState(saved);
}

// A menu whose submenus show the root's own subitems again (a "recursive" menu) answers a key that is no
// shortcut, and still reaches a shortcut that lies behind a link, opening the levels on the way.
TEST_F(ItemTree, ShortCutsInAMenuWhoseSubmenusLinkBackToItsRoot) {
    TShortCutEvents events;
    // Save (F2) sits directly in Shared. Shared has its own OnPopup handler, yet no note naming
    // Shared is expected below.
    TSharedSave tree(MakeShortCut(VK_F2, 0), events);
    TTBItem* save = tree.Save;
    TTBRootItem* shared = tree.Shared.get();
    shared->OnPopup = TTBPopupEvent(&events, &TShortCutEvents::Popup);
    // Again and More both link back to Root, so searching through them re-enters Root's own
    // subitems.
    for (const char* name : {"Again", "More"}) {
        TTBSubmenuItem* sub = New<TTBSubmenuItem>(nullptr);
        sub->SetName(name);
        sub->SetLinkSubitems(Root.get());
        sub->OnPopup = TTBPopupEvent(&events, &TShortCutEvents::Popup);
        Root->Add(sub);
    }
    TTBSubmenuItem* tools = New<TTBSubmenuItem>(nullptr);
    tools->SetName("Tools");
    tools->SetLinkSubitems(shared);
    tools->OnPopup = TTBPopupEvent(&events, &TShortCutEvents::Popup);
    Root->Add(tools);

    TWMKey miss{WM_KEYDOWN, VK_F9, 0, 0};
    // F9 belongs to no item. The search must end, and it must pop nothing up on its way to a key
    // it never finds.
    EXPECT_FALSE(Root->IsShortCut(miss));
    EXPECT_TRUE(events.Seen.empty());
    TTBCustomItem* via = nullptr;
    EXPECT_EQ(Root->FindItemWithShortCut(MakeShortCut(VK_F2, 0), via), save);
    // Only Tools leads to Save. Again and More lead back to Root, where the search has already
    // been.
    EXPECT_EQ(via, tools);
    TWMKey key{WM_KEYDOWN, VK_F2, 0, 0};
    EXPECT_TRUE(Root->IsShortCut(key));
    // The expected list holds two popup notes naming Tools, the first marked as coming from a
    // link, and then Save's click.
    EXPECT_EQ(events.Seen, (std::vector<std::string>{"popup Tools link", "popup Tools", "click Save"}));
}

TEST_F(ItemTree, ShortCutSearchEndsWhenHandlersKeepChangingTheTree) {
    // Each submenu's popup moves the item with the key into the other submenu: every look below the level
    // misses it, and every new search from the top finds it again.
    struct TChurn : TObject {
        TTBCustomItem* First = nullptr;
        TTBCustomItem* Second = nullptr;
        TTBCustomItem* Key = nullptr;
        int Popups = 0;
        void Popup(TTBCustomItem* sender, bool) {
            ++Popups;
            // The popup moves Key from wherever it is now to the submenu that did not pop up.
            Key->Parent()->Remove(Key);
            (sender == First ? Second : First)->Add(Key);
        }
    } churn;
    churn.First = New<TTBSubmenuItem>(nullptr);
    churn.Second = New<TTBSubmenuItem>(nullptr);
    Root->Add(churn.First);
    Root->Add(churn.Second);
    churn.Key = Loose("F5");
    churn.Key->SetShortCut(MakeShortCut(VK_F5, 0));
    churn.First->Add(churn.Key);
    churn.First->OnPopup = TTBPopupEvent(&churn, &TChurn::Popup);
    churn.Second->OnPopup = TTBPopupEvent(&churn, &TChurn::Popup);
    TWMKey key{WM_KEYDOWN, VK_F5, 0, 0};
    // The search gives up rather than looping. More than one popup shows that it retried, and
    // fewer than 100 shows that it stopped.
    EXPECT_FALSE(Root->IsShortCut(key));
    EXPECT_GT(churn.Popups, 1);
    EXPECT_LT(churn.Popups, 100);
}

// ---- popup placement against the real work area ----

namespace {

class PopupPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        // Monitor is the rectangle of the monitor that contains screen point (10,10), taken with
        // true as the second argument. Every rectangle below is placed relative to it.
        Monitor = GetRectOfMonitorContainingPoint(TPoint{10, 10}, true);
        Root = MakeOwned<TTBRootItem>(nullptr);
        Sub = New<TTBSubmenuItem>(nullptr);
        Root->Add(Sub);
        // This is a toolbar view over Root, with no owner, no parent view and no window.
        ToolbarView = MakeOwned<TTBView>(nullptr, nullptr, Root.get(), nullptr, true, false, false);
        PopupWindow = MakeOwned<TWinControl>(nullptr);
        // The popup view is created with PopupWindow as its owner. The placement code can set
        // vsOppositePopup on it.
        PopupView = New<TTBView>(PopupWindow.get(), ToolbarView.get(), Sub, PopupWindow.get(), false, false, false);
    }
    // The popup is 150x200 with 3-pixel non-client sizes. X and Y are the requested top-left
    // corner, which GetPopupPosition may move.
    TTBPopupPositionRec Rec(TRect parentRect, int x, int y, bool asSubmenu = false) {
        TTBPopupPositionRec rec;
        rec.PositionAsSubmenu = asSubmenu;
        rec.MonitorRect = Monitor;
        rec.ParentItemRect = parentRect;
        rec.NCSizeX = rec.NCSizeY = 3;
        rec.X = x;
        rec.Y = y;
        rec.W = 150;
        rec.H = 200;
        return rec;
    }
    TRect Monitor;
    TOwned<TTBRootItem> Root;
    TTBSubmenuItem* Sub = nullptr;
    TOwned<TTBView> ToolbarView;
    TOwned<TWinControl> PopupWindow;
    TTBView* PopupView = nullptr;
};

}  // namespace

TEST_F(PopupPlacement, BelowAButtonThatFits) {
    // A 23x22 button sits 100 pixels into the monitor. A 200-high popup fits below it, so the
    // popup stays at the button's bottom-left corner.
    const TRect button = Bounds(Monitor.Left + 100, Monitor.Top + 100, 23, 22);
    TTBPopupPositionRec rec = Rec(button, button.Left, button.Bottom);
    Sub->GetPopupPosition(ToolbarView.get(), PopupWindow.get(), rec);
    EXPECT_EQ(rec.X, button.Left);
    EXPECT_EQ(rec.Y, button.Bottom);
    EXPECT_EQ(rec.AnimateDirection, TTBAnimationDirection{tbadDown});
}

TEST_F(PopupPlacement, AboveAButtonWhenBelowDoesNotFit) {
    // The button's bottom edge is 18 pixels above the monitor's bottom, so a 200-high popup does
    // not fit below. It goes above, at Top - 200, and keeps the button's left edge.
    const TRect button = Bounds(Monitor.Left + 100, Monitor.Bottom - 40, 23, 22);
    TTBPopupPositionRec rec = Rec(button, button.Left, button.Bottom);
    Sub->GetPopupPosition(ToolbarView.get(), PopupWindow.get(), rec);
    EXPECT_EQ(rec.Y, button.Top - 200);
    EXPECT_EQ(rec.X, button.Left);
    EXPECT_EQ(rec.AnimateDirection, TTBAnimationDirection{tbadUp});
}

TEST_F(PopupPlacement, ASubmenuTurnsLeftAtTheRightEdge) {
    // Not a toolbar, so the submenu opens to the side of its line.
    ToolbarView->SetIsToolbar(false);
    const TRect line = TRect{Monitor.Right - 120, Monitor.Top + 300, Monitor.Right - 10, Monitor.Top + 320};
    TTBPopupPositionRec rec = Rec(line, line.Right - 3, line.Top - 3, true);
    Sub->GetPopupPosition(ToolbarView.get(), PopupWindow.get(), rec);
    // Requested at Right - 13, a 150-wide popup would end past the right edge. It flips to the
    // line's left edge plus NCSizeX minus its width: Right - 120 + 3 - 150 = Right - 267.
    EXPECT_EQ(rec.X, line.Left + 3 - 150);
    EXPECT_TRUE(PopupView->State().Contains(vsOppositePopup)) << "its own submenus keep opening leftwards";
    EXPECT_EQ(rec.AnimateDirection, TTBAnimationDirection{tbadLeft});
}

TEST_F(PopupPlacement, AnInheritedLeftTurnWithoutRoomOpensRight) {
    ToolbarView->SetIsToolbar(false);
    const TRect line = TRect{Monitor.Left + 20, Monitor.Top + 300, Monitor.Left + 130, Monitor.Top + 320};
    TTBPopupPositionRec rec = Rec(line, line.Right - 3, line.Top - 3, true);
    // The request arrives already turned left, as from a parent popup that opened leftwards.
    rec.Opposite = true;
    Sub->GetPopupPosition(ToolbarView.get(), PopupWindow.get(), rec);
    // Turning left would put X at Left + 20 + 3 - 150 = Left - 127, off the monitor. It opens
    // rightwards at the requested X instead and clears the inherited flag.
    EXPECT_EQ(rec.X, line.Right - 3);
    EXPECT_FALSE(rec.Opposite);
    EXPECT_FALSE(PopupView->State().Contains(vsOppositePopup));
    EXPECT_EQ(rec.AnimateDirection, TTBAnimationDirection{tbadRight});
}

TEST_F(PopupPlacement, AContextMenuAtTheRightEdgeStaysOnTheMonitor) {
    const TPoint at{Monitor.Right - 20, Monitor.Top + 50};
    TTBPopupPositionRec rec = Rec(TRect{at.X, at.Y, at.X, at.Y}, at.X, at.Y);
    // There is no parent view. The 150-wide popup requested at Right - 20 would end 130 pixels
    // past the edge.
    Sub->GetPopupPosition(nullptr, PopupWindow.get(), rec);
    EXPECT_EQ(rec.X, at.X - 150) << "a left-aligned popup flips to the left of the point";
    EXPECT_EQ(rec.Y, at.Y);
}

TEST_F(ItemTree, ImageListsAskForTheRightRepaint) {
    TTBCustomItem* a = Item(0);
    TOwned<TImageList> images = MakeOwned<TImageList>(nullptr);
    TRecorder atRoot(Root.get()), atItem(a);
    // This returns the actions a recorder heard and clears its notes, so each step checks only its
    // own notes.
    auto heard = [](TRecorder& r) {
        std::vector<TTBItemChangedAction> out;
        for (const TNote& n : r.Notes) out.push_back(n.Action);
        r.Notes.clear();
        return out;
    };
    a->SetImages(images.get());
    EXPECT_EQ(heard(atRoot), std::vector<TTBItemChangedAction>{tbicInvalidateAndResize}) << "from no list to 16x16";
    TOwned<TBitmap> strip = MakeOwned<TBitmap>();
    strip->SetSize(16, 16);
    // Adding a 16x16 bitmap changes the list's contents but not its image size.
    images->AddMasked(strip.get(), clFuchsia);
    EXPECT_EQ(heard(atRoot), std::vector<TTBItemChangedAction>{tbicInvalidate}) << "same size: a repaint";
    images->SetWidth(24);
    EXPECT_EQ(heard(atRoot), std::vector<TTBItemChangedAction>{tbicInvalidateAndResize}) << "new size: a re-layout";
    // A's own listener hears SubMenuImages as a change of its own kind.
    a->SetSubMenuImages(images.get());
    EXPECT_EQ(heard(atItem), std::vector<TTBItemChangedAction>{tbicSubMenuImagesChanged});
    // This clears the root's notes from the submenu-images change, whatever they were.
    heard(atRoot);
    // The list is freed while A uses it as both Images and SubMenuImages.
    images.reset();
    EXPECT_EQ(a->Images(), nullptr) << "a freed list is forgotten";
    EXPECT_EQ(a->SubMenuImages(), nullptr);
}
