#pragma once
// The hub between the theme registry and every themed control: the current theme, theme switching, the
// theme-change broadcast, the two queries every themed window answers (view type 0x4ED, effective colour
// 0x4EE), parent backgrounds, extra colour names and per-item font overrides (TFontSettings).
//
// Messages, all delivered synchronously through Dispatch:
//   0x538 TBK_SYSCOMMAND  theme manager -> nexus, relayed as 0x53A with the same WParam;
//   0x53A TBM_THEMECHANGE nexus -> every registered object: 1 about to change, 2 changing, 3 changed
//                          (4 and 5: the application became active or inactive);
//   0x4ED TBM_GETVIEWTYPE answer the view-type word; 0x4EE TBM_GETEFFECTIVECOLOR non-zero Result: WParam holds
//                          the colour.

#include <functional>
#include <string>

#include "forms/Controls.h"
#include "forms/Graphics.h"
#include "forms/ImgList.h"
#include "rtl/ClassDef.h"
#include "rtl/Component.h"
#include "tbk/TBKThemes.h"

constexpr std::uint32_t TBM_THEMECHANGE = 0x53A;
constexpr std::uint32_t TBM_GETVIEWTYPE = 0x4ED;
constexpr std::uint32_t TBM_GETEFFECTIVECOLOR = 0x4EE;
constexpr std::uintptr_t TSC_BEFOREVIEWCHANGE = 1, TSC_VIEWCHANGE = 2, TSC_AFTERVIEWCHANGE = 3,
                         TSC_APPACTIVATE = 4, TSC_APPDEACTIVATE = 5;

// Item state flags of the themed paint routines and events.
constexpr int ISF_DISABLED = 1, ISF_HOT = 2, ISF_PUSHED = 4, ISF_CHECKED = 8, ISF_DOCKPANEL = 0x10;

// The theme in use; nil before the unit starts and after it ends.
extern TTBKTheme* CurrentTheme;

MQ_ENUM(TTriState, tsDefault, tsTrue, tsFalse)
MQ_ENUM(TTextWrapping, twNone, twEndEllipsis, twPathEllipsis, twWrap)
MQ_ENUM(TTextTruncation, ttNone, ttEndEllipsis, ttPathEllipsis)

// The one nexus object: relays the manager's notices and broadcasts theme changes.
class TTBKNexus : public TObject {
    MQ_CLASS(TTBKNexus, TObject)
public:
    explicit TTBKNexus(std::string defaultTheme);
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void Dispatch(TMessage& message) override;

    void Broadcast(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
    void AddNotification(TObject* object);
    void RemoveNotification(TObject* object);
    int NotificationCount() const { return static_cast<int>(FNotifies.size()); }

private:
    std::string FDefaultTheme;
    std::vector<TObject*> FNotifies;
};

void AddThemeNotification(TObject* object);
void RemoveThemeNotification(TObject* object);
// Switches to the named theme (nothing when it is not registered) and broadcasts 0x53A 1, 2, 3 with LParam 1.
void TBKSetTheme(const std::string& name);
std::string TBKCurrentTheme();
// The nexus (nil outside the unit's lifetime).
TTBKNexus* ThemeNexus();

int GetWinViewType(TControl* control);
TColor GetEffectiveColor(TControl* control);
void DrawParentBackground(TControl* control, HDC dc, const TRect& rect);
int GetStateFlags(const TTBKItemInfo& itemInfo);
TColor GetTBKTextColor(int stateFlags);
void DrawTBKCaption(TCanvas* canvas, const TRect& rect, const std::string& caption, unsigned format, int stateFlags);
void DrawTBKImage(TCanvas* canvas, const TRect& rect, TCustomImageList* imageList, int imageIndex, int stateFlags);
void UpdateNCArea(TWinControl* control);
void RedrawControl(TWinControl* control);

// ---- colour names ----
void AddTBKColor(TColor& color, const std::string& name);
std::string TBKColorToString(TColor color);
bool TBKIdentToColor(const std::string& ident, TColor& color);
TColor TBKStringToColor(const std::string& text);
void TBKGetColorValues(const std::function<void(const std::string&)>& proc);

// ---- per-item font overrides ----
class TFontSettings : public TPersistent {
    MQ_CLASS(TFontSettings, TPersistent)
public:
    TFontSettings() = default;

    TTriState Bold() const { return FBold; }
    void SetBold(TTriState v) { SetTri(FBold, v); }
    TTriState Italic() const { return FItalic; }
    void SetItalic(TTriState v) { SetTri(FItalic, v); }
    TTriState Underline() const { return FUnderline; }
    void SetUnderline(TTriState v) { SetTri(FUnderline, v); }
    TTriState StrikeOut() const { return FStrikeOut; }
    void SetStrikeOut(TTriState v) { SetTri(FStrikeOut, v); }
    std::int16_t Size() const { return FSize; }
    void SetSize(std::int16_t v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);

    void Apply(TFont* font) const;
    void Assign(const TPersistent* source) override;
    void Modified();
    TNotifyEvent OnChange;

private:
    void SetTri(TTriState& field, TTriState v);
    TTriState FBold = tsDefault, FItalic = tsDefault, FUnderline = tsDefault, FStrikeOut = tsDefault;
    std::int16_t FSize = 100;
    TColor FColor = clNone;
    std::string FName;
};

// Unit start-up and exit.
void TBKInit();
void TBKDone();
