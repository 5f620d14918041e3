// The "Default" theme: colours, metrics, margins, borders, buttons, edit frames and drop-down arrows.
#include "tbk/TBKDefaultTheme.h"

#include "rtl/Text.h"
#include "tbk/TBKUtils.h"
#include "tbk/TBKUxThemes.h"

using namespace tbkdefault;
namespace ux = Tbkuxthemes;

namespace {

// Implements the Default theme: it answers colour, metric, margin and border queries and paints
// buttons, combo parts, drop-down arrows and edit frames, using the visual-styles API when
// USE_THEMES holds and classic edges and fills otherwise. Much of its colouring comes from
// FToolbarColor, a cached toolbar colour that is refreshed on construction and whenever the
// manager sends TBK_SYSCOMMAND with SYSCHANGE_APPLY. The GDI helpers in tbkdefault create their
// own pens, brushes and bitmaps for each call and restore the DC's previous objects before freeing
// them. TBKDefaultThemeInit must run before DefaultThemeCaptionFont is used, and
// TBKDefaultThemeDone frees that font.
TFont* gCaptionFont = nullptr;

// Any hover, mouse or keyboard, counts here; IsHot differs in that it ignores mouse hover over
// disabled items.
bool Hovered(const TTBKItemInfo& info) { return info.HoverKind != hkNone; }

}  // namespace

TFont* DefaultThemeCaptionFont() { return gCaptionFont; }

void TBKDefaultThemeInit() {
    gCaptionFont = New<TFont>();
    LoadSmallCaptionFont(gCaptionFont);
}

void TBKDefaultThemeDone() { FreeAndNil(gCaptionFont); }

// ================================================================================== shared helpers

namespace tbkdefault {

// Enabled items are hot under any hover, but disabled items only under keyboard hover, so keyboard
// navigation still marks a disabled item while the mouse does not.
bool IsHot(const TTBKItemInfo& info) {
    return (info.Enabled && info.HoverKind != hkNone) || (!info.Enabled && info.HoverKind == hkKeyboardHover);
}

bool IsOpaqueToolbar(int viewType) { return ViewHas(viewType, TVT_TOOLBAR) && ViewHas(viewType, TVT_EMBEDDED); }

// Pen and brush share one colour, so the outline matches the fill; both are selected out of the DC
// before they are deleted.
void FillPolygon(TCanvas* canvas, const POINT* points, int count, TColor color) {
    HDC dc = canvas->Handle();
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    ::Polygon(dc, points, count);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void Polyline(TCanvas* canvas, const POINT* points, int count, TColor color) {
    HDC dc = canvas->Handle();
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    ::Polyline(dc, points, count);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The rectangle is passed by reference because DrawEdge with BF_ADJUST shrinks it to the interior,
// which callers then fill or dither.
void Edge(TCanvas* canvas, TRect& rect, UINT edge, UINT flags) {
    RECT r = ToRECT(rect);
    DrawEdge(canvas->Handle(), &r, edge, flags);
    rect = FromRECT(r);
}

// rows holds eight bytes, one per 8-pixel row. Each byte is inverted and widened to a WORD because
// monochrome bitmap rows are padded to 16 bits, and width and height should not exceed the
// bitmap's 8 pixels.
void BlitGlyph(TCanvas* canvas, int x, int y, int width, int height, const std::uint8_t* rows, int sysColor) {
    WORD bits[8] = {};
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<WORD>(static_cast<std::uint8_t>(~rows[i]));
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, bits);
    HDC source = CreateCompatibleDC(canvas->Handle());
    HGDIOBJ oldBitmap = SelectObject(source, mono);
    HDC dc = canvas->Handle();
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(sysColor));
    const COLORREF oldText = SetTextColor(dc, RGB(255, 255, 255));
    const COLORREF oldBack = SetBkColor(dc, RGB(0, 0, 0));
    // Set bits of the pattern are 0 in the bitmap: they become white, which the operation fills with the
    // brush; the rest keeps the destination.
    BitBlt(dc, x, y, width, height, source, 0, 0, 0xE20746);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SelectObject(dc, oldBrush);
    SelectObject(source, oldBitmap);
    DeleteDC(source);
    DeleteObject(mono);
}

}  // namespace tbkdefault

// ======================================================================================== the theme

MQ_DEFINE_CLASS(TTBKDefaultTheme)

TTBKDefaultTheme::TTBKDefaultTheme(std::string name) : TTBKTheme(std::move(name)) {}

