// The "Default" theme: menu items, images, captions, check marks, separators, glyphs, MDI and page-scroll
// buttons, edit buttons, status bars, docks and the non-client areas of popups, toolbars, floating windows
// and dock panels.
#include <algorithm>

#include "rtl/Text.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKUtils.h"
#include "tbk/TBKUxThemes.h"
#include "toolbar/TBImageList.h"
#include "toolbar/Tbcommon.h"

using namespace tbkdefault;
namespace ux = Tbkuxthemes;

namespace {

// Any hover kind other than hkNone counts, so mouse and keyboard hover are treated alike; unlike
// IsHot, this ignores whether the item is enabled.
bool Hovered(const TTBKItemInfo& info) { return info.HoverKind != hkNone; }
// An item is painted popup style unless IO_TOOLBARSTYLE is set in its options.
bool PopupStyle(const TTBKItemInfo& info) { return !(info.ItemOptions & IO_TOOLBARSTYLE); }

// Paints nothing when the theme entry point is not loaded or no theme handle is given, so themed
// branches that call this leave the area untouched in that case. No clip rect is passed, so the
// whole rect is drawn.
void ThemeBackground(HTHEME theme, TCanvas* canvas, int part, int state, const TRect& rect) {
    if (!ux::DrawThemeBackground || !theme) return;
    const RECT r = ToRECT(rect);
    ux::DrawThemeBackground(theme, canvas->Handle(), part, state, &r, nullptr);
}

// A negative d shrinks the rect: Inflated({10,10,20,20}, -2) gives {12,12,18,18}.
TRect Inflated(const TRect& r, int d) { return Rect(r.Left - d, r.Top - d, r.Right + d, r.Bottom + d); }

// The braced list's storage is contiguous, so its begin pointer serves as the point array for any
// number of points.
void Triangle(TCanvas* canvas, std::initializer_list<POINT> points, TColor color) {
    FillPolygon(canvas, points.begin(), static_cast<int>(points.size()), color);
}

// The frame of a classic edit button or spin half by its state.
void ButtonFrameByState(TCanvas* canvas, TRect& rect, bool enabled, bool hot, bool pushed) {
    // Pushed wins over hot, and hot over plain enabled. A disabled button that is not pushed or
    // hot gets no frame. Callers pass a copy, because Edge takes the rect by reference and
    // BF_ADJUST can shrink it.
    if (pushed)
        Edge(canvas, rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    else if (hot)
        Edge(canvas, rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    else if (enabled)
        FrameRectEx(canvas, rect, clWindow, true);
}

// The rect is taken by value, so the caller's rect is never changed by this call.
void TextOut(TCanvas* canvas, const std::string& text, TRect rect, UINT format) { canvas->DrawText(text, rect, format); }

// Turned text is drawn on the DC directly, so the canvas's font and colour must be in it first (the
// canvas selects them only for its own calls), and a clear brush means no box behind the letters.
void DrawTurnedText(TCanvas* canvas, const std::string& text, const TRect& rect, UINT format) {
    HDC dc = canvas->HandleWithFont();
    // The old mode is restored after drawing, so later users of the DC do not inherit this
    // background mode.
    const int oldMode = SetBkMode(dc, canvas->Brush()->Style() == bsClear ? TRANSPARENT : OPAQUE);
    DrawRotatedText(dc, text, rect, format);
    SetBkMode(dc, oldMode);
}

}  // namespace

void TTBKDefaultTheme::PaintCaption(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                                    const std::string& caption, unsigned format, bool rotated) {
    // A font colour set by the caller wins; clNone leaves the choice to the item's text colour.
    TColor color = canvas->Font()->Color();
    if (color == clNone) color = GetItemTextColor(itemInfo);
    // A clear brush keeps a box from being drawn behind the text. It is set back to bsSolid at the
    // end so later fills on this canvas still paint.
    canvas->Brush()->SetStyle(bsClear);
    TRect r = rect;
    // Both the embossed pass and the main pass go through this lambda, so they always take the
    // same rotated or horizontal path.
    auto draw = [&](const TRect& where) {
        if (rotated)
            DrawTurnedText(canvas, caption, where, format);
        else
            TextOut(canvas, caption, where, format);
    };
    // A disabled popup-style item under keyboard hover skips both the push offset and the emboss,
    // and is drawn once in the plain colour.
    if (!(PopupStyle(itemInfo) && !itemInfo.Enabled && itemInfo.HoverKind == hkKeyboardHover)) {
        // Enabled toolbar-style items that are pushed or checked move the text 1 px right and
        // down, e.g. {0,0,50,20} becomes {1,1,51,21]. The exception is a menubar while
        // USE_FLATMENUS is set.
        if (itemInfo.Enabled && !PopupStyle(itemInfo) && (itemInfo.Pushed || itemInfo.Checked) &&
            !(ViewHas(itemInfo.ViewType, TVT_MENUBAR) && USE_FLATMENUS))
            r = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
        // Classic disabled text is drawn twice: a highlight copy 1 px right and down, then the
        // shadow colour at r. The shadow must come last so it sits on top of the highlight.
        if (!itemInfo.Enabled && !USE_THEMES) {
            canvas->Font()->SetColor(clBtnHighlight);
            draw(Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1));
            color = clBtnShadow;
        }
    }
    // The canvas font is left in this colour after the call returns.
    canvas->Font()->SetColor(color);
    draw(r);
    canvas->Brush()->SetStyle(bsSolid);
}

void TTBKDefaultTheme::PaintCheckMark(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) {
    // The mark is anchored one pixel left of centre and two below it. For {0,0,16,16}, x=7 and
    // y=10, so the outline goes from (5,8) down to (7,10) and up to (11,6). The seventh point
    // closes the outline.
    const int x = (rect.Left + rect.Right) / 2 - 1;
    const int y = (rect.Top + rect.Bottom) / 2 + 2;
    const POINT mark[] = {{x - 2, y - 2}, {x, y}, {x + 4, y - 4}, {x + 4, y - 3}, {x, y + 1}, {x - 2, y - 1}, {x - 2, y - 2}};
    Polyline(canvas, mark, 7, itemInfo.Enabled ? clBtnText : clGrayText);
    // Disabled marks are drawn in gray only, with no highlight.
    if (!itemInfo.Enabled) return;
    // This lighter outline runs one pixel outside the mark's left and lower sides.
    const POINT light[] = {{x - 3, y - 2}, {x - 3, y - 1}, {x, y + 2}, {x + 5, y - 3}, {x + 5, y - 5}};
    Polyline(canvas, light, 5, clBtnHighlight);
}

void TTBKDefaultTheme::PaintImage(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                                  TCustomImageList* imageList, int imageIndex) {
    // Without an image list nothing is painted.
    if (!imageList) return;
    // Framework lists draw their own state images. They get only the 1 px push offset and the
    // state flags, and return before the effects below.
    if (auto* tbImages = dynamic_cast<TTBCustomImageList*>(imageList)) {
        // The framework's list draws its own state images.
        const int offset = itemInfo.Pushed || itemInfo.Checked ? 1 : 0;
        tbImages->DrawState(canvas, rect.Left + offset, rect.Top + offset, imageIndex, itemInfo.Enabled,
                            Hovered(itemInfo), itemInfo.Checked);
        return;
    }
    // Counts as a popup item only when the view is a popup menu and the item is popup style.
    const bool popupItem = ViewHas(itemInfo.ViewType, TVT_POPUPMENU) && PopupStyle(itemInfo);
    const bool down = itemInfo.Pushed || itemInfo.Checked;
    const TRect r = down ? Rect(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1) : rect;
    // Effects apply to popup items under flat menus, and to all other items under themes.
    // Everything else falls back to the list's plain Draw with its enabled flag.
    const bool effects = (popupItem && USE_FLATMENUS) || (!popupItem && USE_THEMES);
    if (!effects) {
        imageList->Draw(canvas, r.Left, r.Top, imageIndex, itemInfo.Enabled);
        return;
    }
    const TColor background = GetItemImageBackground(itemInfo);
    // Popup items are never treated as dark, whatever colour their background is.
    const bool dark = !popupItem && IsDarkColor(background, 100);
    // The cases are tried in order. A disabled item gets a shadow. An enabled item that is idle,
    // on a light background, in normal colour mode, gets the clWindow highlight. All other items
    // get the plain icon, told whether the background is dark.
    if (!itemInfo.Enabled) {
        DrawTBKIconShadow(canvas, r, imageList, imageIndex, 0);
    } else if (!itemInfo.Checked && !itemInfo.Pushed && !Hovered(itemInfo) && !dark && !TBKHiContrast && !TBKLoColor) {
        HighlightTBKIcon(canvas, r, imageList, imageIndex, clWindow, 178);
    } else {
        DrawTBKIcon(canvas, r, imageList, imageIndex, dark);
    }
}

void TTBKDefaultTheme::PaintChevron(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) {
    // The button background comes first, then the glyph is drawn over it.
    PaintButton(canvas, rect, itemInfo);
    static const std::uint8_t kRight[8] = {0xCC, 0x66, 0x33, 0x66, 0xCC, 0, 0, 0};
    static const std::uint8_t kDown[8] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
    // Positions are taken from the rect's top, which is what the plain numbers mean for rects at 0.
    TRect box = itemInfo.IsVertical ? Rect(rect.Right - 9, rect.Top + 2, rect.Right - 4, rect.Top + 10)
                                    : Rect(rect.Left + 2, rect.Top + 4, rect.Left + 10, rect.Top + 9);
    // The box is a horizontal 8 x 5 strip or a vertical 5 x 8 one. A pushed chevron moves the box
    // 1 px right and down, so the glyph follows the pressed button.
    if (itemInfo.Pushed) box = Rect(box.Left + 1, box.Top + 1, box.Right + 1, box.Bottom + 1);
    const std::uint8_t* rows = itemInfo.IsVertical ? kDown : kRight;
    if (itemInfo.Enabled) {
        BlitGlyph(canvas, box.Left, box.Top, box.Width(), box.Height(), rows, COLOR_BTNTEXT);
    } else {
        // For a disabled chevron, the highlight copy is drawn one row lower first, then the shadow
        // copy at the box on top of it.
        BlitGlyph(canvas, box.Left, box.Top + 1, box.Width(), box.Height(), rows, COLOR_BTNHIGHLIGHT);
        BlitGlyph(canvas, box.Left, box.Top, box.Width(), box.Height(), rows, COLOR_BTNSHADOW);
    }
}

void TTBKDefaultTheme::PaintEditButton(TCanvas* canvas, const TRect& rect, TTBKItemInfo& itemInfo,
                                       const TTBKEditBtnInfo& buttonInfo) {
    // The state bits are 1 disabled, 2 hot, 4 upper or only half pushed, and 8 lower half pushed;
    // e.g. 6 means hot with the upper half pushed.
    const int state = buttonInfo.ButtonState;
    const bool disabled = (state & 1) != 0, hot = (state & 2) != 0, pushed = (state & 4) != 0,
               lowerPushed = (state & 8) != 0;
    const bool enabled = !disabled;
    // The divider is drawn in shadow colour on opaque toolbars and in window colour elsewhere.
    const TColor lineColor = IsOpaqueToolbar(itemInfo.ViewType) ? clBtnShadow : clWindow;
    // A one-pixel vertical divider at Left+1, drawn only when enabled. The highlighted form
    // reaches one pixel above and below the rect and uses the cached toolbar colour.
    auto separator = [&](bool highlighted) {
        if (!enabled) return;
        const int x = rect.Left + 1;
        if (highlighted)
            DrawLineEx(canvas, x, rect.Top - 1, x, rect.Bottom + 1, ToolbarColor());
        else
            DrawLineEx(canvas, x, rect.Top, x, rect.Bottom, lineColor);
    };
    // Type 1 is the single button that carries a drop-down arrow.
    if (buttonInfo.ButtonType == 1) {
        if (USE_THEMES) {
            // The state is chosen as disabled, then pushed, then hot, then normal. A hot button
            // grows 1 px on every side.
            ThemeBackground(COMBO_THEME, canvas, 1, disabled ? 4 : pushed ? 3 : hot ? 2 : 1, hot ? Inflated(rect, 1) : rect);
            return;
        }
        // Starts 2 px in, leaving room for the divider at Left+1.
        TRect r = Rect(rect.Left + 2, rect.Top, rect.Right, rect.Bottom);
        separator(hot || pushed);
        TRect frame = r;
        // The frame is drawn on a copy, so a shrunk frame rect does not move the arrow, which is
        // placed in the unshrunk r.
        ButtonFrameByState(canvas, frame, enabled, hot, pushed);
        PaintDropDownArrow(canvas, r, itemInfo);
        return;
    }
    // Button types other than 1 and 2 draw nothing.
    if (buttonInfo.ButtonType != 2) return;
    const int l = rect.Left, t = rect.Top, rr = rect.Right, b = rect.Bottom;
    if (USE_THEMES) {
        const TRect r = hot ? Inflated(rect, 1) : rect;
        auto halfState = [&](bool ownPushed) { return disabled ? 4 : ownPushed ? 3 : hot ? 2 : 1; };
        // Each half takes its own pushed bit but shares the hot and disabled states. With Top 0
        // and Bottom 20, the upper half ends at 9 and the lower one starts at 10.
        ThemeBackground(SPIN_THEME, canvas, 1, halfState(pushed), Rect(r.Left, r.Top, r.Right, (r.Top + r.Bottom - 1) / 2));
        ThemeBackground(SPIN_THEME, canvas, 2, halfState(lowerPushed), Rect(r.Left, (r.Top + r.Bottom) / 2, r.Right, r.Bottom));
        return;
    }
    const int left = l + 2;
    separator(hot);
    // With Top 0 and Bottom 20, the upper half ends at 10, or at 9 when upper-pushed or hot. The
    // lower half starts at 10, or at 11 when lower-pushed or hot, so the framed halves pull apart.
    TRect upper = Rect(left, t, rr, (t + b + 1) / 2 - ((pushed || hot) ? 1 : 0));
    TRect lower = Rect(left, (t + b) / 2 + ((lowerPushed || hot) ? 1 : 0), rr, b);
    // Each arrow moves 1 px right and down only when its own half is pushed.
    auto drawArrow = [&](int x, int y, bool up, bool ownPushed) {
        if (ownPushed) {
            ++x;
            ++y;
        }
        auto one = [&](int ax, int ay, TColor color) {
            // An up arrow is 5 px wide, with its base at ay+1 and its tip at ay-1. The down arrow
            // mirrors it.
            if (up)
                Triangle(canvas, {{ax - 2, ay + 1}, {ax + 2, ay + 1}, {ax, ay - 1}}, color);
            else
                Triangle(canvas, {{ax - 2, ay - 1}, {ax + 2, ay - 1}, {ax, ay + 1}}, color);
        };
        if (enabled) {
            // Toolbar-style items take clPopupText for the arrow and all others take clBtnText.
            one(x, y, (itemInfo.ItemOptions & IO_TOOLBARSTYLE) ? clPopupText : clBtnText);
        } else {
            // For a disabled arrow, the highlight copy goes 1 px right and down, then the shadow
            // copy is drawn on top.
            one(x + 1, y + 1, clBtnHighlight);
            one(x, y, clBtnShadow);
        }
    };
    TRect upperFrame = upper, lowerFrame = lower;
    ButtonFrameByState(canvas, upperFrame, enabled, hot, pushed);
    ButtonFrameByState(canvas, lowerFrame, enabled, hot, lowerPushed);
    const int cx = (l + rr) / 2;
    // cx is the centre of the full rect, the divider room included. With Top 0 and Bottom 20, the
    // up arrow sits at y=(0+20+3)/4=5 and the down arrow at (0+60-4)/4=14.
    drawArrow(cx, (3 * t + b + 3) / 4, true, pushed);
    drawArrow(cx, (t + 3 * b - 4) / 4, false, lowerPushed);
}

void TTBKDefaultTheme::PaintMDIButton(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                                      unsigned buttonKind) {
    if (USE_THEMES) {
        // Kinds 0, 1 and 3 map to their own theme parts and any other kind maps to part 0. The
        // state is pushed, then hovered, then normal.
        const int part = buttonKind == 0 ? 20 : buttonKind == 1 ? 16 : buttonKind == 3 ? 22 : 0;
        ThemeBackground(WINDOW_THEME, canvas, part, itemInfo.Pushed ? 3 : Hovered(itemInfo) ? 2 : 1, rect);
        return;
    }
    RECT r = ToRECT(rect);
    // buttonKind goes straight into the DFC_CAPTION state bits, with DFCS_PUSHED added when the
    // item is pushed.
    DrawFrameControl(canvas->Handle(), &r, DFC_CAPTION, buttonKind | (itemInfo.Pushed ? DFCS_PUSHED : 0));
}

void TTBKDefaultTheme::PaintMenuItemFrame(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo) {
    // Only hot items get a frame: a solid highlight fill. Other items keep the background already
    // painted.
    if (IsHot(itemInfo)) FillRectEx(canvas, rect, clHighlight);
}

void TTBKDefaultTheme::PaintMenuItem(TCanvas* canvas, TRect& rect, TTBKItemInfo& itemInfo) {
    // An image column is present when the item has an image or is checked, since the check mark is
    // drawn there.
    const bool imageColumn = itemInfo.ImageWidth > 0 || itemInfo.Checked;
    const int w = GetSystemMetrics(SM_CXMENUCHECK);
    const bool combo = (itemInfo.ItemOptions & IO_COMBO) != 0;
    TRect frame = rect;
    // The highlight starts after the image column, moved right by GetIntegerMetrics(32) plus the
    // item's PopupMargin.
    if (imageColumn) frame.Left += GetIntegerMetrics(32) + itemInfo.PopupMargin;
    // Enabled combo items keep a strip one check-mark wide on the right out of the highlight, for
    // the split box.
    if (combo && itemInfo.Enabled) frame.Right -= w;
    PaintMenuItemFrame(canvas, frame, itemInfo);
    // The split box gets a sunken frame when enabled and hovered. Otherwise it gets only a left
    // divider, one pixel further left, which is sunken if the item is hot and etched if not.
    if (combo) {
        TRect box = Rect(rect.Right - w, rect.Top, rect.Right, rect.Bottom);
        if (itemInfo.Enabled && Hovered(itemInfo)) {
            Edge(canvas, box, BDR_SUNKENOUTER, BF_RECT);
        } else {
            --box.Left;
            Edge(canvas, box, IsHot(itemInfo) ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
        }
    }
    if (itemInfo.ItemOptions & IO_SUBMENUITEM) {
        // The arrow sits two-thirds of a check width plus 2 px from the right edge; e.g. w=15 and
        // Right=200 give x=188. y is half of rect.Bottom, the vertical middle for a rect whose top
        // is 0.
        const int x = rect.Right - w * 2 / 3 - 2;
        const int y = rect.Bottom / 2;
        if (itemInfo.Enabled) {
            // A 3 px wide, 6 px tall arrow pointing right. It takes the highlight text colour only
            // when hovered on a non-combo item.
            Triangle(canvas, {{x, y - 3}, {x, y + 3}, {x + 3, y}},
                     Hovered(itemInfo) && !combo ? clHighlightText : clPopupText);
        } else {
            // Disabled arrows get the highlight copy 1 px right and down, except under keyboard
            // hover. The shadow copy is always drawn on top.
            if (itemInfo.HoverKind != hkKeyboardHover)
                Triangle(canvas, {{x + 1, y - 2}, {x + 1, y + 4}, {x + 4, y + 1}}, clBtnHighlight);
            Triangle(canvas, {{x, y - 3}, {x, y + 3}, {x + 3, y}}, clBtnShadow);
        }
    }
    // The button behind the image column is PopupMargin wide and is drawn after the highlight and
    // arrow. Under flat menus, the box is first filled with the cached toolbar colour.
    if (itemInfo.Enabled && imageColumn && (Hovered(itemInfo) || itemInfo.Checked)) {
        const TRect imageBox = Rect(rect.Left, rect.Top, rect.Left + itemInfo.PopupMargin, rect.Bottom);
        if (USE_FLATMENUS) FillRectEx(canvas, imageBox, ToolbarColor());
        PaintButton(canvas, imageBox, itemInfo);
    }
}

void TTBKDefaultTheme::PaintPopupNCArea(TCanvas* canvas, const TRect& rect, const TTBKPopupInfo& info) {
    TRect r = rect;
    // The cases are tried in order: list boxes first, then toolboxes or non-flat menus, then flat
    // menus. All rings are drawn through the same r.
    if (ViewHas(info.ViewType, TVT_LISTBOX)) {
        FrameRectEx(canvas, r, clWindowFrame, true);
        FrameRectEx(canvas, r, clWindow, true);
        FrameRectEx(canvas, r, clWindow, true);
    } else if (ViewHas(info.ViewType, TVT_TOOLBOX) || !USE_FLATMENUS) {
        Edge(canvas, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // Toolboxes take the cached toolbar colour for the inner ring and other popups take
        // clPopup.
        FrameRectEx(canvas, r, ViewHas(info.ViewType, TVT_TOOLBOX) ? ToolbarColor() : clPopup, true);
    } else {
        FrameRectEx(canvas, r, clBtnShadow, true);
        FrameRectEx(canvas, r, clPopup, true);
        FrameRectEx(canvas, r, clPopup, true);
    }
}

void TTBKDefaultTheme::PaintSeparator(TCanvas* canvas, const TRect& rect, const TTBKItemInfo& itemInfo,
                                      bool horizontal, bool lineSeparator) {
    // Disabled separators draw nothing at all.
    if (!itemInfo.Enabled) return;
    // Themed views other than popup menus use the toolbar theme, with the part chosen by
    // orientation.
    if (USE_THEMES && !ViewHas(itemInfo.ViewType, TVT_POPUPMENU)) {
        ThemeBackground(TOOLBAR_THEME, canvas, horizontal ? 6 : 5, 1, rect);
        return;
    }
    // The end inset is 0 unless lineSeparator is set; then it is 1 in floating views and 4
    // elsewhere.
    const int indent = !lineSeparator ? 0 : (itemInfo.ViewType & TVT_FLOATING) ? 1 : 4;
    TRect r = rect;
    if (horizontal) {
        // Popup-style horizontal separators are always inset 12 px per side. A popup rect
        // {0,0,100,8} gives an etched line from 12 to 88 with its top at 3.
        const int side = PopupStyle(itemInfo) ? 12 : indent;
        r.Top = r.Bottom / 2 - 1;
        r.Left += side;
        r.Right -= side;
        Edge(canvas, r, EDGE_ETCHED, BF_TOP);
    } else {
        // The line's left edge is half the right coordinate minus one, the middle for a rect that
        // starts at 0.
        r.Left = r.Right / 2 - 1;
        r.Top += indent;
        r.Bottom -= indent;
        Edge(canvas, r, EDGE_ETCHED, BF_LEFT);
    }
}

void TTBKDefaultTheme::PaintDock(TCanvas* canvas, const TRect&, const TRect& dockRect, int) {
    // Only dockRect is used. In classic mode nothing is painted here.
    if (USE_THEMES) ThemeBackground(REBAR_THEME, canvas, 0, 0, dockRect);
}

void TTBKDefaultTheme::PaintFloatingBorder(TCanvas* canvas, const TRect& rect, const TTBKWindowInfo& info) {
    // b is the border thickness and c the small-caption height. RedrawPart bits 1, 2 and 4 select
    // the border, the caption text and the close button. CloseButtonState bits 1, 2 and 4 mean
    // shown, hot and pushed.
    const TPoint b = info.FloatingBorderSize;
    const int c = GetSystemMetrics(SM_CYSMCAPTION);
    HDC dc = canvas->Handle();
    const bool closeShown = (info.CloseButtonState & 1) != 0;
    if (USE_THEMES) {
        const int state = info.ActiveCaption ? 1 : 2;
        // The themed border is four pieces: the bottom strip, a top piece reaching b.Y + c so it
        // covers the caption band, and the left and right sides between them.
        if (info.RedrawPart & 1) {
            const int bandBottom = rect.Top + b.Y + c;
            ThemeBackground(WINDOW_THEME, canvas, 12, state, Rect(rect.Left, rect.Bottom - b.Y, rect.Right, rect.Bottom));
            ThemeBackground(WINDOW_THEME, canvas, 2, state, Rect(rect.Left, rect.Top, rect.Right, bandBottom));
            ThemeBackground(WINDOW_THEME, canvas, 10, state, Rect(rect.Left, bandBottom, rect.Left + b.X, rect.Bottom - b.Y));
            ThemeBackground(WINDOW_THEME, canvas, 11, state, Rect(rect.Right - b.X, bandBottom, rect.Right, rect.Bottom - b.Y));
        }
        if (!info.ShowCaption) return;
        // The caption band is the space inside the border above the client area, ending
        // ClientHeight + b.Y above the bottom.
        TRect band = Rect(rect.Left + b.X, rect.Top + b.Y, rect.Right - b.X, rect.Bottom - b.Y - info.ClientHeight);
        if (info.RedrawPart & 2) {
            TRect text = band;
            // The text stops c px short of the right only when the close button is shown and also
            // being redrawn.
            if (closeShown && (info.RedrawPart & 4)) text.Right -= c;
            TFont* font = DefaultThemeCaptionFont();
            if (font) canvas->Font()->Assign(font);
            canvas->Font()->SetColor(info.ActiveCaption ? clCaptionText : clInactiveCaptionText);
            canvas->Brush()->SetStyle(bsClear);
            canvas->DrawText(info.Caption ? info.Caption : "", text,
                             DT_HIDEPREFIX | DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
            canvas->Brush()->SetStyle(bsSolid);
        }
        if (closeShown) {
            const int height = band.Height() - 1;
            // The close button is a square of side band height minus one, at the band's right end,
            // shrunk 2 px per side. Band {4,4,104,22} gives {87,4,104,21}, then {89,6,102,19}.
            TRect button = Rect(band.Right - height + 1 - 1, band.Top, band.Right, band.Top + height);
            button = Inflated(button, -2);
            // The state is chosen as pushed, then hot, then normal.
            const int closeState = (info.CloseButtonState & 4) ? 3 : (info.CloseButtonState & 2) ? 2 : 1;
            ThemeBackground(WINDOW_THEME, canvas, 19, closeState, button);
        }
        return;
    }
    if (info.RedrawPart & 1) {
        // The inner area is kept out only while the border is drawn: the clip goes back afterwards, or the
        // caption below would never reach the screen.
        const int saved = SaveDC(dc);
        ExcludeClipRect(dc, rect.Left + b.X, rect.Top + b.Y, rect.Right - b.X, rect.Bottom - b.Y);
        TRect r = rect;
        Edge(canvas, r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        RestoreDC(dc, saved);
    }
    if (!info.ShowCaption) return;
    BOOL gradient = FALSE;
    // If the query fails, gradient stays FALSE and a flat caption is drawn.
    SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
    const TRect closeRect = GetTBKCloseButtonRect(info, true);
    if (info.RedrawPart & 2) {
        const int saved = SaveDC(dc);
        // The close rect is clipped out so DrawCaption does not paint under the button. The DC is
        // restored right after.
        if (closeShown) ExcludeClipRect(dc, closeRect.Left, closeRect.Top, closeRect.Right, closeRect.Bottom);
        const TRect captionRect = GetTBKCaptionRect(info, true, closeShown);
        RECT cr = ToRECT(captionRect);
        UINT flags = DC_TEXT | DC_SMALLCAP;
        if (info.ActiveCaption) flags |= DC_ACTIVE;
        if (gradient) flags |= DC_GRADIENT;
        DrawCaption(info.ParentHandle, dc, &cr, flags);
        RestoreDC(dc, saved);
        // The one-pixel row below the caption is filled with button face. It reaches under the
        // close button when one is shown.
        const TRect below = Rect(captionRect.Left, captionRect.Bottom, closeShown ? closeRect.Right : captionRect.Right,
                                 captionRect.Bottom + 1);
        FillRectEx(canvas, below, clBtnFace);
    }
    if (!closeShown) return;
    const TRect button = Inflated(closeRect, -2);
    if (info.RedrawPart & 2) {
        // The close button's surround takes the caption colour matching the gradient and active
        // states. clSystemColor | index turns the system colour index into a TColor.
        const int index = gradient ? (info.ActiveCaption ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)
                                   : (info.ActiveCaption ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        const int saved = SaveDC(dc);
        // The button itself is clipped out, so only the ring around it is filled and the frame
        // control drawn later is not covered.
        ExcludeClipRect(dc, button.Left, button.Top, button.Right, button.Bottom);
        FillRectEx(canvas, closeRect, static_cast<TColor>(clSystemColor | index));
        RestoreDC(dc, saved);
    }
    // The close button face is drawn only when RedrawPart bit 4 asks for it, pushed when
    // CloseButtonState bit 4 is set.
    if (info.RedrawPart & 4) {
        RECT r = ToRECT(button);
        DrawFrameControl(dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | ((info.CloseButtonState & 4) ? DFCS_PUSHED : 0));
    }
}

void TTBKDefaultTheme::PaintDockPanelNCArea(TCanvas* canvas, const TRect& rect, const TTBKDockPanelInfo& info) {
    const int c = GetSystemMetrics(SM_CYSMCAPTION);
    TRect r = rect;
    // The outer ring is in the cached toolbar colour. The inner ring skips the caption band,
    // because inner starts past it.
    FrameRectEx(canvas, r, ToolbarColor(), true);
    TRect inner = r;
    if (info.ShowCaption) {
        if (info.HorizontalCaption)
            inner.Top += c;
        else
            inner.Left += c;
    }
    FrameRectEx(canvas, inner, clWindow, false);
    if (!info.ShowCaption) return;
    TRect band = info.HorizontalCaption ? Rect(r.Left, r.Top, r.Right, r.Top + c) : Rect(r.Left, r.Top, r.Left + c, r.Bottom);
    // BF_ADJUST shrinks band to the inside of its raised bevel, so the close button and the text
    // are placed within it.
    Edge(canvas, band, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    // The close button takes the last c px at the band's far end: the right for a horizontal
    // caption, the bottom for a vertical one. The band is cut back to meet it.
    if (info.CloseButtonState & 1) {
        TRect button = info.HorizontalCaption ? Rect(band.Right - c, band.Top, band.Right, band.Bottom)
                                       : Rect(band.Left, band.Bottom - c, band.Right, band.Bottom);
        if (info.HorizontalCaption)
            band.Right = button.Left;
        else
            band.Bottom = button.Top;
        FillRectEx(canvas, button, ToolbarColor());
        button = Inflated(button, -1);
        // One more pixel comes off the side facing the caption text.
        if (info.HorizontalCaption)
            ++button.Left;
        else
            ++button.Top;
        const bool pushed = (info.CloseButtonState & 4) != 0, hot = (info.CloseButtonState & 2) != 0;
        if (USE_THEMES) {
            ThemeBackground(TOOLBAR_THEME, canvas, 1, pushed ? 3 : hot ? 2 : 1, button);
        } else {
            TRect edge = button;
            if (pushed) Edge(canvas, edge, BDR_SUNKENOUTER, BF_RECT);
            else if (hot) Edge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
        }
        TRect glyph = Inflated(button, -2);
        if (pushed) glyph = Rect(glyph.Left + 1, glyph.Top + 1, glyph.Right + 1, glyph.Bottom + 1);
        static const std::uint8_t kCross[8] = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6, 0, 0};
        // The 7 x 6 cross is centred in the button and moved 1 px right and down when pushed.
        BlitGlyph(canvas, (glyph.Left + glyph.Right - 7) / 2, (glyph.Top + glyph.Bottom - 6) / 2, 7, 6, kCross,
                  COLOR_BTNTEXT);
    }
    // The band is filled only after the close button is carved out, so the fill does not cover it.
    // The text then gets 2 px of padding at each end.
    FillRectEx(canvas, band, ToolbarColor());
    if (info.HorizontalCaption) {
        band.Left += 2;
        band.Right -= 2;
    } else {
        band.Top += 2;
        band.Bottom -= 2;
    }
    TFont* font = DefaultThemeCaptionFont();
    if (font) canvas->Font()->Assign(font);
    canvas->Font()->SetColor(clBtnText);
    canvas->Brush()->SetStyle(bsClear);
    const std::string caption = info.Caption ? info.Caption : "";
    if (info.HorizontalCaption)
        canvas->DrawText(caption, band, 0x8824);
    else
        DrawTurnedText(canvas, caption, band, 0x8824);
    canvas->Brush()->SetStyle(bsSolid);
}

void TTBKDefaultTheme::PaintToolbarNCArea(TCanvas* canvas, const TRect& rect, const TTBKToolbarInfo& info) {
    // The whole non-client rect is filled with the canvas's current brush before anything is drawn
    // on it.
    canvas->FillRect(rect);
    TRect r = rect;
    // Border style 1 draws a raised inner bevel. The themed edge is used only when that entry
    // point exists, and r is updated only when the call succeeds.
    if (info.BorderStyle == 1) {
        if (USE_THEMES && ux::DrawThemeEdge) {
            // With BF_ADJUST the system writes the shrunk rect through the content pointer: never pass nil.
            RECT er = ToRECT(r);
            RECT content = er;
            if (SUCCEEDED(ux::DrawThemeEdge(TOOLBAR_THEME, canvas->Handle(), 3, 0, &er, BDR_RAISEDINNER,
                                            BF_RECT | BF_ADJUST, &content)))
                r = Rect(content.left, content.top, content.right, content.bottom);
        } else {
            Edge(canvas, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        }
    }
    // Without dragging, no handle or close button is drawn.
    if (!info.AllowDrag) return;
    const bool closeShown = (info.CloseButtonState & 1) != 0;
    // The handle is an s-pixel strip across the top of a vertical toolbar or down the left of a
    // horizontal one.
    const int s = GetTBKDragHandleSize(info);
    const bool vertical = info.IsVertical;
    const TRect handle = vertical ? Rect(rect.Left, rect.Top, rect.Right, rect.Top + s)
                                  : Rect(rect.Left, rect.Top, rect.Left + s, rect.Bottom);
    // The close button takes the handle's first s - 1 pixels on a horizontal toolbar (its top) but the last
    // ones on a vertical toolbar (the right end of the strip across its top): the grip leaves them free there.
    const int closeRoom = closeShown ? s - 1 : 0;
    if (info.DragHandleStyle != 1) {
        if (USE_THEMES) {
            TRect grip = handle;
            if (vertical) {
                // The themed grip is 6 px thick and centred across the handle; e.g. a horizontal
                // handle from 0 to 9 gives a grip from 1 to 7.
                grip.Top = (handle.Top + handle.Bottom - 6) / 2;
                grip.Bottom = grip.Top + 6;
                grip.Right -= 1 + closeRoom;
            } else {
                grip.Left = (handle.Left + handle.Right - 6) / 2;
                grip.Right = grip.Left + 6;
                grip.Top += closeRoom;
                grip.Bottom -= 1;
            }
            ThemeBackground(REBAR_THEME, canvas, vertical ? 2 : 1, 0, grip);
        } else {
            // Offsets are looked up by style clamped to 0 to 2, with a second table used when a
            // close button is shown. Style 1 never gets here.
            static constexpr int kOffset[3] = {2, 0, 2}, kOffsetClose[3] = {3, 0, 5};
            const int style = std::clamp(static_cast<int>(info.DragHandleStyle), 0, 2);
            const int offset = closeShown ? kOffsetClose[style] : kOffset[style];
            // Style 0 draws two bevels 3 px apart and style 2 draws one. With no close button,
            // style 0 puts them at offsets 2 and 5.
            const int bevels = info.DragHandleStyle == 0 ? 2 : 1;
            for (int i = 0; i < bevels; ++i) {
                const int at = offset + i * 3;
                TRect bevel = vertical ? Rect(handle.Left + 1, handle.Top + at, handle.Right - 1 - closeRoom,
                                              handle.Top + at + 3)
                                       : Rect(handle.Left + at, handle.Top + 1 + closeRoom, handle.Left + at + 3,
                                              handle.Bottom - 1);
                TRect e = bevel;
                Edge(canvas, e, BDR_RAISEDINNER, BF_RECT);
                // One highlight pixel is added at the bevel's lower-left corner.
                canvas->SetPixel(bevel.Left, bevel.Bottom - 1, clBtnHighlight);
            }
        }
    }
    if (!closeShown) return;
    TRect button = GetTBKDockedCloseButtonRect(info);
    // The close rect loses 1 px (themed) or 2 px (classic) at the bottom, and the same amount on
    // the left of a vertical toolbar or the right of a horizontal one.
    const int cut = USE_THEMES ? 1 : 2;
    button.Bottom -= cut;
    if (vertical) button.Left += cut;
    else button.Right -= cut;
    const bool pushed = (info.CloseButtonState & 4) != 0, hot = (info.CloseButtonState & 2) != 0;
    if (USE_THEMES) {
        ThemeBackground(TOOLBAR_THEME, canvas, 1, pushed ? 3 : hot ? 2 : 1, button);
    } else {
        TRect edge = button;
        if (pushed) Edge(canvas, edge, BDR_SUNKENOUTER, BF_RECT);
        else if (hot) Edge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    }
    static const std::uint8_t kCross[8] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00, 0x00};
    // The 7 x 7 cross is centred and moved 1 px right and down when pushed.
    int x = (button.Left + button.Right - 7) / 2, y = (button.Top + button.Bottom - 7) / 2;
    if (pushed) {
        ++x;
        ++y;
    }
    BlitGlyph(canvas, x, y, 7, 7, kCross, COLOR_BTNTEXT);
}

void TTBKDefaultTheme::PaintPageScrollButton(TCanvas* canvas, const TRect& rect, int buttonType, bool hot) {
    if (!USE_THEMES) {
        // Types outside 0 to 4 are clamped. Type 0 adds no direction bit, and hot adds the 0x4000
        // bit.
        static constexpr UINT kKind[5] = {0, DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
        RECT r = ToRECT(rect);
        DrawFrameControl(canvas->Handle(), &r, DFC_SCROLL,
                         kKind[std::clamp(buttonType, 0, 4)] | (hot ? 0x4000u : 0u));
        return;
    }
    ThemeBackground(TOOLBAR_THEME, canvas, 1, hot ? 3 : 2, rect);
    // A hot arrow is drawn in button text colour. Otherwise it takes whatever pen colour the
    // canvas already has.
    const TColor color = hot ? clBtnText : canvas->Pen()->Color();
    const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
    // The arrow half-size is three quarters of the smaller half-extent. For {0,0,16,12}, cx=8,
    // cy=6 and s=4, so the up arrow is (12,8),(8,4),(4,8).
    const int s = std::min(cx - rect.Left, cy - rect.Top) * 3 / 4;
    switch (buttonType) {
        case 1: {
            const int base = cy + s / 2;
            Triangle(canvas, {{cx + s, base}, {cx, base - s}, {cx - s, base}}, color);
            break;
        }
        case 2: {
            // The down and right arrows measure from the centre of a rect one pixel smaller, so
            // they mirror the up and left ones. For {0,0,16,12} the down base is 5-2=3 and its tip
            // is at 7.
            const int base = (rect.Top + rect.Bottom - 1) / 2 - s / 2;
            Triangle(canvas, {{cx + s, base}, {cx, base + s}, {cx - s, base}}, color);
            break;
        }
        case 3: {
            const int bx = cx + s / 2;
            Triangle(canvas, {{bx, cy + s}, {bx - s, cy}, {bx, cy - s}}, color);
            break;
        }
        case 4: {
            const int bx = (rect.Left + rect.Right - 1) / 2 - s / 2;
            Triangle(canvas, {{bx, cy + s}, {bx + s, cy}, {bx, cy - s}}, color);
            break;
        }
        // Other button types get only the themed background.
        default: break;
    }
}

void TTBKDefaultTheme::PaintStatusBar(TCanvas* canvas, const TRect& rect, int part) {
    // Part 0 is the background and parts 1 and 2 are framed panes. Part 3 is drawn as diagonal
    // lines in the corner. Any other part draws nothing.
    switch (part) {
        case 0:
            if (USE_THEMES) ThemeBackground(STATUSBAR_THEME, canvas, 0, 0, rect);
            else FillRectEx(canvas, rect, clBtnFace);
            return;
        case 1:
        case 2:
            if (USE_THEMES) {
                ThemeBackground(STATUSBAR_THEME, canvas, part, 0, rect);
            } else {
                TRect r = rect;
                // Part 1 is trimmed 2 px on the right before its 3D frame is drawn.
                if (part == 1) r.Right -= 2;
                Frame3D(canvas, r, clBtnShadow, clBtnHighlight);
            }
            return;
        case 3: {
            if (USE_THEMES) {
                ThemeBackground(STATUSBAR_THEME, canvas, 3, 0, rect);
                return;
            }
            // The smaller side picks the colour group: up to 8 px gives 2 colours, up to 11 and up
            // to 14 give 3, and larger gives 4.
            const int m = std::min(rect.Width(), rect.Height());
            std::vector<TColor> group;
            if (m <= 8) group = {clBtnShadow, clBtnHighlight};
            else if (m <= 11) group = {clBtnFace, clBtnShadow, clBtnHighlight};
            else if (m <= 14) group = {clBtnShadow, clBtnShadow, clBtnHighlight};
            else group = {clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight};
            int k = 0;
            // The group repeats three times, one diagonal per colour. Line k runs from (Right-k-2,
            // Bottom-2) to (Right-1, Bottom-k-3); e.g. m=10 gives nine lines, k from 0 to 8.
            for (int g = 0; g < 3; ++g)
                for (TColor color : group) {
                    DrawLineEx(canvas, rect.Right - k - 2, rect.Bottom - 2, rect.Right - 1, rect.Bottom - k - 3, color);
                    ++k;
                }
            // The bottom row and right column are then painted button face over the line ends.
            DrawLineEx(canvas, rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom - 1, clBtnFace);
            DrawLineEx(canvas, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom, clBtnFace);
            return;
        }
        default:
            return;
    }
}

void TTBKDefaultTheme::PaintGlyph(TCanvas* canvas, const TRect& rect, int glyphKind, int state) {
    // Only glyph kinds 1 and 2 are painted. Kind 1 also has a mixed state; any other kind draws
    // nothing.
    if (glyphKind != 1 && glyphKind != 2) return;
    const bool checked = state & 1, mixed = state & 2, disabled = state & 4, hot = state & 8, pushed = state & 0x10;
    if (USE_THEMES) {
        // The theme state is a base (1 unchecked, 5 checked, 9 mixed for kind 1) plus 3 if
        // disabled, else 2 if pushed, else 1 if hot. Checked and hot gives 6.
        int s = checked ? 5 : (mixed && glyphKind == 1) ? 9 : 1;
        s += disabled ? 3 : pushed ? 2 : hot ? 1 : 0;
        ThemeBackground(BUTTON_THEME, canvas, glyphKind == 1 ? 3 : 2, s, rect);
        return;
    }
    // Enabled glyphs that are hot or pushed go to DrawFrameControl, with flags built from the
    // checked, mixed and pushed bits. All other glyphs are drawn by hand below.
    if (!disabled && (hot || pushed)) {
        UINT flags;
        if (glyphKind == 1) {
            flags = mixed ? 0x408 : 0;
            if (checked) flags |= 0x400;
        } else {
            flags = 4;
            if (checked) flags |= 0x400;
        }
        if (pushed) flags |= 0x200;
        RECT r = ToRECT(rect);
        DrawFrameControl(canvas->Handle(), &r, DFC_BUTTON, flags);
        return;
    }
    // Button face is used when disabled or pushed, and window colour otherwise.
    const TColor face = disabled || pushed ? clBtnFace : clWindow;
    if (glyphKind == 1) {
        TRect r = Inflated(rect, -1);
        FrameRectEx(canvas, r, clBtnShadow, true);
        // A mixed box is dithered only when neither disabled nor pushed, and is filled plainly
        // otherwise.
        if (mixed && !(disabled || pushed))
            DitherRect(canvas, r, clWindow, clBtnFace);
        else
            FillRectEx(canvas, r, face);
        if (checked || mixed) {
            const int x = (rect.Left + rect.Right) / 2 - 1, y = (rect.Top + rect.Bottom) / 2;
            const POINT check[] = {{x - 2, y + 1}, {x, y + 3}, {x + 4, y - 1}, {x + 4, y - 3}, {x, y + 1}, {x - 2, y - 1}, {x - 2, y + 1}};
            // The check is filled gray when disabled, shadow when mixed, and button text
            // otherwise.
            FillPolygon(canvas, check, 7, disabled ? clGrayText : mixed ? clBtnShadow : clBtnText);
        }
        return;
    }
    // The round glyph's rect is shrunk by one, with one more pixel off the left and the bottom.
    TRect r = Inflated(rect, -1);
    ++r.Left;
    --r.Bottom;
    HDC dc = canvas->Handle();
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(clBtnShadow));
    HBRUSH brush = CreateSolidBrush(ColorToRGB(face));
    // The old pen and brush are put back before the new ones are deleted, so no deleted object
    // stays selected in the DC.
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    // Corner sizes two pixels short of the full width and height make the outline nearly round.
    RoundRect(dc, r.Left, r.Top, r.Right, r.Bottom, r.Width() - 2, r.Height() - 2);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    if (checked) {
        // The dot is inset 3 px more, and its corners span its full size, so it is fully rounded.
        const TRect dot = Inflated(r, -3);
        HBRUSH text = CreateSolidBrush(ColorToRGB(clBtnText));
        HPEN textPen = CreatePen(PS_SOLID, 1, ColorToRGB(clBtnText));
        oldPen = SelectObject(dc, textPen);
        oldBrush = SelectObject(dc, text);
        RoundRect(dc, dot.Left, dot.Top, dot.Right, dot.Bottom, dot.Width(), dot.Height());
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(textPen);
        DeleteObject(text);
    }
}
