#pragma once
// Popup menus and the context menus of controls.
//
// TPopupMenu shows its item tree at a screen point (Popup, virtual: a framework's popup menu shows its own
// kind of menu there) and runs the chosen item. OnPopup (DoPopup) runs first, so the items can be made
// ready; PopupComponent names the control the menu was opened for.
//
// A control's PopupMenu opens on WM_CONTEXTMENU (right click, Shift+F10, the menu key) unless DoContextPopup
// handles the request first (OnContextPopup). A keyboard request has no point: the menu opens at the
// control's client origin.

#include "forms/Menus.h"

MQ_ENUM(TPopupAlignment, paLeft, paRight, paCenter)
MQ_ENUM(TTrackButton, tbRightButton, tbLeftButton)

class TPopupMenu : public TMenu {
    MQ_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

    // Shows the menu at the screen point and returns once it closed (the chosen item has run).
    virtual void Popup(int x, int y);
    // Where the menu was last asked to pop up.
    TPoint PopupPoint() const { return FPopupPoint; }
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* component) { FPopupComponent = component; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment alignment) { FAlignment = alignment; }
    TTrackButton TrackButton() const { return FTrackButton; }
    void SetTrackButton(TTrackButton button) { FTrackButton = button; }
    // Whether a control's context-menu request opens this menu by itself.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }

    // A key message that is one of the menu's short-cuts runs that item. Offered before the form's short-cuts
    // while the menu belongs to the focused control or one of its parents; a framework's menu looks in its
    // own items.
    virtual bool IsShortCut(const TWMKey& key) { return TMenu::IsShortCut(key); }

    TNotifyEvent OnPopup;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    // The menu is about to show (Sender: the menu, or the item that opens).
    virtual void DoPopup(TObject* sender);
    HMENU CreateMenuHandle() override { return CreatePopupMenu(); }
    void SetPopupPoint(TPoint point) { FPopupPoint = point; }

private:
    TPoint FPopupPoint;
    TComponent* FPopupComponent = nullptr;
    TPopupAlignment FAlignment = paLeft;
    TTrackButton FTrackButton = tbRightButton;
    bool FAutoPopup = true;
};
