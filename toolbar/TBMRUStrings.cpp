/*
 * Keeps an MRU list's strings and its container's items in step: each edit changes both at the
 * same index, then Changed renews the captions and raises OnChange unless the list is loading.
 * Insert makes an item of the list's item class wired to ClickHandler, and Delete frees that item.
 */
#include "rtl/AnsiText.h"
#include "rtl/ClassDef.h"
#include "toolbar/TBMRU.h"

const TMetaClass& TTBMRUListStrings::StaticClass() {
    static const TMetaClass info = TClassDef<TTBMRUListStrings>("TTBMRUListStrings");
    return info;
}

TTBMRUListStrings::TTBMRUListStrings(TTBMRUList* list) : FList(list), FStrings(New<TStringList>()) {}

void TTBMRUListStrings::Changed() {
    FList->SetItemCaptions();
    if (!FList->ComponentState().Contains(csLoading) && FList->OnChange) FList->OnChange(FList);
}

void TTBMRUListStrings::Insert(int index, const std::string& s) {
    // Checked before the item is made, so that a bad index leaves nothing behind.
    CheckIndex(index, Count() + 1);
    TTBCustomItem* container = FList->Container();
    TTBCustomItem* item = FList->GetItemClass().Create(container);
    // If wiring or insertion throws, the new item is freed, so the container and the strings keep
    // equal counts.
    try {
        item->OnClick = TNotifyEvent(FList, &TTBMRUList::ClickHandler);
        container->Insert(index, item);
    } catch (...) {
        item->Free();
        throw;
    }
    // The string goes in only once its item is in place.
    FStrings->Insert(index, s);
    Changed();
}

void TTBMRUListStrings::Delete(int index) {
    CheckIndex(index, Count());
    FList->Container()->Items(index)->Free();
    FStrings->Delete(index);
    Changed();
}

void TTBMRUListStrings::Put(int index, const std::string& s) {
    // Put changes no item, only the text its caption is rebuilt from.
    FStrings->Put(index, s);
    Changed();
}

void TTBMRUListStrings::Move(int from, int to) {
    FStrings->Move(from, to);
    FList->Container()->Move(from, to);
    Changed();
}

void TTBMRUListStrings::Clear() {
    // Goes back to front so every index stays valid. Each Delete raises Changed.
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
}

int TTBMRUListStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiCompareFileName(FStrings->Get(i), s) == 0) return i;
    return -1;
}
