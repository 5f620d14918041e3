#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolbar/model/LinkedTreeSearch.h"

namespace {

struct TNode {
    std::string Name;
    int Key = 0;
    TNode* Link = nullptr;
    std::vector<TNode*> Kids;
};

// Raised by the tree below when a search looks at more subitem lists than a test allows.
struct TTooMuchWork : std::runtime_error {
    TTooMuchWork() : std::runtime_error("the search kept going") {}
};

// Looks for Key; counts every subitem list the search walks, and stops the search past `Budget` of them.
struct TCountingTree {
    int Key = 0;
    long Budget = 1'000'000;
    mutable long Walked = 0;
    TNode* Link(TNode* n) const { return n->Link; }
    int Count(TNode* n) const {
        if (++Walked > Budget) throw TTooMuchWork();
        return static_cast<int>(n->Kids.size());
    }
    TNode* Child(TNode* n, int i) const { return n->Kids.at(static_cast<size_t>(i)); }
    bool Matches(TNode* n) const { return n->Key == Key; }
};

class LinkedTreeSearch : public ::testing::Test {
protected:
    TNode* Make(const std::string& name, int key = 0, TNode* parent = nullptr) {
        TNode& n = FNodes.emplace_back();
        n.Name = name;
        n.Key = key;
        if (parent) parent->Kids.push_back(&n);
        return &n;
    }
    TLinkedTreeSearch<TNode, TCountingTree>::TResult Find(TNode* start, int key) {
        Tree.Key = key;
        return TLinkedTreeSearch<TNode, TCountingTree>(Tree).Run(start);
    }
    static std::string NameOf(const TNode* n) { return n ? n->Name : "none"; }

    TCountingTree Tree;
    std::deque<TNode> FNodes;  // stable addresses
};

TEST_F(LinkedTreeSearch, FindsDepthFirstThroughLinksAndNamesTheSubitemOnTheWay) {
    // Root: File (New 1, Recent -> Shared), Edit (Copy 2), Tools -> Shared; Shared: Open 3, Sub (Deep 4).
    TNode* root = Make("Root");
    TNode* file = Make("File", 0, root);
    Make("New", 1, file);
    TNode* recent = Make("Recent", 0, file);
    TNode* edit = Make("Edit", 0, root);
    Make("Copy", 2, edit);
    TNode* tools = Make("Tools", 0, root);
    TNode* shared = Make("Shared");
    Make("Open", 3, shared);
    TNode* sub = Make("Sub", 0, shared);
    Make("Deep", 4, sub);
    recent->Link = shared;
    tools->Link = shared;
    Make("Direct", 5, root);

    struct TCase {
        int Key;
        const char* Found;
        const char* Via;
    };
    for (const TCase& c : {TCase{1, "New", "File"}, TCase{2, "Copy", "Edit"}, TCase{3, "Open", "File"},
                           TCase{4, "Deep", "File"}, TCase{5, "Direct", "none"}, TCase{9, "none", "none"}}) {
        SCOPED_TRACE(c.Key);
        const auto result = Find(root, c.Key);
        EXPECT_EQ(NameOf(result.Found), c.Found);
        EXPECT_EQ(NameOf(result.Via), c.Via);
    }
    // A start item that links elsewhere searches what it shows.
    TNode* menu = Make("Menu");
    menu->Link = shared;
    EXPECT_EQ(NameOf(Find(menu, 4).Found), "Deep");
    EXPECT_EQ(NameOf(Find(menu, 4).Via), "Sub");
}

TEST_F(LinkedTreeSearch, AChainOfLinksIsFollowedUpToTheHopLimit) {
    // Start -> L1 -> ... -> Ln, which holds the item: n hops.
    for (const int hops : {kMaxLinkHops, kMaxLinkHops + 1}) {
        SCOPED_TRACE(hops);
        TNode* start = Make("Start");
        TNode* at = start;
        for (int i = 0; i < hops; ++i) {
            TNode* next = Make("L" + std::to_string(i + 1));
            at->Link = next;
            at = next;
        }
        Make("Item", 7, at);
        EXPECT_EQ(NameOf(Find(start, 7).Found), hops <= kMaxLinkHops ? "Item" : "none");
    }
}

// Two submenus that both show the root's subitems again: every path through them is a new path, so a
// search that walks paths rather than items walks about 2^25 of them for a key nothing has.
TEST_F(LinkedTreeSearch, SubmenusLinkingBackToTheRootAreWalkedOnce) {
    TNode* root = Make("Root");
    TNode* again = Make("Again", 0, root);
    TNode* more = Make("More", 0, root);
    TNode* file = Make("File", 0, root);
    Make("Save", 6, file);
    again->Link = root;
    more->Link = root;
    // However the root is reached, what lies below it is the same: a handful of walks is enough.
    Tree.Budget = 100;
    const auto miss = [&] { return Find(root, 9); };
    ASSERT_NO_THROW(miss()) << "walked " << Tree.Walked << " subitem lists for a key nothing has";
    EXPECT_EQ(miss().Found, nullptr);
    Tree.Walked = 0;
    const auto hit = Find(again, 6);
    EXPECT_EQ(NameOf(hit.Found), "Save");
    EXPECT_EQ(NameOf(hit.Via), "File");
    EXPECT_LE(Tree.Walked, 10);
}

// An item met first at the end of a long chain of links, where the hop limit cut its own links short,
// is searched again when a shorter way reaches it.
TEST_F(LinkedTreeSearch, AnItemReachedAgainByFewerHopsIsSearchedAgain) {
    TNode* root = Make("Root");
    TNode* longWay = Make("LongWay", 0, root);
    TNode* shortWay = Make("ShortWay", 0, root);
    TNode* shared = Make("Shared");
    TNode* at = longWay;
    for (int i = 0; i < kMaxLinkHops - 1; ++i) {
        TNode* next = Make("L" + std::to_string(i + 1));
        at->Link = next;
        at = next;
    }
    at->Link = shared;  // the long way reaches Shared with all hops used
    shortWay->Link = shared;
    TNode* onward = Make("Onward", 0, shared);
    TNode* far = Make("Far");
    onward->Link = far;
    Make("Key", 8, far);
    const auto result = Find(root, 8);
    EXPECT_EQ(NameOf(result.Found), "Key");
    EXPECT_EQ(NameOf(result.Via), "ShortWay");
}

}  // namespace
