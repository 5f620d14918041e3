#pragma once
// The recent-file list: TTBMRUList keeps file names, newest first, mirrors them as menu items with numbered
// accelerators in its container item, and loads and saves them in an INI file or the registry.
// TTBMRUListItem shows those items inline in any menu or toolbar.

#include <string>
#include <string_view>

#include "rtl/ClassRef.h"
#include "rtl/Component.h"
#include "rtl/Event.h"
#include "rtl/Strings.h"
#include "toolbar/TBItemCustom.h"

class TIniFile;
class TRegIniFile;
class TTBMRUList;

using TTBCustomItemClass = TClassRef<TTBCustomItem, TComponent*>;
using TTBMRUListClickEvent = TEvent<void(TObject* sender, const std::string& fileName)>;

// The list's strings: item i of the container always belongs to string i. Every edit keeps the container in
// step, renews the captions and then tells the list's OnChange (not while the list is loading).
class TTBMRUListStrings : public TStrings {
    MQ_CLASS(TTBMRUListStrings, TStrings)
public:
    explicit TTBMRUListStrings(TTBMRUList* list);

    int Count() const override { return FStrings->Count(); }
    std::string Get(int index) const override { return FStrings->Get(index); }
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Move(int from, int to) override;
    // File-name comparison rules.
    int IndexOf(std::string_view s) const override;

private:
    void Changed();

    TTBMRUList* FList;
    TOwned<TStringList> FStrings;
};

class TTBMRUList : public TComponent {
    MQ_CLASS(TTBMRUList, TComponent)
public:
    explicit TTBMRUList(TComponent* owner);
    ~TTBMRUList() override;

    // Puts the file at the top (expanded to a full path with AddFullPath); a name already listed moves up and
    // takes the new spelling.
    void Add(std::string fileName);
    void Remove(const std::string& fileName);

    void LoadFromIni(TIniFile* iniFile, std::string_view section);
    void LoadFromRegIni(TRegIniFile* regIniFile, std::string_view section);
    void SaveToIni(TIniFile* iniFile, std::string_view section) const;
    void SaveToRegIni(TRegIniFile* regIniFile, std::string_view section) const;

    // The item holding one subitem per file.
    TTBCustomItem* Container() const { return FContainer.get(); }

    bool AddFullPath() const { return FAddFullPath; }
    void SetAddFullPath(bool value) { FAddFullPath = value; }
    bool HidePathExtension() const { return FHidePathExtension; }
    void SetHidePathExtension(bool value);
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    int MaxItems() const { return FMaxItems; }
    // A negative count is stored as 0 (it would make the trimming loop endless).
    void SetMaxItems(int value);
    const std::string& Prefix() const { return FPrefix; }
    void SetPrefix(const std::string& value) { FPrefix = value; }

    TNotifyEvent OnChange;
    TTBMRUListClickEvent OnClick;

protected:
    // A list whose container is an item of another kind (it takes the item, which must have no owner).
    TTBMRUList(TComponent* owner, TTBCustomItem* container);
    // The accelerator index of the first entry.
    virtual int GetFirstKey() const { return 0; }
    virtual TTBCustomItemClass GetItemClass() const;
    // Trims the list to MaxItems and renews every item's caption.
    virtual void SetItemCaptions();

private:
    friend class TTBMRUListStrings;

    void ClickHandler(TObject* sender);
    std::string ShownName(const std::string& fileName) const;
    std::string ValueName(int n) const { return FPrefix + std::to_string(n); }
    template <class Read>
    void LoadWith(Read read);
    template <class Write, class Erase>
    void SaveWith(Write write, Erase erase) const;

    bool FAddFullPath = true;
    TOwned<TTBCustomItem> FContainer;
    bool FHidePathExtension = true;
    TOwned<TTBMRUListStrings> FItems;
    int FMaxItems = 4;
    std::string FPrefix = "MRU";
};

// Embeds a list's items in place of itself.
class TTBMRUListItem : public TTBCustomItem {
    MQ_CLASS(TTBMRUListItem, TTBCustomItem)
public:
    explicit TTBMRUListItem(TComponent* owner);

    TTBMRUList* MRUList() const { return FMRUList; }
    void SetMRUList(TTBMRUList* value);

    void Notification(TComponent* component, TOperation operation) override;

private:
    TTBMRUList* FMRUList = nullptr;
};

// Unit start-up: registers the classes for the form reader.
void TBMRUInitialize();
