#pragma once
// TTBCustomItem: the base of every menu and toolbar item. An item owns an ordered list of subitems; toolbars,
// popup menus and menu bars show the subitems of one root item through a view, which listens to the item's
// change notifications. The item also carries its caption, image, shortcut, checked/enabled/visible state,
// options, its action link, shortcut lookup and the creation and placement of its popup.

#include <string>
#include <vector>

#include "forms/Menus.h"
#include "rtl/ClassRef.h"
#include "rtl/Component.h"
#include "toolbar/TBItemTypes.h"

class TBasicAction;
class TCustomImageList;
class TTBCustomItemActionLink;
class TTBImageChangeLink;
struct TWMKey;

// A component that holds an item tree (a container, a popup menu, a toolbar): an item streamed as its child
// goes into the tree's root item.
class ITBItems {
public:
    virtual TTBCustomItem* GetItems() = 0;

protected:
    ~ITBItems() = default;
};

class TTBCustomItem : public TComponent {
    MQ_CLASS(TTBCustomItem, TComponent)
public:
    explicit TTBCustomItem(TComponent* owner);
    ~TTBCustomItem() override;
    void BeforeDestruction() override;

    // ---- the tree ----
    int Count() const { return static_cast<int>(FItems.size()); }
    TTBCustomItem* Items(int index) const;
    TTBCustomItem* Parent() const { return FParent; }
    void Insert(int index, TTBCustomItem* item);
    void Add(TTBCustomItem* item) { Insert(Count(), item); }
    void Delete(int index);
    int IndexOf(const TTBCustomItem* item) const;
    void Remove(TTBCustomItem* item);
    // Frees every subitem, last first.
    void Clear();
    // True when `item` lies somewhere below this item.
    bool ContainsItem(const TTBCustomItem* item) const;
    void Move(int curIndex, int newIndex);
    void ViewBeginUpdate();
    void ViewEndUpdate();

    // ---- change notifications ----
    void RegisterNotification(TTBItemChangedProc proc);
    void UnregisterNotification(TTBItemChangedProc proc);
    void Notify(TTBItemChangedAction action, int index, TTBCustomItem* item);
    void RecreateItemViewers();
    void SubMenuImagesChanged();

