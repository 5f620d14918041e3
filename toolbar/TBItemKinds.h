#pragma once
// The item kinds: each differs from the base only in the style set its constructor gives it, or in one
// virtual operation.

#include "forms/Controls.h"
#include "toolbar/TBItemCustom.h"

// The root of a toolbar's, popup menu's or container's tree.
class TTBRootItem : public TTBCustomItem {
    MQ_CLASS(TTBRootItem, TTBCustomItem)
public:
    using TTBCustomItem::TTBCustomItem;
};

// A button or menu command.
class TTBItem : public TTBCustomItem {
    MQ_CLASS(TTBItem, TTBCustomItem)
public:
    using TTBCustomItem::TTBCustomItem;
};

// Its subitems show inline, in place of the group, in the parent's views.
class TTBGroupItem : public TTBCustomItem {
    MQ_CLASS(TTBGroupItem, TTBCustomItem)
public:
    explicit TTBGroupItem(TComponent* owner);
};

// An item that opens a popup of its subitems; as a drop-down combo its button part clicks.
class TTBSubmenuItem : public TTBCustomItem {
    MQ_CLASS(TTBSubmenuItem, TTBCustomItem)
public:
    explicit TTBSubmenuItem(TComponent* owner);
    bool DropdownCombo() const { return FItemStyle.Contains(tbisCombo); }
    void SetDropdownCombo(bool value);
};

class TTBSeparatorItem : public TTBCustomItem {
    MQ_CLASS(TTBSeparatorItem, TTBCustomItem)
public:
    explicit TTBSeparatorItem(TComponent* owner);
    // A blank separator keeps its place and size but draws no line.
    bool Blank() const { return FBlank; }
    void SetBlank(bool value);
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;

private:
    bool FBlank = false;
};

// Shows an ordinary control among the items.
class TTBControlItem : public TTBCustomItem {
    MQ_CLASS(TTBControlItem, TTBCustomItem)
public:
    explicit TTBControlItem(TComponent* owner);
    TTBControlItem(TComponent* owner, TControl* control);
    void BeforeDestruction() override;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* value);
    // Set when the control must outlive this item (it is being removed from its toolbar).
    bool DontFreeControl() const { return FDontFreeControl; }
    void SetDontFreeControl(bool value) { FDontFreeControl = value; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    TControl* FControl = nullptr;
    bool FDontFreeControl = false;
};

// Lets form files name the item kinds (the unit's start-up step).
void TBItemRegisterClasses();
