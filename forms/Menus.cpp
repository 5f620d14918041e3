/*
 * Keeps a tree of menu items and builds a system menu from it, adding short-cut text, separators,
 * radio checks and image bitmaps drawn from an image list. Every property change or tree edit on
 * an item climbs to the root's menu and calls MenuChanged, which drops the system handle. The next
 * Handle call rebuilds it through FillMenu, and HandleReplaced tells whoever shows the menu to
 * fetch the new one. Commands and key short-cuts find their item by searching the tree depth-first
 * and run its Click. Nothing is rebuilt while a component is loading; TMenu::Loaded rebuilds once
 * afterwards.
 */
#include "forms/Menus.h"

#include <algorithm>
#include <cwctype>

#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "rtl/FormText.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

namespace {

// Each new item takes the next id from here. Ids wrap back to 1000 before 0xF000, where the system
// menu's SC_ command ids begin.
UINT gNextCommand = 1000;

struct TKeyName {
    WORD Key;
    const char* Name;
};

constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"}, {VK_HOME, "Home"}, {VK_LEFT, "Left"},
    {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

// Letters and digits are their own virtual-key codes, and F1 to F24 are consecutive (VK_F5 gives
// "F5"). Any other key must be in the table, or the result is empty.
std::string KeyName(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
    for (const TKeyName& k : kKeyNames)
        if (k.Key == key) return k.Name;
    return {};
}

}  // namespace

// Modifiers always come in the order Shift, Ctrl, Alt: scCtrl | scShift | 'S' gives
// "Shift+Ctrl+S". A key with no name gives "", even when it has modifiers.
std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyName(shortCut & 0xFF);
    if (name.empty()) return {};
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

// Each part before a '+' must be a modifier name, in any case and any order. The rest must match
// some key's name. "shift+f5" gives scShift | VK_F5, and "Win+A" gives scNone.
TShortCut TextToShortCut(const std::string& text) {
    std::uint16_t modifiers = 0;
    std::string rest = text;
    for (;;) {
        const size_t plus = rest.find('+');
        // A '+' in last place ends the loop, so the rest keeps it. "Ctrl++" leaves "+", which
        // names no key.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        const std::string part = rest.substr(0, plus);
        if (SameText(part, "Shift")) modifiers |= scShift;
        else if (SameText(part, "Ctrl")) modifiers |= scCtrl;
        else if (SameText(part, "Alt")) modifiers |= scAlt;
        else return scNone;
        rest = rest.substr(plus + 1);
    }
    // Runs through every virtual key and asks KeyName, so the parser accepts exactly the names
    // ShortCutToText writes.
    for (WORD key = 1; key < 256; ++key)
        if (const std::string name = KeyName(key); !name.empty() && SameText(name, rest)) return MakeShortCut(key, modifiers);
    return scNone;
}

// A number is taken as the raw value. Text must parse, except that an empty string stands for
// scNone. Anything else throws with the form-file line.
TShortCut DfmToValue(const TDfmValue& value, TShortCut*) {
    if (value.Type == TDfmValue::Kind::Integer) return static_cast<TShortCut>(value.Int);
    if (value.Type == TDfmValue::Kind::String) {
        const TShortCut s = TextToShortCut(value.Text);
        if (s != scNone || value.Text.empty()) return s;
    }
    throw EReadError("Form text line " + std::to_string(value.Line) + ": invalid short-cut " + value.Describe());
}

TDfmValue ValueToDfm(TShortCut shortCut) {
    TDfmValue v;
    v.Int = shortCut;
    return v;
}

// ======================================================================================== TMenuItem

const TMetaClass& TMenuItem::StaticClass() {
    static const TMetaClass info = TClassDef<TMenuItem>("TMenuItem")
        .Prop("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, std::string())
        .Prop("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
        .Prop("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
        .Prop("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0)
        .Prop("Hint", &TMenuItem::Hint, &TMenuItem::SetHint, std::string())
        .Prop("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1)
        .Prop("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
        .Prop("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, scNone)
        .Prop("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
        .Event("OnClick", &TMenuItem::OnClick);
    return info;
}

// Every item, the hidden root of a menu included, gets its own command id when it is created.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FCommand(gNextCommand++) {
    if (gNextCommand >= 0xF000) gNextCommand = 1000;
}

// Children are freed last-first. Freeing a child normally takes it out of FItems through its own
// parent removal. If it is still last, it is removed here, so each pass shrinks the list. Then
// this item leaves its own parent.
void TMenuItem::BeforeDestruction() {
    Destroying();
    while (!FItems.empty()) {
        TMenuItem* child = FItems.back();
        child->Free();
        if (!FItems.empty() && FItems.back() == child) Remove(child);
    }
    if (FParent) FParent->Remove(this);
    TComponent::BeforeDestruction();
}

void TMenuItem::Changed() {
    // During loading each property would otherwise rebuild the menu. TMenu::Loaded does one
    // rebuild at the end.
    if (ComponentState().Contains(csLoading)) return;
    // Items not yet under a menu have no parent menu, so changing them costs nothing.
    if (TMenu* menu = GetParentMenu()) menu->MenuChanged();
}

// Setters rebuild the system menu only when the value really changes.
void TMenuItem::SetCaption(const std::string& v) { if (v != FCaption) { FCaption = v; Changed(); } }
void TMenuItem::SetShortCut(TShortCut v) { if (v != FShortCut) { FShortCut = v; Changed(); } }
void TMenuItem::SetEnabled(bool v) { if (v != FEnabled) { FEnabled = v; Changed(); } }
void TMenuItem::SetVisible(bool v) { if (v != FVisible) { FVisible = v; Changed(); } }
void TMenuItem::SetChecked(bool v) { if (v != FChecked) { FChecked = v; Changed(); } }
void TMenuItem::SetImageIndex(int v) { if (v != FImageIndex) { FImageIndex = v; Changed(); } }

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("Menu index out of range");
    return FItems[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// An item may sit under only one parent. The index may equal Count, which appends.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item->FParent) throw EInvalidOperation("Menu inserted twice");
    if (index < 0 || index > Count()) throw EListError("Menu index out of range");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    Changed();
}

// Removing an item that is not a child does nothing and causes no rebuild.
void TMenuItem::Remove(TMenuItem* item) {
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
    Changed();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Depth-first and pre-order, starting with this item, so the root's own id matches too.
TMenuItem* TMenuItem::FindByCommand(UINT command) {
    if (FCommand == command) return this;
    for (TMenuItem* item : FItems)
        if (TMenuItem* found = item->FindByCommand(command)) return found;
    return nullptr;
}

TMenuItem* TMenuItem::FindByShortCut(TShortCut shortCut) {
    // Items without a short-cut hold scNone, so scNone must match none of them. For duplicates,
    // the first item in pre-order wins.
    if (shortCut == scNone) return nullptr;
    if (FShortCut == shortCut) return this;
    for (TMenuItem* item : FItems)
        if (TMenuItem* found = item->FindByShortCut(shortCut)) return found;
    return nullptr;
}

// Only the root item has FMenu set, so a subtree that is not attached to a menu gives nullptr.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->FParent) item = item->FParent;
    return item->FMenu;
}

void TMenuItem::Click() {
    if (FEnabled && OnClick) OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    // Items directly under a menu's root report the menu itself as their parent, not the hidden
    // root item.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (FParent) FParent->Remove(this);
    // Parenting to a menu appends the item under that menu's root item.
    if (auto* menu = dynamic_cast<TMenu*>(parent)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent)) item->Add(this);
}

// ======================================================================================== TMenu

const TMetaClass& TMenu::StaticClass() {
    static const TMetaClass info = TClassDef<TMenu>("TMenu").Prop("Images", &TMenu::Images, &TMenu::SetImages);
    return info;
}
MQ_DEFINE_CLASS(TMainMenu)

TMenu::TMenu(TComponent* owner)
    : TComponent(owner), FItems(New<TMenuItem>(nullptr)), FImageChangeLink(MakeOwned<TChangeLink>()) {
    // The back link that GetParentMenu finds at the top of every attached item's chain.
    FItems->FMenu = this;
    // Any change the image list reports rebuilds the menu, so item bitmaps are drawn again.
    FImageChangeLink->OnChange = TNotifyEvent(this, &TMenu::ImagesChanged);
}

TMenu::~TMenu() {
    if (FHandle) DestroyMenu(FHandle);
    // Cleared before the root is freed, so the removals during the tree's teardown find no menu
    // and cause no rebuilds.
    FItems->FMenu = nullptr;
    FItems->Free();
}

// The old list loses both the free notice and the change link before the new list gets them. The
// menu is rebuilt even when the list is set to nullptr.
void TMenu::SetImages(TCustomImageList* images) {
    if (images == FImages) return;
    if (FImages) {
        FImages->RemoveFreeNotification(this);
        FImages->UnRegisterChanges(FImageChangeLink.get());
    }
    FImages = images;
    if (FImages) {
        FImages->FreeNotification(this);
        FImages->RegisterChanges(FImageChangeLink.get());
    }
    MenuChanged();
}

void TMenu::ImagesChanged(TObject*) { MenuChanged(); }

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FImages) {
        FImages = nullptr;
        // A freed image list leaves the menu without images. The menu is not rebuilt if it is
        // itself being destroyed.
        if (!ComponentState().Contains(csDestroying)) MenuChanged();
    }
}

void TMenu::Loaded() {
    TComponent::Loaded();
    MenuChanged();
}

// Built lazily, so a burst of changes costs one rebuild on the next request.
HMENU TMenu::Handle() {
    if (!FHandle) {
        FHandle = CreateMenuHandle();
        FillMenu(FHandle, FItems);
    }
    return FHandle;
}

void TMenu::MenuChanged() {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    HMENU old = FHandle;
    // The old menu still shows these bitmaps. They live on in oldBitmaps until the end of this
    // method, after DestroyMenu.
    std::vector<TOwned<TBitmap>> oldBitmaps = std::move(FBitmaps);
    // A moved-from vector is only valid, not guaranteed empty, so clear makes it so.
    FBitmaps.clear();
    FHandle = nullptr;
    // Called before the old menu is destroyed, so the form can switch to a new handle first.
    HandleReplaced();
    if (old) DestroyMenu(old);
}

void TMenu::FillMenu(HMENU menu, TMenuItem* parent) {
    UINT position = 0;
    // Hidden items are skipped, and position counts only the inserted items, so positions stay
    // contiguous.
    for (TMenuItem* item : parent->FItems) {
        if (!item->Visible()) continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        // Declared outside the branch because dwTypeData points into it until InsertMenuItemW has
        // copied the text.
        std::wstring text;
        if (item->IsLine()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            std::string caption = item->Caption();
            // A tab puts the short-cut text in the menu's right-aligned column, for example
            // "Save\tCtrl+S".
            if (item->ShortCut() != scNone) caption += "\t" + ShortCutToText(item->ShortCut());
            text = Utf8ToWide(caption);
            info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_FTYPE;
            info.fType = MFT_STRING | (item->RadioItem() ? MFT_RADIOCHECK : 0);
            info.fState = (item->Enabled() ? MFS_ENABLED : MFS_DISABLED) | (item->Checked() ? MFS_CHECKED : 0);
            info.wID = item->Command();
            info.dwTypeData = text.data();
            if (item->Count() > 0) {
                info.fMask |= MIIM_SUBMENU;
                // Items with children get a popup submenu, filled recursively before the item is
                // inserted.
                info.hSubMenu = CreatePopupMenu();
                FillMenu(info.hSubMenu, item);
            }
            // Images are drawn only in submenus, not on the top level of the menu, and only for an
            // index inside the list.
            if (FImages && item->ImageIndex() >= 0 && item->ImageIndex() < FImages->Count() && parent != FItems) {
                TOwned<TBitmap> image = MakeOwned<TBitmap>();
                image->SetSize(FImages->Width(), FImages->Height());
                // Filled with the menu colour, so the list's transparent pixels show the menu
                // background. A disabled item gets the list's disabled drawing.
                image->Canvas()->Brush()->SetColor(clMenu);
                image->Canvas()->FillRect(Rect(0, 0, image->Width(), image->Height()));
                FImages->Draw(image->Canvas(), 0, 0, item->ImageIndex(), item->Enabled());
                image->ReleaseCanvasHandle();
                info.fMask |= MIIM_BITMAP;
                info.hbmpItem = image->Handle();
                FBitmaps.push_back(std::move(image));
            }
        }
        InsertMenuItemW(menu, position++, TRUE, &info);
    }
}

// The system has already tried the marked accelerators, so captions with '&' are skipped. Letters
// are compared with towupper.
LRESULT MenuCharByFirstLetter(HMENU menu, wchar_t key, bool inMenuBar) {
    const int count = GetMenuItemCount(menu);
    std::vector<int> matches;
    int highlighted = -1;
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        // One less than the buffer, which leaves room for the terminating zero.
        info.cch = 255;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        // Checked before the type filter, so a highlighted separator still counts as the starting
        // point.
        if (info.fState & MFS_HILITE) highlighted = i;
        if (info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) continue;
        const std::wstring caption(text);
        if (caption.empty() || caption.find(L'&') != std::wstring::npos) continue;
        if (towupper(caption[0]) == towupper(key)) matches.push_back(i);
    }
    if (matches.empty()) return 0;
    if (matches.size() == 1) return MAKELRESULT(matches[0], MNC_EXECUTE);
    // With matches {1, 4, 6}, a highlight on 4 gives 6, and a highlight on 6 wraps to 1.
    const auto next = std::find_if(matches.begin(), matches.end(), [&](int i) { return i > highlighted; });
    return MAKELRESULT(next != matches.end() ? *next : matches.front(), inMenuBar ? MNC_EXECUTE : MNC_SELECT);
}

bool TMenu::IsShortCut(const TWMKey& key) {
    std::uint16_t modifiers = 0;
    // GetKeyState is negative while the key is down.
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= scShift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= scCtrl;
    // Bit 29 of the key data is the context code, which is set when Alt is held.
    if (key.KeyData & 0x20000000) modifiers |= scAlt;
    TMenuItem* item = FItems->FindByShortCut(MakeShortCut(key.CharCode, modifiers));
    if (!item) return false;
    // Climbs to the root, so a disabled parent submenu blocks its items' short-cuts.
    for (const TMenuItem* i = item; i; i = i->Parent())
        if (!i->Enabled()) return false;
    item->Click();
    return true;
}

bool TMenu::DispatchCommand(UINT command) {
    // Only the low word is compared, as the id arrives in the low word of the command value.
    TMenuItem* item = FItems->FindByCommand(command & 0xFFFF);
    if (!item) {
        // Ids above 0xFFFF arrive truncated: match on the low word.
        std::vector<TMenuItem*> stack{FItems};
        while (!stack.empty() && !item) {
            TMenuItem* i = stack.back();
            stack.pop_back();
            if ((i->Command() & 0xFFFF) == (command & 0xFFFF)) item = i;
            for (TMenuItem* c : i->FItems) stack.push_back(c);
        }
    }
    if (!item) return false;
    item->Click();
    return true;
}

void TMainMenu::HandleReplaced() {
    if (FForm) FForm->MenuChanged();
}
