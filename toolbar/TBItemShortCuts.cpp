// Shortcut lookup through an item tree: the depth-first search (following LinkSubitems) and IsShortCut,
// which opens each level on the way down as a menu would (actions updated, popup events fired) before it
// clicks the item.

#include <algorithm>

#include "forms/Controls.h"
#include "forms/Forms.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/model/LinkedTreeSearch.h"

namespace {

// Popup handlers that keep changing the tree would restart IsShortCut forever; after this many restarts
// the key counts as no shortcut.
constexpr int kMaxShortCutRestarts = 16;

// The item tree as the linked-tree search sees it: items with a given ShortCut are looked for.
struct TShortCutTree {
    TShortCut Key;
    TTBCustomItem* Link(TTBCustomItem* item) const { return item->LinkSubitems(); }
    int Count(TTBCustomItem* item) const { return item->Count(); }
    TTBCustomItem* Child(TTBCustomItem* item, int index) const { return item->Items(index); }
    bool Matches(TTBCustomItem* item) const { return item->ShortCut() == Key; }
};

// The item whose subitems `item` shows, following LinkSubitems; nullptr past the hop limit.
TTBCustomItem* Linked(TTBCustomItem* item) {
    int hops = 0;
    return FollowLinks(TShortCutTree{}, item, hops);
}

TShortCut ShortCutFromKey(const TWMKey& message) {
    const TShiftState shift = KeyDataToShiftState(message.KeyData);
    std::uint16_t modifiers = 0;
    if (shift.Contains(ssShift)) modifiers |= scShift;
    if (shift.Contains(ssCtrl)) modifiers |= scCtrl;
    if (shift.Contains(ssAlt)) modifiers |= scAlt;
    return MakeShortCut(message.CharCode, modifiers);
}

}  // namespace

TTBCustomItem* TTBCustomItem::FindItemWithShortCut(TShortCut shortCut, TTBCustomItem*& parentItem) {
    parentItem = nullptr;
    if (shortCut == scNone) return nullptr;
    const TShortCutTree tree{shortCut};
    const auto result = TLinkedTreeSearch<TTBCustomItem, TShortCutTree>(tree).Run(this);
    parentItem = result.Via;
    return result.Found;
}

bool TTBCustomItem::IsShortCut(TWMKey& message) {
    const TShortCut shortCut = ShortCutFromKey(message);
    const bool designing = ComponentState().Contains(csDesigning);
    for (int restart = 0; restart <= kMaxShortCutRestarts; ++restart) {
        TTBCustomItem* top = nullptr;
        if (!FindItemWithShortCut(shortCut, top)) return false;
        TTBCustomItem* level = this;
        bool treeChanged = false;
        while (!treeChanged) {
            if (!level->Enabled()) return false;
            TTBCustomItem* linked = Linked(level);
            if (!linked) return false;
            if (!designing) {
                const std::vector<TTBCustomItem*> subitems = linked->FItems;
                for (TTBCustomItem* sub : subitems) sub->InitiateAction();
            }
            if (!level->ItemStyle().Contains(tbisEmbeddedGroup)) {
                try {
                    if (linked != level) linked->DoPopup(level, true);
                    if (level->OnPopup) level->OnPopup(level, false);
                } catch (...) {
                    Application->HandleException(level);
                }
            }
            TTBCustomItem* deeper = nullptr;
            TTBCustomItem* found = level->FindItemWithShortCut(shortCut, deeper);
            if (!found) {
                treeChanged = true;  // the handlers changed the tree: search again from the top
            } else if (deeper) {
                level = deeper;
            } else {
                if (!found->Enabled()) return false;
                found->Click();
                return true;
            }
        }
    }
    return false;
}
