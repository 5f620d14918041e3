/*
 * Shows a popup menu's item tree through TrackPopupMenuEx and runs the chosen item itself, since
 * the command comes back as a return value and not as WM_COMMAND. Controls open their PopupMenu
 * from WM_CONTEXTMENU after OnContextPopup has had a chance to handle the request. The control is
 * recorded as PopupComponent before Popup runs, and the menu drops that pointer when the component
 * is removed.
 */
#include "forms/PopupMenus.h"

#include <windowsx.h>

#include "forms/Forms.h"

const TMetaClass& TPopupMenu::StaticClass() {
    static const TMetaClass info = TClassDef<TPopupMenu>("TPopupMenu")
        .Prop("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, paLeft)
        .Prop("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
        .Prop("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton, tbRightButton)
        .Event("OnPopup", &TPopupMenu::OnPopup);
    return info;
}

void TPopupMenu::DoPopup(TObject* sender) {
    if (OnPopup) OnPopup(sender);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
    FPopupPoint = TPoint{x, y};
    // OnPopup runs before Handle is fetched. Item changes made there drop the handle, and the menu
    // shown is then rebuilt with those changes.
    DoPopup(this);
    UINT flags = TPM_RETURNCMD | TPM_TOPALIGN;
    flags |= FAlignment == paRight ? TPM_RIGHTALIGN : FAlignment == paCenter ? TPM_CENTERALIGN : TPM_LEFTALIGN;
    flags |= FTrackButton == tbRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON;
    // The menu's messages go to the application window; the choice comes back as the return value.
    HWND owner = Application ? Application->Handle() : GetActiveWindow();
    // With TPM_RETURNCMD the result is the chosen id, or 0 when the menu was dismissed.
    const UINT command = static_cast<UINT>(TrackPopupMenuEx(Handle(), flags, x, y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);  // lets the menu loop end cleanly when the owner was not in front
    if (command) DispatchCommand(command);
}

// ======================================================================================== controls

TPopupMenu* TControl::PopupMenu() const { return FPopupMenu; }

// The control registers for the menu's free notice, and unregisters from the menu it replaces.
void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (menu == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
    if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

void TControl::ContextMenu(TMessage& message) {
    // A nonzero result means the request was already handled. At design time no menu opens.
    if (message.Result != 0 || ComponentState().Contains(csDesigning)) return;
    const TPoint screen{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    // WM_CONTEXTMENU sends (-1, -1) for a keyboard request. That value goes to OnContextPopup
    // unchanged, while a mouse point is made client-relative.
    const bool fromKeyboard = screen.X == -1 && screen.Y == -1;
    bool handled = false;
    DoContextPopup(fromKeyboard ? screen : ScreenToClient(screen), handled);
    if (handled) {
        message.Result = 1;
        return;
    }
    if (!FPopupMenu || !FPopupMenu->AutoPopup()) return;
    SendCancelMode(nullptr);
    // Set before Popup, so OnPopup and the item handlers can see which control the menu was opened
    // for.
    FPopupMenu->SetPopupComponent(this);
    const TPoint at = fromKeyboard ? ClientToScreen(TPoint{0, 0}) : screen;
    FPopupMenu->Popup(at.X, at.Y);
    message.Result = 1;
}
