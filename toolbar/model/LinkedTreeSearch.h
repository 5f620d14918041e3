#pragma once
// Depth-first search through an item tree in which an item may show another item's subitems instead of
// its own (a link). Links may lead back up the tree, so a chain of links is followed at most a fixed
// number of hops. No system header: builds natively too.
//
// The hop limit alone bounds each path but not their number: two submenus that both link back to the
// root make every walk through them a new path, about 2^25 of them. So each item's subitems are walked
// once for each smaller number of hops it is reached with (fewer hops used leave more links to follow
// below it): at most kMaxLinkHops + 1 times, and in practice once.
//
// `Tree` tells the search about the items:
//   Item* Link(Item*)          the item whose subitems this one shows; nullptr for its own
//   int Count(Item*)           the number of its own subitems
//   Item* Child(Item*, int)    one of them
//   bool Matches(Item*)        whether this is the item looked for

#include <unordered_map>

// A chain of links is followed at most this many hops.
inline constexpr int kMaxLinkHops = 25;

// The item whose subitems `item` shows, following its chain of links; `hops` counts the hops taken so far
// and goes on counting. nullptr past the hop limit.
template <class Item, class Tree>
Item* FollowLinks(const Tree& tree, Item* item, int& hops) {
    while (Item* link = tree.Link(item)) {
        if (++hops > kMaxLinkHops) return nullptr;
        item = link;
    }
    return item;
}

template <class Item, class Tree>
class TLinkedTreeSearch {
public:
    struct TResult {
        Item* Found = nullptr;
        // The subitem shown by the start item through which Found was reached; nullptr when Found is one
        // of those subitems itself.
        Item* Via = nullptr;
    };

    explicit TLinkedTreeSearch(const Tree& tree) : FTree(tree) {}

    // The first matching item below `start`, subitems before their own subitems.
    TResult Run(Item* start) {
        int hops = 0;
        Item* source = FollowLinks(FTree, start, hops);
        if (!source) return {};
        FFewestHops[source] = hops;
        for (int i = 0; i < FTree.Count(source); ++i) {
            Item* child = FTree.Child(source, i);
            if (FTree.Matches(child)) return {child, nullptr};
            if (Item* found = Search(child, hops)) return {found, child};
        }
        return {};
    }

private:
    Item* Search(Item* item, int hops) {
        Item* source = FollowLinks(FTree, item, hops);
        if (!source || !FirstWalkWith(source, hops)) return nullptr;
        for (int i = 0; i < FTree.Count(source); ++i) {
            Item* child = FTree.Child(source, i);
            if (FTree.Matches(child)) return child;
            if (Item* found = Search(child, hops)) return found;
        }
        return nullptr;
    }

    // Whether the subitems of `source` are to be walked with `hops` used: not when they were walked (or
    // are being walked, further up this path) with as few hops already, for that walk found nothing and
    // could follow every link this one could.
    bool FirstWalkWith(Item* source, int hops) {
        const auto [at, inserted] = FFewestHops.try_emplace(source, hops);
        if (inserted) return true;
        if (hops >= at->second) return false;
        at->second = hops;
        return true;
    }

    const Tree& FTree;
    std::unordered_map<Item*, int> FFewestHops;
};
