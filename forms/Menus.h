#pragma once
// Menus: TMainMenu with a tree of TMenuItem (captions, short-cuts, images, visible/enabled/checked state,
// OnClick). The system menu is rebuilt from the tree whenever an item changes (hidden items are left out);
// WM_COMMAND from it and the form's key messages (IsShortCut) run the item's Click.

#include <windows.h>

#include <string>
#include <vector>

#include "forms/Graphics.h"
#include "rtl/ClassDef.h"
#include "rtl/Component.h"
#include "rtl/Event.h"

class TCustomForm;
class TCustomImageList;
class TChangeLink;
class TMenu;

// A key with its modifiers: the low byte is the virtual key, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
enum TShortCut : std::uint16_t { scNone = 0 };
constexpr std::uint16_t scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
constexpr TShortCut MakeShortCut(std::uint16_t key, std::uint16_t modifiers) { return static_cast<TShortCut>(key | modifiers); }
std::string ShortCutToText(TShortCut shortCut);
TShortCut TextToShortCut(const std::string& text);  // scNone when not understood
TShortCut DfmToValue(const TDfmValue& value, TShortCut*);
TDfmValue ValueToDfm(TShortCut shortCut);

// The answer to WM_MENUCHAR when no item of `menu` has the typed key as its accelerator: among the items
// whose captions carry no accelerator, those whose captions begin with the key. One such item is chosen.
// Of several, the next after the highlighted one is opened on the menu bar and selected in a menu, where
// choosing would run a command. 0 (ignore) when none begins with the key. So Alt+letter opens a menu of
// the menu bar, and a letter chooses an item, though the captions mark no accelerator.
LRESULT MenuCharByFirstLetter(HMENU menu, wchar_t key, bool inMenuBar);

class TMenuItem : public TComponent {
    MQ_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    void BeforeDestruction() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut v);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    bool Checked() const { return FChecked; }
    void SetChecked(bool v);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& v) { FHint = v; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int v) { FGroupIndex = v; }
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool v) { FRadioItem = v; Changed(); }
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    // The item with this command id or short-cut, here or below.
    TMenuItem* FindByCommand(UINT command);
    TMenuItem* FindByShortCut(TShortCut shortCut);

    UINT Command() const { return FCommand; }
    TMenu* GetParentMenu() const;
    virtual void Click();

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    bool HasParent() const override { return true; }

    TNotifyEvent OnClick;

private:
    friend class TMenu;
    void Changed();

    std::string FCaption;
    TShortCut FShortCut = scNone;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    bool FRadioItem = false;
    int FImageIndex = -1;
    int FGroupIndex = 0;
    std::string FHint;
    UINT FCommand;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on a menu's root item
    std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
    MQ_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() const { return FItems; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);
    HMENU Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    // A key message that is one of the items' short-cuts runs that item (when it and its parents are enabled).
    virtual bool IsShortCut(const struct TWMKey& key);
    // A WM_COMMAND of the system menu; false when no item has that id.
    bool DispatchCommand(UINT command);

    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;
    // The tree changed: rebuild the system menu.
    void MenuChanged();

protected:
    virtual HMENU CreateMenuHandle() = 0;
    // Tells whoever shows the menu that its system handle was replaced.
    virtual void HandleReplaced() {}
    void FillMenu(HMENU menu, TMenuItem* parent);

private:
    void ImagesChanged(TObject* sender);

    TMenuItem* FItems;
    TCustomImageList* FImages = nullptr;
    TOwned<TChangeLink> FImageChangeLink;
    HMENU FHandle = nullptr;
    std::vector<TOwned<TBitmap>> FBitmaps;  // item images made for the system menu
};

class TMainMenu : public TMenu {
    MQ_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
    // The form that shows this menu (set by TCustomForm::SetMenu).
    void SetForm(TCustomForm* form) { FForm = form; }

protected:
    HMENU CreateMenuHandle() override { return CreateMenu(); }
    void HandleReplaced() override;

private:
    TCustomForm* FForm = nullptr;
};