    // ---- state ----
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    TTBCustomItemActionLink* ActionLink() const { return FActionLink; }
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    TTBItemDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(TTBItemDisplayMode value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TTBItemOptions EffectiveOptions() const { return FEffectiveOptions; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TTBItemStyle ItemStyle() const { return FItemStyle; }
    TTBItemOptions MaskOptions() const { return FMaskOptions; }
    void SetMaskOptions(TTBItemOptions value);
    TTBItemOptions Options() const { return FOptions; }
    void SetOptions(TTBItemOptions value);
    bool InheritOptions() const { return FInheritOptions; }
    void SetInheritOptions(bool value);
    TComponent* ParentComponent() const { return FParentComponent; }
    void SetParentComponentField(TComponent* value) { FParentComponent = value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value) { FShortCut = value; }
    TCustomImageList* SubMenuImages() const { return FSubMenuImages; }
    void SetSubMenuImages(TCustomImageList* value);
    TTBCustomItem* LinkSubitems() const { return FLinkSubitems; }
    void SetLinkSubitems(TTBCustomItem* value);
    // The items whose LinkSubitems point here.
    const std::vector<TTBCustomItem*>& LinkParents() const { return FLinkParents; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    TNotifyEvent OnClick;
    TTBPopupEvent OnPopup;
    TTBSelectEvent OnSelect;

    // The Caption after its first tab character, else the shortcut's text, else empty.
    std::string GetShortCutText() const;
    // Recomputes EffectiveOptions from the parent's and this item's own sets.
    void RefreshOptions();
    static TTBItemOptions FixOptions(TTBItemOptions options);

    // ---- virtual operations ----
    virtual void Change(bool needResize);
    virtual TWinControl* CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer, bool positionAsSubmenu,
                                        bool selectFirstItem, bool customizing, TPoint point,
                                        TTBPopupAlignment alignment);
    virtual void DoPopup(TTBCustomItem* sender, bool fromLink);
    virtual void EnabledChanged();
    virtual TTBView* GetChevronParentView() const { return nullptr; }
    virtual TTBItemViewerClass GetItemViewerClass(TTBView* view) const;
    virtual void GetPopupPosition(TTBView* parentView, TWinControl* popupWindow, TTBPopupPositionRec& positionRec);
    virtual TTBPopupWindowClass GetPopupWindowClass() const;
    virtual bool NeedToRecreateViewer(TTBItemViewer* viewer) const { (void)viewer; return false; }
    virtual void Click();
    virtual void InitiateAction();

    // ---- shortcuts and popups ----
    // The first item below this one (through LinkSubitems) whose ShortCut is `shortCut`; `parentItem` gets the
    // subitem of this item through which it was reached (nil when it is a direct subitem).
    TTBCustomItem* FindItemWithShortCut(TShortCut shortCut, TTBCustomItem*& parentItem);
    bool IsShortCut(TWMKey& message);
    void PostClick();
    void Popup(int x, int y, bool trackRightButton, TTBPopupAlignment alignment = tbpaLeft);

    // ---- component ----
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SetName(const std::string& name) override;
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(const TGetChildProc& proc, const TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;

    // Stored tests: a property the action supplies is not written.
    bool IsAutoCheckStored() const;
    bool IsCaptionStored() const;
    bool IsCheckedStored() const;
    bool IsEnabledStored() const;
    bool IsHelpContextStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsShortCutStored() const;
    bool IsVisibleStored() const;
    bool IsOnClickStored() const;

protected:
    // Item kinds change the style only in their constructors.
    TTBItemStyle FItemStyle{tbisSelectable, tbisRedrawOnSelChange, tbisRedrawOnMouseOverChange};

    void OpenPopup(bool selectFirstItem, bool trackRightButton, TPoint point, TTBPopupAlignment alignment);
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    // The class of the link SetAction makes (an item kind with more action properties gives its own).
    virtual TClassRef<TTBCustomItemActionLink, TObject*> GetActionLinkClass() const;
    void DoActionChange(TObject* sender);
    friend class TTBCustomItemActionLink;

private:
    struct TNotifyEntry {
        TTBItemChangedProc Proc;
        int RefCount;
    };

    void InternalNotify(TTBCustomItem* ancestor, int nesting, TTBItemChangedAction action, int index,
                        TTBCustomItem* item);
    void RelayNotify(TTBCustomItem* ancestor, int nesting, TTBItemChangedAction action, int index, TTBCustomItem* item);
    void TurnSiblingsOff();
    void CheckIndex(int index, int limit) const;
    // The action link's part of Click: whether the action supplies AutoCheck, and running the action in
    // place of OnClick (true when it ran).
    bool ActionSuppliesAutoCheck() const;
    bool RunActionInsteadOfOnClick();
    // Frees the action link and the image change links; forgets a freed action or image list.
    void DestroyItemResources();
    void ItemResourceRemoved(TComponent* component);
    // Moves an image property to another list; true when the image size changed.
    bool ChangeImages(TCustomImageList*& images, TCustomImageList* value, TTBImageChangeLink*& link);
    void ImageListChangeHandler(TTBImageChangeLink* link);
    friend class TTBImageChangeLink;

    TTBCustomItemActionLink* FActionLink = nullptr;
    bool FAutoCheck = false;
    std::string FCaption;
    bool FChecked = false;
    TTBItemDisplayMode FDisplayMode = nbdmDefault;
    bool FEnabled = true;
    TTBItemOptions FEffectiveOptions;
    int FGroupIndex = 0;
    int FHelpContext = 0;
    std::string FHint;
    int FImageIndex = -1;
    TCustomImageList* FImages = nullptr;
    TTBImageChangeLink* FImagesChangeLink = nullptr;
    std::vector<TTBCustomItem*> FItems;
    std::vector<TTBCustomItem*> FLinkParents;
    TTBItemOptions FMaskOptions;
    TTBItemOptions FOptions;
    bool FInheritOptions = true;
    std::vector<TNotifyEntry> FNotifyList;
    TTBCustomItem* FParent = nullptr;
    TComponent* FParentComponent = nullptr;
    TShortCut FShortCut = scNone;
    TCustomImageList* FSubMenuImages = nullptr;
    TTBImageChangeLink* FSubMenuImagesChangeLink = nullptr;
    TTBCustomItem* FLinkSubitems = nullptr;
    bool FVisible = true;
};
