/*
 * Checks the list helpers from Tbcommon on a plain struct with an integer key. A list pointer that
 * starts null is created by the first add, and it is freed and set back to null when its last item
 * is removed. Adds refuse an item already present, and ListSortEx sorts in place while handing its
 * extra pointer to each comparison. MethodsEqual needs both the same object and the same member to
 * match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolbar/Tbcommon.h"

namespace {

struct Item {
    int Key;
};

TEST(ListHelpers, MakeTheListOnDemandAndFreeItWhenEmpty) {
    Item a{1}, b{2};
    TListOf<Item>* list = nullptr;
    RemoveFromList(list, &a);  // a nil list stays nil
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(AddToList(list, &a));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(AddToList(list, &a));  // already there
    EXPECT_TRUE(AddToFrontOfList(list, &b));
    EXPECT_FALSE(AddToFrontOfList(list, &b));
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Items(0), &b);
    RemoveFromList(list, &b);
    EXPECT_EQ(list->Count(), 1);
    RemoveFromList(list, &a);  // the last one: the list goes
    EXPECT_EQ(list, nullptr);
}

TEST(ListHelpers, SortExPassesItsExtraDataAndSortsInPlace) {
    std::vector<Item> items{{5}, {3}, {9}, {1}, {3}};
    TListOf<Item>* list = nullptr;
    for (Item& item : items) AddToList(list, &item);
    int calls = 0;
    // The comparison counts its calls through the extra pointer, which shows ListSortEx passes it
    // through. Returning the key difference sorts ascending, and both 3s survive the sort.
    ListSortEx(
        list,
        [](Item* x, Item* y, void* extra) {
            ++*static_cast<int*>(extra);
            return x->Key - y->Key;
        },
        &calls);
    std::vector<int> keys;
    for (Item* item : *list) keys.push_back(item->Key);
    EXPECT_EQ(keys, (std::vector<int>{1, 3, 3, 5, 9}));
    EXPECT_GT(calls, 0);
    FreeAndNil(list);
}

TEST(MethodsEqual, ComparesObjectAndMethod) {
    struct Owner : TObject {
        void A(TObject*) {}
        void B(TObject*) {}
    };
    Owner first, second;
    EXPECT_TRUE(MethodsEqual(TNotifyEvent(&first, &Owner::A), TNotifyEvent(&first, &Owner::A)));
    EXPECT_FALSE(MethodsEqual(TNotifyEvent(&first, &Owner::A), TNotifyEvent(&first, &Owner::B)));
    EXPECT_FALSE(MethodsEqual(TNotifyEvent(&first, &Owner::A), TNotifyEvent(&second, &Owner::A)));
}

}  // namespace
