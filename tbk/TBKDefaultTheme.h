#pragma once
// The "Default" theme: the classic system look (system colours, DrawEdge bevels), switching to the system's
// visual styles for buttons, edit frames, docks and status bars while USE_THEMES is set.

#include "tbk/TBKThemes.h"

class TTBKDefaultTheme : public TTBKTheme {
    MQ_CLASS(TTBKDefaultTheme, TTBKTheme)
public:
    explicit TTBKDefaultTheme(std::string name);
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void Dispatch(TMessage& message) override;

    // Takes clToolbar into the cached toolbar colour.
    virtual void SetupColorCache();
    TColor ToolbarColor() const { return FToolbarColor; }

    TPoint GetImageOffset(TCanvas* canvas, const TTBKItemInfo& itemInfo, TCustomImageList* imageList) override;
    TColor GetItemColor(const TTBKItemInfo& itemInfo) override;
    TColor GetItemTextColor(const TTBKItemInfo& itemInfo) override;
    TColor GetItemImageBackground(const TTBKItemInfo& itemInfo) override;
    void GetMargins(int marginId, TTBKMargins& margins) override;
    int GetPopupShadowType() override;
    void GetViewBorder(int viewType, TPoint& border) override;
    TColor GetViewColor(int viewType) override;
    void GetViewMargins(int viewType, TTBKMargins& margins) override;
    void PaintBackgnd(TCanvas* canvas, const TRect& rect, const TRect& clipRect, const TRect& opaqueArea,
                      TColor color, bool transparent, int viewType) override;
    void PaintButton(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) override;
    void PaintEditFrame(TCanvas* canvas, const TRect& rect, TTBKItemInfo& itemInfo,
                        const TTBKEditInfo& editInfo) override;
    void PaintDropDownArrow(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) override;
    void PaintFrame(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) override;
    void PaintCaption(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo, const std::string& caption,
                      unsigned format, bool rotated) override;
    void PaintCheckMark(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) override;
    void PaintChevron(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) override;
    void PaintEditButton(TCanvas* canvas, const TRect& rect, TTBKItemInfo& itemInfo,
                         const TTBKEditBtnInfo& buttonInfo) override;
    void PaintDock(TCanvas* canvas, const TRect& clientRect, const TRect& dockRect, int dockPosition) override;
    void PaintDockPanelNCArea(TCanvas* canvas, const TRect& rect, const TTBKDockPanelInfo& info) override;
    void PaintFloatingBorder(TCanvas* canvas, const TRect& rect, const TTBKWindowInfo& info) override;
    void PaintImage(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo, TCustomImageList* imageList,
                    int imageIndex) override;
    void PaintMDIButton(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                        unsigned buttonKind) override;
    void PaintMenuItem(TCanvas* canvas, TRect& rect, TTBKItemInfo& itemInfo) override;
    void PaintMenuItemFrame(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) override;
    void PaintPageScrollButton(TCanvas* canvas, const TRect& rect, int buttonType, bool hot) override;
    void PaintPopupNCArea(TCanvas* canvas, const TRect& rect, const TTBKPopupInfo& info) override;
    void PaintSeparator(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo, bool horizontal,
                        bool lineSeparator) override;
    void PaintToolbarNCArea(TCanvas* canvas, const TRect& rect, const TTBKToolbarInfo& info) override;
    void PaintGlyph(TCanvas* canvas, const TRect& rect, int glyphKind, int state) override;
    void PaintStatusBar(TCanvas* canvas, const TRect& rect, int part) override;
    int GetIntegerMetrics(int index) override;
    bool GetBooleanMetrics(int index) override;

private:
    TColor FToolbarColor = clBtnFace;
};

// The unit's small-caption font (captions of floating windows and dock panels).
TFont* DefaultThemeCaptionFont();

// Unit start-up and exit.
void TBKDefaultThemeInit();
void TBKDefaultThemeDone();

// Shared helpers of the theme's painting files.
namespace tbkdefault {
// "hot": enabled and hovered in any way, or disabled and keyboard-hovered.
bool IsHot(const TTBKItemInfo& info);
// The toolbar family with items drawn opaque.
bool IsOpaqueToolbar(int viewType);
// A filled polygon with pen and brush in one colour.
void FillPolygon(TCanvas* canvas, const POINT* points, int count, TColor color);
void Polyline(TCanvas* canvas, const POINT* points, int count, TColor color);
void Edge(TCanvas* canvas, TRect& rect, UINT edge, UINT flags);
// Fills an 8 x 8 monochrome pattern's set bits with a system colour's brush at (x, y).
void BlitGlyph(TCanvas* canvas, int x, int y, int width, int height, const std::uint8_t* rows, int sysColor);
}  // namespace tbkdefault