// Joins the manager's list so it hears TBK_SYSCOMMAND, and fills FToolbarColor before any query
// can read it.
void TTBKDefaultTheme::AfterConstruction() {
    TTBKTheme::AfterConstruction();
    AddTBKSysChangeNotification(this);
    SetupColorCache();
}

void TTBKDefaultTheme::BeforeDestruction() {
    RemoveTBKSysChangeNotification(this);
    TTBKTheme::BeforeDestruction();
}

// Every manager notice stops here: only SYSCHANGE_APPLY refreshes the cache, and none reaches the
// base Dispatch.
void TTBKDefaultTheme::Dispatch(TMessage& message) {
    if (message.Msg == TBK_SYSCOMMAND) {
        if (message.WParam == SYSCHANGE_APPLY) SetupColorCache();
        return;
    }
    TTBKTheme::Dispatch(message);
}

void TTBKDefaultTheme::SetupColorCache() { FToolbarColor = clToolbar; }

// Indices 3 and 6 are always true and 5 follows USE_THEMES; every other index, unknown ones
// included, reads as false.
bool TTBKDefaultTheme::GetBooleanMetrics(int index) {
    switch (index) {
        case 3: case 6: return true;
        case 5: return USE_THEMES;
        default: return false;
    }
}

// Index 10 asks the toolbar theme for a part size and adds 2, e.g. a 9-pixel-wide part gives 11.
// That equals the classic 11 used when themes are off, the function is missing or the call fails.
// Unknown indices give -1.
int TTBKDefaultTheme::GetIntegerMetrics(int index) {
    switch (index) {
        case 10: {
            if (USE_THEMES && ux::GetThemePartSize && TOOLBAR_THEME) {
                SIZE size{};
                if (SUCCEEDED(ux::GetThemePartSize(TOOLBAR_THEME, StockCompatibleBitmap->Canvas()->Handle(), 4, 1,
                                                    nullptr, TS_TRUE, &size)))
                    return size.cx + 2;
            }
            return 11;
        }
        case 20: return 8;
        case 21: case 34: return 3;
        case 30: case 33: case 36: case 60: case 61: return 2;
        case 31: return 0;
        case 32: case 62: return 1;
        case 37: case 64: return 4;
        case 40: return 6;
        case 65: return 13;
        default: return -1;
    }
}

int TTBKDefaultTheme::GetPopupShadowType() { return 1; }

// Pushed or checked images move one pixel right and down, e.g. an image at (4,4) draws at (5,5).
TPoint TTBKDefaultTheme::GetImageOffset(TCanvas*, const TTBKItemInfo& itemInfo, TCustomImageList*) {
    return itemInfo.Pushed || itemInfo.Checked ? TPoint{1, 1} : TPoint{0, 0};
}

// The toolbar bit is tested first, so a view with both toolbar and popup bits takes the toolbar
// colour. A dock panel blends the toolbar colour with clWindow through NearestMixedColor.
TColor TTBKDefaultTheme::GetViewColor(int viewType) {
    if (viewType & TVT_TOOLBAR) return FToolbarColor;
    if (viewType & TVT_POPUP) {
        if (ViewHas(viewType, TVT_POPUPMENU)) return clPopup;
        if (ViewHas(viewType, TVT_LISTBOX)) return clWindow;
        if (ViewHas(viewType, TVT_TOOLBOX)) return FToolbarColor;
        if (ViewHas(viewType, TVT_CHEVRONMENU)) return clPopup;
        return FToolbarColor;
    }
    if (viewType & TVT_DOCKPANEL) return NearestMixedColor(FToolbarColor, clWindow, 64);
    return FToolbarColor;
}

// Only a hovered popup-menu item that is not toolbar-style, drawn without themes, takes
// clHighlight; every other item takes its view's colour.
TColor TTBKDefaultTheme::GetItemColor(const TTBKItemInfo& itemInfo) {
    if (!USE_THEMES && ViewHas(itemInfo.ViewType, TVT_POPUPMENU) && !(itemInfo.ItemOptions & IO_TOOLBARSTYLE) &&
        Hovered(itemInfo))
        return clHighlight;
    return GetViewColor(itemInfo.ViewType);
}

