/*
 * Owns a list of items made by the factory and frees each with Free on removal or destruction.
 * Changes reach OnUpdate through Changed, which stays silent while BeginUpdate calls outnumber
 * EndUpdate calls, so ReadValue rebuilds the list with a single notification.
 */
#include "rtl/Collection.h"

#include <algorithm>

#include "rtl/ClassDef.h"
#include "rtl/FormReader.h"
#include "rtl/SysUtils.h"

MQ_DEFINE_CLASS(TCollectionItem)
MQ_DEFINE_CLASS(TCollection)

int TCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TCollectionItem::Changed() {
    if (FCollection) FCollection->Changed(this);
}

TCollection::~TCollection() {
    for (TCollectionItem* item : FItems) item->Free();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    FItems.push_back(FFactory(this));
    Changed(nullptr);
    return FItems.back();
}

void TCollection::Delete(int index) {
    TCollectionItem* item = Items(index);
    FItems.erase(FItems.begin() + index);
    // The item is removed from the list before it is freed, so the list never holds a freed item.
    item->Free();
    Changed(nullptr);
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    std::vector<TCollectionItem*> items;
    // The items are swapped out first, so the collection is already empty while they are freed.
    items.swap(FItems);
    for (TCollectionItem* item : items) item->Free();
    Changed(nullptr);
}

int TCollection::IndexOf(const TCollectionItem* item) const {
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TCollection::EndUpdate() {
    // The count never drops below zero. After two BeginUpdate calls, only the second EndUpdate,
    // taking it from 1 to 0, notifies.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed(nullptr);
}

void TCollection::Changed(TCollectionItem* item) {
    if (FUpdateCount == 0 && OnUpdate) OnUpdate(item);
}

void TCollection::ReadValue(const TDfmValue& value, TReader& reader) {
    if (value.Type != TDfmValue::Kind::Collection) reader.Fail(value.Line, "a collection '<item ... end>' expected");
    BeginUpdate();
    // An error in any element still closes the update bracket before it propagates.
    try {
        Clear();
        for (const auto& element : value.Elements) reader.SetProperties(Add(), element);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}
