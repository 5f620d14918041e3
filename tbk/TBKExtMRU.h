#pragma once
// The themed recent-file list: its entries are themed items, their accelerator numbers can start later
// (KeyShift), and the embedding item is themed too.

#include "tbk/TBKItems.h"
#include "toolbar/TBMRU.h"

// The list's container is a themed item: its font settings are those of every entry.
class TTBKMRUList : public TTBMRUList {
    MQ_CLASS(TTBKMRUList, TTBMRUList)
public:
    explicit TTBKMRUList(TComponent* owner);
    // The accelerator index of the first entry; never negative.
    int KeyShift() const { return FKeyShift; }
    void SetKeyShift(int value);

protected:
    int GetFirstKey() const override { return FKeyShift; }
    TTBCustomItemClass GetItemClass() const override;
    void SetItemCaptions() override;

private:
    TTBKCustomItem* ThemedContainer() const { return static_cast<TTBKCustomItem*>(Container()); }
    void ContainerFontSettingsChanged(TObject* sender);

    int FKeyShift = 0;
};

// Embeds a list's items in place of itself.
class TTBKMRUListItem : public TTBKCustomItem {
    MQ_CLASS(TTBKMRUListItem, TTBKCustomItem)
public:
    explicit TTBKMRUListItem(TComponent* owner);
    TTBMRUList* MRUList() const { return FMRUList; }
    void SetMRUList(TTBMRUList* value);
    void Notification(TComponent* component, TOperation operation) override;

private:
    TTBMRUList* FMRUList = nullptr;
};
