#pragma once
// Item trees without a toolbar: TTBItemContainer holds a root item (for items several toolbars share through
// LinkSubitems), and TTBPopupMenu is a popup menu whose menu is an item tree shown with the framework's own
// popup window and menu loop. The items of both stream as their children.

#include "forms/PopupMenus.h"
#include "toolbar/TBItemKinds.h"

using TTBRootItemClass = TClassRef<TTBRootItem, TComponent*>;

class TTBItemContainer : public TComponent, public ITBItems {
    MQ_CLASS(TTBItemContainer, TComponent)
public:
    explicit TTBItemContainer(TComponent* owner);
    void BeforeDestruction() override;

    TTBRootItem* Items() const { return FItem; }
    TTBCustomItem* GetItems() override { return FItem; }
    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* images);

    void GetChildren(const TGetChildProc& proc, const TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;

private:
    TTBRootItem* FItem = nullptr;
};

class TTBPopupMenu : public TPopupMenu, public ITBItems {
    MQ_CLASS(TTBPopupMenu, TPopupMenu)
public:
    explicit TTBPopupMenu(TComponent* owner) : TPopupMenu(owner) {}
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TTBRootItem* Items() const { return FItem; }
    TTBCustomItem* GetItems() override { return FItem; }
    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* images);
    TTBCustomItem* LinkSubitems() const;
    void SetLinkSubitems(TTBCustomItem* value);
    TTBItemOptions Options() const;
    void SetOptions(TTBItemOptions value);

    // Shows the item tree at the screen point and returns once the menu loop ended (a chosen item's click
    // is then queued).
    void Popup(int x, int y) override;
    bool IsShortCut(const TWMKey& key) override;

    void GetChildren(const TGetChildProc& proc, const TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;

protected:
    // The class of the root item (a themed menu supplies its own).
    virtual TTBRootItemClass GetRootItemClass();

private:
    void RootItemClick(TObject* sender);

    TTBRootItem* FItem = nullptr;
};