// Disabled wins over everything. Items that are not toolbar-style, and menu-bar items under flat
// menus, use the menu colours: highlight text when hovered, otherwise popup text. An unhovered
// item on a menu bar without IO_APPACTIVE is grey, e.g. an enabled toolbar-style button outside a
// menu bar gives clBtnText.
TColor TTBKDefaultTheme::GetItemTextColor(const TTBKItemInfo& itemInfo) {
    if (!itemInfo.Enabled) return clGrayText;
    const bool menuBar = ViewHas(itemInfo.ViewType, TVT_MENUBAR);
    const bool inactiveMenuBar = menuBar && !(itemInfo.ItemOptions & IO_APPACTIVE);
    if (!(itemInfo.ItemOptions & IO_TOOLBARSTYLE) || (menuBar && USE_FLATMENUS)) {
        if (Hovered(itemInfo)) return clHighlightText;
        return inactiveMenuBar ? clGrayText : clPopupText;
    }
    return inactiveMenuBar ? clGrayText : clBtnText;
}

// Only flat menus change the answer: a hovered menu-bar item takes clHighlight, and chevron menus
// or hovered popup-menu items that are not toolbar-style take the toolbar colour; otherwise the
// view colour.
TColor TTBKDefaultTheme::GetItemImageBackground(const TTBKItemInfo& itemInfo) {
    if (USE_FLATMENUS) {
        if (ViewHas(itemInfo.ViewType, TVT_MENUBAR) && Hovered(itemInfo)) return clHighlight;
        if (ViewHas(itemInfo.ViewType, TVT_CHEVRONMENU) ||
            (Hovered(itemInfo) && ViewHas(itemInfo.ViewType, TVT_POPUPMENU) &&
             !(itemInfo.ItemOptions & IO_TOOLBARSTYLE)))
            return FToolbarColor;
    }
    return GetViewColor(itemInfo.ViewType);
}

