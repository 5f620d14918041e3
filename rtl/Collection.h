#pragma once
// Collections: an owned, ordered list of items of one class (a status bar's panels). The form file writes
// one as `Panels = < item Width = 370 end item end >`; each item's properties come from its class table.

#include <functional>
#include <vector>

#include "rtl/Component.h"

class TCollection;

class TCollectionItem : public TPersistent {
    MQ_CLASS(TCollectionItem, TPersistent)
public:
    explicit TCollectionItem(TCollection* collection) : FCollection(collection) {}
    TCollection* Collection() const { return FCollection; }
    int Index() const;

protected:
    // Tells the collection (and so its owner) that this item changed.
    void Changed();

private:
    TCollection* FCollection;
};

class TCollection : public TPersistent {
    MQ_CLASS(TCollection, TPersistent)
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;
    explicit TCollection(TItemFactory factory) : FFactory(std::move(factory)) {}
    ~TCollection() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const;
    TCollectionItem* Add();
    void Delete(int index);
    void Clear();
    int IndexOf(const TCollectionItem* item) const;

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    void ReadValue(const TDfmValue& value, TReader& reader) override;

    // Called after any change; item is nullptr when the list itself changed.
    std::function<void(TCollectionItem* item)> OnUpdate;
    void Changed(TCollectionItem* item);

private:
    TItemFactory FFactory;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
};
