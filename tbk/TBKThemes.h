#pragma once
// What a theme is, the themes of the process and the system state every theme reads.
//
// - TTBKTheme: the abstract painter. Controls fill small parameter records and ask the theme for colours,
//   metrics and painting. Every operation of the base raises the abstract-method error.
// - The registry: theme classes registered by name; one shared instance per name, made on first request
//   and freed with the last release.
// - The theme manager: a hidden top-level window (message-only windows miss the system's broadcasts) that
//   watches colour, display, visual-style and activation changes, refreshes the system variables below and
//   sends its listeners TBK_SYSCOMMAND (0x538) through Dispatch.
//
// clHotLight clashes with the class library's colour constant of that name, so the variable lives in
// namespace Tbkthemes.

#include <windows.h>
#include <uxtheme.h>

#include <cstdint>
#include <string>

#include "forms/Graphics.h"
#include "forms/ImgList.h"
#include "rtl/Object.h"
#include "rtl/Strings.h"

constexpr std::uint32_t TBK_SYSCOMMAND = 0x538;
constexpr std::uintptr_t SYSCHANGE_BEGIN = 1, SYSCHANGE_APPLY = 2, SYSCHANGE_END = 3, SYSCHANGE_APPACTIVATE = 4,
                         SYSCHANGE_APPDEACTIVATE = 5;

// View-type words (answered to 0x4ED): family, kind and modifier bits.
constexpr int TVT_TOOLBAR = 0x1000, TVT_POPUP = 0x2000, TVT_DOCKPANEL = 0x4000;
constexpr int TVT_NORMALTOOLBAR = 0x1001, TVT_MENUBAR = 0x1002, TVT_TOOLWINDOW = 0x1004;
constexpr int TVT_POPUPMENU = 0x2001, TVT_LISTBOX = 0x2002, TVT_TOOLBOX = 0x2004, TVT_CHEVRONMENU = 0x2008;
constexpr int TVT_EMBEDDED = 0x0200, TVT_RESIZABLE = 0x0400, TVT_FLOATING = 0x0800;
// True when all bits of `bits` are set in `viewType`.
constexpr bool ViewHas(int viewType, int bits) { return (viewType & bits) == bits; }

enum TTBKHoverKind : std::uint8_t { hkNone, hkKeyboardHover, hkMouseHover };

// Item options.
constexpr int IO_TOOLBARSTYLE = 0x01, IO_SUBMENUITEM = 0x04, IO_COMBO = 0x08, IO_DESIGNING = 0x10,
              IO_APPACTIVE = 0x20;

// Parameter records: zero-filled by the caller, fields in this order.
struct TTBKItemInfo {
    std::int32_t ViewType;
    std::int32_t ItemOptions;
    bool Enabled;
    bool Pushed;
    TTBKHoverKind HoverKind;
    bool Checked;
    bool ImageShown;
    std::int32_t ImageWidth;
    std::int32_t ImageHeight;
    bool IsVertical;
    std::uint8_t ComboPart;  // 0 plain, 1 drop-down button, 2 split button's main part, 3 its arrow part
    bool IsPopupParent;
    std::int32_t PopupMargin;
};

struct TTBKMargins {
    std::int32_t LeftWidth, RightWidth, TopHeight, BottomHeight;
};

struct TTBKToolbarInfo {
    HWND WindowHandle;
    std::int32_t ViewType;
    bool IsVertical;
    bool AllowDrag;
    std::uint8_t BorderStyle;
    TPoint BorderSize;
    std::int32_t ClientWidth, ClientHeight;
    std::int32_t DragHandleStyle;    // 0 double, 1 none, 2 single
    std::int32_t CloseButtonState;   // 1 shown, 2 hot, 4 pushed
};

struct TTBKDockPanelInfo {
    HWND WindowHandle;
    std::int32_t ViewType;
    bool HorizontalCaption;
    bool AllowDrag;
    std::uint8_t BorderStyle;
    TPoint BorderSize;
    std::int32_t ClientWidth, ClientHeight;
    bool ShowCaption;
    std::int32_t CloseButtonState;
    const char* Caption;
};

struct TTBKWindowInfo {
    HWND ParentHandle;
    HWND WindowHandle;
    std::int32_t ViewType;
    std::int32_t ClientWidth, ClientHeight;
    bool ShowCaption;
    TPoint FloatingBorderSize;
    std::int32_t CloseButtonState;   // 1 shown, 3 hot, 5 pushed
    std::int32_t RedrawPart;         // 1 border, 2 caption, 4 close button
    const char* Caption;
    bool ActiveCaption;
};

struct TTBKPopupInfo {
    HWND WindowHandle;
    std::int32_t ViewType;
    TRect ParentRect;
    TPoint BorderSize;
};

struct TTBKEditBtnInfo {
    std::int32_t ButtonType;         // 1 drop-down, 2 spin
    std::int32_t ButtonState;        // 1 disabled, 2 hot, 4 pushed (upper half), 8 lower half pushed
};

struct TTBKEditInfo {
    std::int32_t LeftBtnWidth;
    std::int32_t RightBtnWidth;
    TTBKEditBtnInfo LeftBtnInfo;
    TTBKEditBtnInfo RightBtnInfo;
};

class TTBKTheme : public TObject {
    MQ_CLASS(TTBKTheme, TObject)
public:
    explicit TTBKTheme(std::string name) : FName(std::move(name)) {}
    const std::string& Name() const { return FName; }