// Floating toolbars and dock panels take the system frame sizes, the sizing frame when resizable
// and the dialog frame otherwise. Docked ones get 2 by 2, popups 3 by 3 except list boxes at 1 by
// 1, and anything else no border.
void TTBKDefaultTheme::GetViewBorder(int viewType, TPoint& border) {
    if (viewType & TVT_POPUP) {
        border = ViewHas(viewType, TVT_LISTBOX) ? TPoint{1, 1} : TPoint{3, 3};
    } else if (viewType & (TVT_TOOLBAR | TVT_DOCKPANEL)) {
        if (viewType & TVT_FLOATING) {
            if (viewType & TVT_RESIZABLE)
                border = TPoint{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
            else
                border = TPoint{GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
        } else {
            border = TPoint{2, 2};
        }
    } else {
        border = TPoint{0, 0};
    }
}

// Only floating toolbars get non-zero view margins.
void TTBKDefaultTheme::GetViewMargins(int viewType, TTBKMargins& margins) {
    margins = TTBKMargins{0, 0, 0, 0};
    if ((viewType & TVT_TOOLBAR) && (viewType & TVT_FLOATING)) margins = TTBKMargins{4, 4, 2, 1};
}

// Any id other than 1 or 3 leaves all four margins at zero.
void TTBKDefaultTheme::GetMargins(int marginId, TTBKMargins& margins) {
    margins = TTBKMargins{0, 0, 0, 0};
    if (marginId == 1) {
        margins = TTBKMargins{2, 2, 2, 2};
        if (USE_THEMES && ux::GetThemeMargins && TOOLBAR_THEME) {
            MARGINS m{};
            // A failed call (as under Wine) keeps the classic margins rather than the zeros it writes.
            if (SUCCEEDED(ux::GetThemeMargins(TOOLBAR_THEME, StockBitmap1->Canvas()->Handle(), 1, 2, 3603, nullptr, &m)))
                margins = TTBKMargins{m.cxLeftWidth, m.cxRightWidth, m.cyTopHeight, m.cyBottomHeight};
        }
    } else if (marginId == 3) {
        margins = TTBKMargins{1, 3, 1, 1};
        if (USE_THEMES && ux::GetThemeBackgroundContentRect && STATUSBAR_THEME) {
            // The content rectangle of a 100 by 100 status-bar background gives each margin as its
            // distance to an edge, e.g. content 2,3,97,98 gives left 2, right 3, top 3, bottom 2.
            const RECT bounds{0, 0, 100, 100};
            RECT content{};
            if (SUCCEEDED(ux::GetThemeBackgroundContentRect(STATUSBAR_THEME, StockBitmap1->Canvas()->Handle(), 1, 0,
                                                             &bounds, &content)))
                margins = TTBKMargins{content.left, 100 - content.right, content.top, 100 - content.bottom};
        }
    }
}

// Fills only the part of the clip rectangle that also lies in the opaque area; a transparent
// request or no overlap paints nothing. The paint rectangle and the last argument are ignored.
void TTBKDefaultTheme::PaintBackgnd(TCanvas* canvas, const TRect&, const TRect& clipRect, const TRect& opaqueArea,
                                    TColor color, bool transparent, int) {
    if (transparent) return;
    RECT r;
    const RECT a = ToRECT(clipRect), b = ToRECT(opaqueArea);
    if (IntersectRect(&r, &a, &b)) FillRectEx(canvas, FromRECT(r), color);
}

void TTBKDefaultTheme::PaintButton(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) {
    const bool hot = IsHot(itemInfo);
    const bool opaque = IsOpaqueToolbar(itemInfo.ViewType);
    const bool designing = (itemInfo.ItemOptions & IO_DESIGNING) != 0;
    const bool down = (itemInfo.Pushed || itemInfo.Checked) && itemInfo.Enabled;
    // Themed path for every view except the menu bar: the theme part is ComboPart + 1, and the
    // state comes from enabled, pushed, checked and hover, e.g. an enabled, checked, mouse-hovered
    // item gives state 6 and a disabled keyboard-hovered one gives 2.
    if (USE_THEMES && !ViewHas(itemInfo.ViewType, TVT_MENUBAR)) {
        const int part = itemInfo.ComboPart + 1;
        int state;
        if (itemInfo.Enabled) {
            if (itemInfo.Pushed) state = 3;
            else if (itemInfo.Checked) state = Hovered(itemInfo) ? 6 : 5;
            else state = Hovered(itemInfo) ? 2 : 1;
        } else {
            state = itemInfo.HoverKind == hkKeyboardHover ? 2 : 4;
        }
        HDC dc = canvas->Handle();
        if ((opaque || designing) && ux::GetThemeBackgroundRegion) {
            RECT regionRect = ToRECT(rect);
            if (itemInfo.ComboPart == 3) --regionRect.left;
            HRGN region = nullptr;
            // A failed call leaves no region: nothing is filled, framed or deleted.
            if (SUCCEEDED(ux::GetThemeBackgroundRegion(TOOLBAR_THEME, dc, part, 2, &regionRect, &region)) && region) {
                if (opaque) {
                    HBRUSH fill = CreateSolidBrush(ColorToRGB(FToolbarColor));
                    FillRgn(dc, region, fill);
                    DeleteObject(fill);
                }
                // The region is framed with the button-shadow brush whether or not it was filled,
                // so designing mode outlines buttons on a toolbar that is not opaque.
                FrameRgn(dc, region, GetSysColorBrush(COLOR_BTNSHADOW), 1, 1);
                DeleteObject(region);
            }
        }
        if (ux::DrawThemeBackground) {
            const RECT r = ToRECT(rect);
            ux::DrawThemeBackground(TOOLBAR_THEME, dc, part, state, &r, nullptr);
        }
        return;
    }
    // Flat menu-bar items get only a highlight fill when down or hot, with no edges.
    if (ViewHas(itemInfo.ViewType, TVT_MENUBAR) && USE_FLATMENUS) {
        if (down || hot) FillRectEx(canvas, rect, clHighlight);
        return;
    }
    TRect r = rect;
    // Combo part 3 draws two pixels narrower, and the drop-down arrow at the end is centred in
    // this narrowed rectangle.
    if (itemInfo.ComboPart == 3) r.Right -= 2;
    if (USE_FLATMENUS && (down || hot)) FillRectEx(canvas, r, FToolbarColor);
    TRect edge = r;
    if (opaque) {
        UINT flags = BF_RECT | BF_MIDDLE | BF_ADJUST;
        // The raised edge stays flat unless the item is hot and enabled and neither pushed nor
        // checked, so only plain hovering shows a raised button.
        if (!(hot && itemInfo.Enabled && !itemInfo.Pushed && !itemInfo.Checked)) flags |= BF_FLAT;
        if (itemInfo.ComboPart == 2 && !hot && !itemInfo.Pushed) ++edge.Right;
        Edge(canvas, edge, EDGE_RAISED, flags);
        // BF_ADJUST has already shrunk edge to the interior, so the dither covers only the inside
        // of the frame.
        if (itemInfo.Checked && itemInfo.Enabled && !Hovered(itemInfo))
            DitherRect(canvas, edge, FToolbarColor, clBtnHighlight);
    } else if (down) {
        // On toolbars that are not opaque, down items get a sunken line, with a dithered interior
        // when checked but neither pushed nor hovered; hot or designing items get a thin raised
        // line.
        Edge(canvas, edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        if (!itemInfo.Pushed && !Hovered(itemInfo)) DitherRect(canvas, edge, FToolbarColor, clBtnHighlight);
    } else if (hot || designing) {
        Edge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    }
    if (itemInfo.ComboPart == 3) PaintDropDownArrow(canvas, r, itemInfo);
}

// The centre sits one pixel above the middle, e.g. a rectangle from 10 to 20 across and 0 to 16
// down gives (15,7). Pushed or checked items move the arrow one pixel right and down, except for
// combo part 3.
void TTBKDefaultTheme::PaintDropDownArrow(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) {
    int x = (rect.Left + rect.Right) / 2;
    int y = (rect.Top + rect.Bottom) / 2 - 1;
    if ((itemInfo.Pushed || itemInfo.Checked) && itemInfo.ComboPart != 3) {
        ++x;
        ++y;
    }
    // Horizontal items get a downward triangle and vertical items a leftward one, each reaching 2
    // pixels from the centre.
    auto arrow = [&](int cx, int cy, TColor color) {
        POINT points[3];
        if (itemInfo.IsVertical) {
            points[0] = {cx, cy + 2}; points[1] = {cx, cy - 2}; points[2] = {cx - 2, cy};
        } else {
            points[0] = {cx - 2, cy}; points[1] = {cx + 2, cy}; points[2] = {cx, cy + 2};
        }
        FillPolygon(canvas, points, 3, color);
    };
    // A disabled arrow is drawn twice, a highlight copy one pixel down and right and then the
    // shadow copy over it, which gives an etched look.
    if (itemInfo.Enabled) {
        arrow(x, y, (itemInfo.ItemOptions & IO_TOOLBARSTYLE) ? clPopupText : clBtnText);
    } else {
        arrow(x + 1, y + 1, clBtnHighlight);
        arrow(x, y, clBtnShadow);
    }
}

void TTBKDefaultTheme::PaintFrame(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) {
    const bool opaque = IsOpaqueToolbar(itemInfo.ViewType);
    const bool active = itemInfo.Pushed || itemInfo.Checked || IsHot(itemInfo);
    const bool designing = (itemInfo.ItemOptions & IO_DESIGNING) != 0;
    TRect inner = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    // Themed: a one-pixel inner frame (shadow on opaque toolbars, toolbar colour elsewhere), the
    // combo theme background when active or designing, then a clWindow frame two pixels in.
    if (USE_THEMES) {
        FrameRectEx(canvas, inner, opaque ? clBtnShadow : FToolbarColor, false);
        if ((active || designing) && ux::DrawThemeBackground) {
            const RECT r = ToRECT(rect);
            ux::DrawThemeBackground(COMBO_THEME, canvas->Handle(), 0, 0, &r, nullptr);
        }
        TRect inner2 = Rect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
        FrameRectEx(canvas, inner2, clWindow, false);
        return;
    }
    // Classic opaque toolbars get a full sunken edge when active, and otherwise a flat sunken line
    // one pixel in.
    if (opaque) {
        TRect r = active ? rect : inner;
        if (active)
            Edge(canvas, r, EDGE_SUNKEN, BF_RECT);
        else
            Edge(canvas, r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
        return;
    }
    // Other classic views get a sunken outer line only when active or designing, and the inner
    // rectangle is then framed twice, first in the toolbar colour and then in clWindow.
    if (active || designing) {
        TRect r = rect;
        Edge(canvas, r, BDR_SUNKENOUTER, BF_RECT);
    }
    FrameRectEx(canvas, inner, FToolbarColor, true);
    FrameRectEx(canvas, inner, clWindow, false);
}

// Draws the frame, then fills an interior inset by metric 60 (2 here) with clWindow for enabled
// items only, leaving room for the right button. Example: a rectangle from 0 to 100 with a
// 15-pixel button gives an interior right edge of 98 + 2 - 15 = 85 and a button from 83 to 98.
void TTBKDefaultTheme::PaintEditFrame(TCanvas* canvas, const TRect& rect, TTBKItemInfo& itemInfo,
                                      const TTBKEditInfo& editInfo) {
    PaintFrame(canvas, rect, itemInfo);
    const int m = GetIntegerMetrics(60);
    TRect inner = Rect(rect.Left + m, rect.Top + m, rect.Right - m, rect.Bottom - m);
    if (editInfo.RightBtnWidth > 0) inner.Right += 2 - editInfo.RightBtnWidth;
    if (itemInfo.Enabled) FillRectEx(canvas, inner, clWindow);
    if (editInfo.RightBtnWidth >= 1) {
        TRect button = Rect(rect.Left + m, rect.Top + m, rect.Right - m, rect.Bottom - m);
        button.Left = button.Right - editInfo.RightBtnWidth;
        PaintEditButton(canvas, button, itemInfo, editInfo.RightBtnInfo);
    }
}
