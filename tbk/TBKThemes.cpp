// The abstract theme and the registry of theme classes.
#include "tbk/TBKThemes.h"

#include <vector>

#include "rtl/SysUtils.h"
#include "tbk/TBKAssert.h"
#include "toolbar/Tbcommon.h"

MQ_DEFINE_CLASS(TTBKTheme)

// ========================================================================= the abstract operations

TPoint TTBKTheme::GetImageOffset(TCanvas*, const TTBKItemInfo&, TCustomImageList*) { TbkAbstractError(); }
TColor TTBKTheme::GetItemColor(const TTBKItemInfo&) { TbkAbstractError(); }
TColor TTBKTheme::GetItemTextColor(const TTBKItemInfo&) { TbkAbstractError(); }
TColor TTBKTheme::GetItemImageBackground(const TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::GetMargins(int, TTBKMargins&) { TbkAbstractError(); }
int TTBKTheme::GetPopupShadowType() { TbkAbstractError(); }
void TTBKTheme::GetViewBorder(int, TPoint&) { TbkAbstractError(); }
TColor TTBKTheme::GetViewColor(int) { TbkAbstractError(); }
void TTBKTheme::GetViewMargins(int, TTBKMargins&) { TbkAbstractError(); }
void TTBKTheme::PaintBackgnd(TCanvas*, const TRect&, const TRect&, const TRect&, TColor, bool, int) {
    TbkAbstractError();
}
void TTBKTheme::PaintButton(TCanvas*, const TRect&, const TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintCaption(TCanvas*, const TRect&, const TTBKItemInfo&, const std::string&, unsigned, bool) {
    TbkAbstractError();
}
void TTBKTheme::PaintCheckMark(TCanvas*, const TRect&, const TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintChevron(TCanvas*, const TRect&, const TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintEditFrame(TCanvas*, const TRect&, TTBKItemInfo&, const TTBKEditInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintEditButton(TCanvas*, const TRect&, TTBKItemInfo&, const TTBKEditBtnInfo&) {
    TbkAbstractError();
}
void TTBKTheme::PaintDock(TCanvas*, const TRect&, const TRect&, int) { TbkAbstractError(); }
void TTBKTheme::PaintDockPanelNCArea(TCanvas*, const TRect&, const TTBKDockPanelInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintDropDownArrow(TCanvas*, const TRect&, const TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintFloatingBorder(TCanvas*, const TRect&, const TTBKWindowInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintFrame(TCanvas*, const TRect&, const TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintImage(TCanvas*, const TRect&, const TTBKItemInfo&, TCustomImageList*, int) { TbkAbstractError(); }
void TTBKTheme::PaintMDIButton(TCanvas*, const TRect&, const TTBKItemInfo&, unsigned) { TbkAbstractError(); }
void TTBKTheme::PaintMenuItem(TCanvas*, TRect&, TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintMenuItemFrame(TCanvas*, const TRect&, const TTBKItemInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintPageScrollButton(TCanvas*, const TRect&, int, bool) { TbkAbstractError(); }
void TTBKTheme::PaintPopupNCArea(TCanvas*, const TRect&, const TTBKPopupInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintSeparator(TCanvas*, const TRect&, const TTBKItemInfo&, bool, bool) { TbkAbstractError(); }
void TTBKTheme::PaintToolbarNCArea(TCanvas*, const TRect&, const TTBKToolbarInfo&) { TbkAbstractError(); }
void TTBKTheme::PaintGlyph(TCanvas*, const TRect&, int, int) { TbkAbstractError(); }
void TTBKTheme::PaintStatusBar(TCanvas*, const TRect&, int) { TbkAbstractError(); }
int TTBKTheme::GetIntegerMetrics(int) { TbkAbstractError(); }
bool TTBKTheme::GetBooleanMetrics(int) { TbkAbstractError(); }

// ============================================================================================= registry

namespace {

// GetTBKTheme and ReleaseTBKTheme keep Instance non-null exactly while RefCount is above 0.
struct TThemeEntry {
    std::string Name;
    TTBKThemeClass ThemeClass = nullptr;
    TTBKTheme* Instance = nullptr;
    int RefCount = 0;
};

// A function-local static is built on first use, so registering from another unit's start-up does
// not depend on the order of initialisation.
std::vector<TThemeEntry>& Registry() {
    static std::vector<TThemeEntry> entries;
    return entries;
}

// The search is linear and ignores case through CompareText, so "Default" and "DEFAULT" name the
// same entry. It returns -1 when nothing matches.
int FindTheme(const std::string& name) {
    const auto& entries = Registry();
    for (size_t i = 0; i < entries.size(); ++i)
        if (CompareText(entries[i].Name, name) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

void RegisterTBKTheme(const std::string& name, TTBKThemeClass themeClass) {
    // An empty name or a null class is refused, and so is a name already present in any case.
    if (name.empty() || !themeClass) throw Exception("Cannot register theme");
    if (FindTheme(name) >= 0) throw Exception(Format("Theme %s is already registered", name.c_str()));
    // The stored name keeps at most 255 characters, and entries are only appended, so indices from
    // FindTheme stay valid until ClearTBKThemeRegistry.
    Registry().push_back(TThemeEntry{name.substr(0, 255), themeClass, nullptr, 0});
}

bool IsTBKThemeAvailable(const std::string& name) { return FindTheme(name) >= 0; }

void GetAvailableTBKThemes(TStrings* strings) {
    TbkAssert(strings != nullptr, "TBKThemes", 541);
    // Names are added in registration order, and the list is not cleared first.
    for (const TThemeEntry& entry : Registry()) strings->Add(entry.Name);
}

TTBKTheme* GetTBKTheme(const std::string& name) {
    const int index = FindTheme(name);
    if (index < 0) throw Exception("Unknown theme " + name);
    TThemeEntry& entry = Registry()[static_cast<size_t>(index)];
    if (entry.RefCount == 0) {
        TbkAssert(entry.Instance == nullptr, "TBKThemes", 560);
        // Only the first request makes an instance, using the class's Create with the stored name.
        TTBKTheme* theme = entry.ThemeClass->Create(entry.Name);
        // The registry may have grown meanwhile: find the entry again before storing.
        Registry()[static_cast<size_t>(index)].Instance = theme;
        // The new theme learns whether the application is active: WParam is 1 when active and 0
        // otherwise.
        TMessage message{TBK_SYSCOMMAND, ApplicationIsActive() ? 1u : 0u, 0, 0};
        theme->Dispatch(message);
    }
    // A fresh reference is taken for the same reason as the store above: the reference from before
    // Create may no longer be valid.
    TThemeEntry& current = Registry()[static_cast<size_t>(index)];
    // Each call adds one reference and must be paired with one ReleaseTBKTheme. After two gets,
    // the first release leaves the count at 1 and the pointer intact.
    ++current.RefCount;
    return current.Instance;
}

// A null pointer, or one held by no entry, ends in the final exception. A count below 1 raises
// with the theme's name. The caller's pointer is set to null only by the release that frees the
// instance.
void ReleaseTBKTheme(TTBKTheme*& theme) {
    auto& entries = Registry();
    for (TThemeEntry& entry : entries) {
        if (!theme || entry.Instance != theme) continue;
        if (entry.RefCount < 1) throw Exception("Cannot release theme " + entry.Name);
        if (--entry.RefCount == 0) {
            TTBKTheme* doomed = entry.Instance;
            // The entry is cleared before Free, so nothing reached during destruction finds the
            // dying instance in the registry.
            entry.Instance = nullptr;
            theme = nullptr;
            doomed->Free();
        }
        return;
    }
    throw Exception("Cannot release theme");
}

void ClearTBKThemeRegistry() { Registry().clear(); }
int TBKThemeRegistryCount() { return static_cast<int>(Registry().size()); }