    virtual TPoint GetImageOffset(TCanvas* canvas, const TTBKItemInfo& itemInfo, TCustomImageList* imageList);
    virtual TColor GetItemColor(const TTBKItemInfo& itemInfo);
    virtual TColor GetItemTextColor(const TTBKItemInfo& itemInfo);
    virtual TColor GetItemImageBackground(const TTBKItemInfo& itemInfo);
    virtual void GetMargins(int marginId, TTBKMargins& margins);
    virtual int GetPopupShadowType();
    virtual void GetViewBorder(int viewType, TPoint& border);
    virtual TColor GetViewColor(int viewType);
    virtual void GetViewMargins(int viewType, TTBKMargins& margins);
    virtual void PaintBackgnd(TCanvas* canvas, const TRect& rect, const TRect& clipRect, const TRect& opaqueArea,
                              TColor color, bool transparent, int viewType);
    virtual void PaintButton(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo);
    virtual void PaintCaption(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                              const std::string& caption, unsigned format, bool rotated);
    virtual void PaintCheckMark(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo);
    virtual void PaintChevron(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo);
    virtual void PaintEditFrame(TCanvas* canvas, const TRect& rect, TTBKItemInfo& itemInfo,
                                const TTBKEditInfo& editInfo);
    virtual void PaintEditButton(TCanvas* canvas, const TRect& rect, TTBKItemInfo& itemInfo,
                                 const TTBKEditBtnInfo& buttonInfo);
    virtual void PaintDock(TCanvas* canvas, const TRect& clientRect, const TRect& dockRect, int dockPosition);
    virtual void PaintDockPanelNCArea(TCanvas* canvas, const TRect& rect, const TTBKDockPanelInfo& info);
    virtual void PaintDropDownArrow(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo);
    virtual void PaintFloatingBorder(TCanvas* canvas, const TRect& rect, const TTBKWindowInfo& info);
    virtual void PaintFrame(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo);
    virtual void PaintImage(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                            TCustomImageList* imageList, int imageIndex);
    virtual void PaintMDIButton(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                                unsigned buttonKind);
    virtual void PaintMenuItem(TCanvas* canvas, TRect& rect, TTBKItemInfo& itemInfo);
    virtual void PaintMenuItemFrame(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo);
    virtual void PaintPageScrollButton(TCanvas* canvas, const TRect& rect, int buttonType, bool hot);
    virtual void PaintPopupNCArea(TCanvas* canvas, const TRect& rect, const TTBKPopupInfo& info);
    virtual void PaintSeparator(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                                bool horizontal, bool lineSeparator);
    virtual void PaintToolbarNCArea(TCanvas* canvas, const TRect& rect, const TTBKToolbarInfo& info);
    virtual void PaintGlyph(TCanvas* canvas, const TRect& rect, int glyphKind, int state);
    virtual void PaintStatusBar(TCanvas* canvas, const TRect& rect, int part);
    virtual int GetIntegerMetrics(int index);
    virtual bool GetBooleanMetrics(int index);

private:
    std::string FName;
};

// A theme class: its metaclass and its virtual constructor.
struct TTBKThemeClassInfo {
    const TMetaClass* Meta;
    TTBKTheme* (*Create)(const std::string& name);
};
using TTBKThemeClass = const TTBKThemeClassInfo*;
template <class T>
TTBKThemeClass ThemeClassOf() {
    static const TTBKThemeClassInfo info{&T::StaticClass(),
                                         [](const std::string& name) -> TTBKTheme* { return New<T>(name); }};
    return &info;
}

// ---- registry ----
void RegisterTBKTheme(const std::string& name, TTBKThemeClass themeClass);
bool IsTBKThemeAvailable(const std::string& name);
void GetAvailableTBKThemes(TStrings* strings);
TTBKTheme* GetTBKTheme(const std::string& name);
void ReleaseTBKTheme(TTBKTheme*& theme);

// ---- system parameters and notifications ----
void SetTBKSysParam(int param, int value);
int GetTBKSysParam(int param);
void AddTBKSysChangeNotification(TObject* listener);
void RemoveTBKSysChangeNotification(TObject* listener);
// The manager's hidden window (0 outside the unit's lifetime).
HWND TBKThemeManagerHandle();

// ---- geometry helpers ----
TRect GetTBKCaptionRect(const TTBKWindowInfo& info, bool adjustForBorder, bool minusCloseButton);
TRect GetTBKCloseButtonRect(const TTBKWindowInfo& info, bool adjustForBorder);
int GetTBKDragHandleSize(const TTBKToolbarInfo& info);
TRect GetTBKDockedCloseButtonRect(const TTBKToolbarInfo& info);

// ---- system variables ----
namespace Tbkthemes {
extern TColor clHotLight;
}
extern TColor clPopup, clPopupText, clToolbar, clToolbarText;
extern bool TBKLoColor, TBKHiContrast, TBKNoBlending, USE_THEMES, USE_FLATMENUS;
extern HTHEME BUTTON_THEME, SCROLLBAR_THEME, REBAR_THEME, TOOLBAR_THEME, WINDOW_THEME, COMBO_THEME,
    EXPLORERBAR_THEME, STATUSBAR_THEME, SPIN_THEME;

// True on the NT platform at version 5.1 (visual styles) or later.
bool IsWindowsXPOrLater();

// Unit start-up and exit.
void TBKThemesInit();
void TBKThemesDone();

// Unit exit empties the registry (instances still held are left to their holders).
void ClearTBKThemeRegistry();
int TBKThemeRegistryCount();
