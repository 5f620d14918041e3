/*
 * Keeps the recent-file list in order. Add and Remove find a name by file-name comparison and edit
 * the strings through TTBMRUListStrings, whose every edit also changes the container's items and
 * calls back into SetItemCaptions. A click on one of those items reaches ClickHandler, which moves
 * that file to the top before OnClick sees it. Captions come from MRUItemCaption, numbered from
 * GetFirstKey, and use ShownName, which gives the shell's title of the file while
 * HidePathExtension is on.
 */
#include <windows.h>

#include <commdlg.h>

#include <algorithm>

#include "rtl/ClassDef.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"
#include "toolbar/TBMRU.h"
#include "toolbar/model/MRUCaption.h"

const TMetaClass& TTBMRUList::StaticClass() {
    // The defaults given here equal the fields' initial values in the header.
    static const TMetaClass info = TClassDef<TTBMRUList>("TTBMRUList")
        .Prop("AddFullPath", &TTBMRUList::AddFullPath, &TTBMRUList::SetAddFullPath, true)
        .Prop("HidePathExtension", &TTBMRUList::HidePathExtension, &TTBMRUList::SetHidePathExtension, true)
        .Prop("MaxItems", &TTBMRUList::MaxItems, &TTBMRUList::SetMaxItems, 4)
        .Nested("Items", &TTBMRUList::Items)
        .Prop("Prefix", &TTBMRUList::Prefix, &TTBMRUList::SetPrefix, std::string("MRU"))
        .Event<void(TObject*)>("OnChange", &TTBMRUList::OnChange)
        .Event<void(TObject*, const std::string&)>("OnClick", &TTBMRUList::OnClick);
    return info;
}

// The plain constructor makes its own container: a bare TTBCustomItem with no owner, which the
// list then owns.
TTBMRUList::TTBMRUList(TComponent* owner) : TTBMRUList(owner, New<TTBCustomItem>(nullptr)) {}

TTBMRUList::TTBMRUList(TComponent* owner, TTBCustomItem* container)
    : TComponent(owner), FContainer(container), FItems(New<TTBMRUListStrings>(this)) {}

// The strings go first: they would otherwise renew captions of a container already gone.
TTBMRUList::~TTBMRUList() {
    FItems.reset();
    FContainer.reset();
}

TTBCustomItemClass TTBMRUList::GetItemClass() const { return TTBCustomItemClass::Of<TTBCustomItem>(); }

void TTBMRUList::Add(std::string fileName) {
    // The name is made absolute before the search, so a relative and a full spelling of one file
    // match the same entry.
    if (FAddFullPath) fileName = ExpandFileName(fileName);
    const int index = FItems->IndexOf(fileName);
    if (index < 0) {
        // A new name goes in on top. Through Changed, SetItemCaptions then trims to MaxItems, so
        // with MaxItems 4 and four entries, the oldest entry (now at index 4) is deleted.
        FItems->Insert(0, fileName);
        return;
    }
    // Example: with A, B, C listed, adding B moves it from 1 to 0, giving B, A, C. Put then stores
    // the caller's spelling, which may differ from the one matched. Move and Put each raise
    // OnChange.
    if (index > 0) FItems->Move(index, 0);
    FItems->Put(0, fileName);
}

void TTBMRUList::Remove(const std::string& fileName) {
    const int index = FItems->IndexOf(fileName);
    if (index >= 0) FItems->Delete(index);
}

void TTBMRUList::ClickHandler(TObject* sender) {
    // Item i of the container belongs to string i, so the clicked item's position finds its file.
    const int index = FContainer->IndexOf(dynamic_cast<TTBCustomItem*>(sender));
    if (index < 0) return;
    if (index > 0) FItems->Move(index, 0);
    // After the move, index 0 holds the clicked file.
    if (OnClick) OnClick(this, FItems->Get(0));
}

void TTBMRUList::SetHidePathExtension(bool value) {
    if (value == FHidePathExtension) return;
    FHidePathExtension = value;
    SetItemCaptions();
}

void TTBMRUList::SetMaxItems(int value) {
    // 0 empties the list at once, because SetItemCaptions trims right away.
    FMaxItems = std::max(value, 0);
    SetItemCaptions();
}

// The file's title as the shell shows it; the plain name when the system cannot tell.
std::string TTBMRUList::ShownName(const std::string& fileName) const {
    if (!FHidePathExtension) return fileName;
    wchar_t title[MAX_PATH] = {};
    // GetFileTitleW returns 0 on success. Any other value (an error, or a title that needs more
    // than MAX_PATH characters) falls back to the full name.
    if (GetFileTitleW(Utf8ToWide(fileName).c_str(), title, MAX_PATH) != 0) return fileName;
    return WideToUtf8(title);
}

void TTBMRUList::SetItemCaptions() {
    while (FItems->Count() > FMaxItems) FItems->Delete(FItems->Count() - 1);
    const int firstKey = GetFirstKey();
    // Entry i gets the number firstKey + i, so with GetFirstKey 0 the top file gets 0.
    for (int i = 0; i < FContainer->Count() && i < FItems->Count(); ++i)
        FContainer->Items(i)->SetCaption(MRUItemCaption(firstKey + i, ShownName(FItems->Get(i))));
}
