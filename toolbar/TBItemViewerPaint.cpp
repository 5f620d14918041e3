// The classic look of the item viewers: toolbar buttons (frames, drop-down arrows, checked faces) and menu
// lines (highlight, caption, shortcut, submenu arrow, image or check mark), and the separators.

#include <array>

#include "forms/ImgList.h"
#include "toolbar/TBImageList.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

namespace {

// The same widths CalcSize adds for the arrows, so the painted parts fill exactly the space
// measured.
constexpr int kComboArrowWidth = 11;
constexpr int kDropdownArrowWidth = 8;
// Raster operation that paints the brush where the (monochrome) source is set and keeps the destination
// elsewhere.
constexpr DWORD kRopPaintWhereSet = 0xE20746;
// Toolbar captions are centred both ways on one line, and menu captions left aligned and centred
// vertically. Shortcut text turns off prefix handling so an ampersand prints as itself.
constexpr UINT kFormatToolbarCaption = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kFormatMenuCaption = DT_VCENTER | DT_SINGLELINE;
constexpr UINT kFormatShortCut = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

void Edge(TCanvas* canvas, TRect r, UINT edge, UINT flags) {
    RECT rc = ToRECT(r);
    DrawEdge(canvas->Handle(), &rc, edge, flags);
}

// Negative amounts shrink the rectangle: Inflated(r, -1, -1) moves each side one pixel inward.
TRect Inflated(TRect r, int dx, int dy) { return TRect{r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy}; }
TRect Offset(TRect r, int dx, int dy) { return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// The face of a checked button that is not hot: a checker of button face and highlight.
void FillChecker(TCanvas* canvas, const TRect& r) {
    // The 8x8 checker gives cells with odd x+y the highlight colour and the others button face, so
    // (0,0) is face and (1,0) highlight.
    std::array<DWORD, 64> bits{};
    const DWORD face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight);
    // A COLORREF keeps red in the low byte, while a 32-bit DIB pixel keeps blue low and red in
    // bits 16 to 23, so the channels are repacked.
    auto dib = [](COLORREF c) -> DWORD { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) bits[static_cast<size_t>(y * 8 + x)] = ((x + y) & 1) ? dib(light) : dib(face);
    struct {
        BITMAPINFOHEADER Header;
        DWORD Bits[64];
    } packed{};
    packed.Header.biSize = sizeof(BITMAPINFOHEADER);
    packed.Header.biWidth = 8;
    // A negative height makes the bitmap top-down, so row y of the array is row y on screen.
    packed.Header.biHeight = -8;
    packed.Header.biPlanes = 1;
    packed.Header.biBitCount = 32;
    packed.Header.biCompression = BI_RGB;
    std::copy(bits.begin(), bits.end(), packed.Bits);
    // A packed DIB brush needs the header and pixels in one block, which is why they share a
    // struct.
    TGdiObject brush(CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS));
    const RECT rc = ToRECT(r);
    ::FillRect(canvas->Handle(), &rc, static_cast<HBRUSH>(brush.Get()));
}

// A small filled triangle centred in `r`, pointing down (or right).
void DrawArrowTriangle(HDC dc, const TRect& r, bool pointRight, TColor color) {
    // For r from (10,0) to (21,10) the centre is (15,5), and a down arrow has corners (13,4),
    // (17,4) and (15,6).
    const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    POINT p[3];
    if (pointRight) {
        p[0] = {cx - 1, cy - 2};
        p[1] = {cx - 1, cy + 2};
        p[2] = {cx + 1, cy};
    } else {
        p[0] = {cx - 2, cy - 1};
        p[1] = {cx + 2, cy - 1};
        p[2] = {cx, cy + 1};
    }
    // Pen and brush share the colour, so outline and fill match; both are deselected before they
    // go out of scope.
    TGdiObject pen(CreatePen(PS_SOLID, 1, ColorToRGB(color)));
    TGdiObject brush(CreateSolidBrush(ColorToRGB(color)));
    HGDIOBJ oldPen = SelectObject(dc, pen.Get());
    HGDIOBJ oldBrush = SelectObject(dc, brush.Get());
    Polygon(dc, p, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// The system's menu arrow glyph, drawn into a monochrome bitmap and painted in `color` where it is set.
void DrawMenuArrow(HDC dc, int x, int y, int w, int h, TColor color) {
    // The glyph is drawn into a one-bit bitmap of the requested size, so only its shape reaches
    // the target DC.
    HDC mono = CreateCompatibleDC(dc);
    TGdiObject bitmap(CreateBitmap(w, h, 1, 1, nullptr));
    HGDIOBJ oldBitmap = SelectObject(mono, bitmap.Get());
    RECT r{0, 0, w, h};
    DrawFrameControl(mono, &r, DFC_MENU, DFCS_MENUARROW);
    // The glyph is drawn with 0 bits on a background of 1 bits: the text colour (white) turns the glyph into
    // set source bits.
    const COLORREF oldText = SetTextColor(dc, RGB(255, 255, 255));
    const COLORREF oldBk = SetBkColor(dc, RGB(0, 0, 0));
    TGdiObject brush(CreateSolidBrush(ColorToRGB(color)));
    HGDIOBJ oldBrush = SelectObject(dc, brush.Get());
    BitBlt(dc, x, y, w, h, mono, 0, 0, kRopPaintWhereSet);
    SelectObject(dc, oldBrush);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
    // The original bitmap goes back into the memory DC before DeleteDC, so the glyph bitmap is no
    // longer selected when it is released.
    SelectObject(mono, oldBitmap);
    DeleteDC(mono);
}

void Polyline(HDC dc, int cx, int cy, std::initializer_list<POINT> points, TColor color) {
    std::vector<POINT> p;
    // The points are offsets from (cx, cy), turned into absolute coordinates before drawing.
    for (POINT q : points) p.push_back({cx + q.x, cy + q.y});
    TGdiObject pen(CreatePen(PS_SOLID, 1, ColorToRGB(color)));
    HGDIOBJ old = SelectObject(dc, pen.Get());
    ::Polyline(dc, p.data(), static_cast<int>(p.size()));
    SelectObject(dc, old);
}

// A menu's check mark centred at (cx, cy): dark strokes with a light edge below them.
void DrawCheckMark(HDC dc, int cx, int cy) {
    Polyline(dc, cx, cy, {{-2, -2}, {0, 0}, {4, -4}, {4, -3}, {0, 1}, {-2, -1}, {-2, -2}}, clBtnText);
    Polyline(dc, cx, cy, {{-3, -2}, {-3, -1}, {0, 2}, {5, -3}, {5, -5}}, clBtnHighlight);
}

}  // namespace

void TTBItemViewer::DrawItemCaption(TCanvas* canvas, TRect rect, const std::string& caption, bool drawDisabledShadow,
                                    UINT format) {
    // A transparent background lets only the glyphs paint over the face or highlight drawn before;
    // the old mode is restored at the end.
    HDC dc = canvas->HandleWithFont();
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const bool rotated = IsRotated();
    // Both roads hide the underline themselves when DT_HIDEPREFIX asks for it: the system's DrawText does
    // not everywhere.
    auto draw = [&](TRect r) {
        if (rotated) DrawRotatedText(dc, caption, r, format);
        else canvas->DrawText(caption, r, format);
    };
    // A disabled caption is drawn twice, first in highlight one pixel down and right, then in
    // shadow in place. The font colour and the DC text colour are both set and then put back.
    if (drawDisabledShadow) {
        const TColor saved = canvas->Font()->Color();
        canvas->Font()->SetColor(clBtnHighlight);
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        draw(Offset(rect, 1, 1));
        canvas->Font()->SetColor(clBtnShadow);
        SetTextColor(dc, ColorToRGB(clBtnShadow));
        draw(rect);
        canvas->Font()->SetColor(saved);
        SetTextColor(dc, ColorToRGB(saved));
    } else {
        draw(rect);
    }
    SetBkMode(dc, oldMode);
}

void TTBItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                          bool useDisabledShadow) {
    TTBCustomItem* item = Item();
    TTBView* view = View();
    const TTBItemStyle style = item->ItemStyle();
    const TTBItemOptions options = item->EffectiveOptions();
    const bool toolbarStyle = IsToolbarStyle();
    const bool vertical = view->Orientation() == tbvoVertical;
    const bool designing = item->ComponentState().Contains(csDesigning);
    // Hot means selected and enabled, or selected while customizing, so disabled items still light
    // up then.
    const bool hot = isSelected && (item->Enabled() || view->Customizing());
    const bool combo = style.Contains(tbisCombo);
    const bool submenu = style.Contains(tbisSubmenu);
    // A plain arrow is a toolbar submenu button with a drop-down arrow but no combo split.
    const bool plainArrow = toolbarStyle && submenu && !combo && options.Contains(tboDropdownArrow);
    const bool rotated = IsRotated();
    const bool imageAbove = options.Contains(tboImageAboveCaption);
    const bool checked = item->Checked();
    TCustomImageList* images = GetImageList();
    const bool imageShown = ImageShown() && images;
    const TRect r = clientAreaRect;
    HDC dc = canvas->HandleWithFont();

    TRect content = r;
    int menuImageAreaWidth = 0;
    if (toolbarStyle) {
        TRect button = r;
        TRect arrowPart;
        if (combo) {
            // The combo's arrow column is the right 11 pixels, and the button face stops where it
            // starts.
            arrowPart = TRect{r.Right - kComboArrowWidth, r.Top, r.Right - 2, r.Bottom};
            button.Right = r.Right - kComboArrowWidth;
        } else if (plainArrow) {
            arrowPart = vertical ? TRect{0, r.Bottom - kComboArrowWidth, r.Right, r.Bottom - 3}
                                 : TRect{r.Right - kComboArrowWidth, 0, r.Right - 3, r.Bottom};
        }
        // Frames appear only for hot, checked or design-time items; a button at rest is flat.
        if (hot || checked || designing) {
            if (combo) {
                // The combo's button half looks sunken when pushed while the view holds the
                // capture, or when checked. Its arrow half looks sunken when pushed without the
                // capture.
                const bool buttonPressed = (isPushed && view->Capture()) || checked;
                Edge(canvas, button, buttonPressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
                if (hot || designing)
                    Edge(canvas, TRect{button.Right, r.Top, r.Right, r.Bottom},
                         isPushed && !view->Capture() ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            } else {
                Edge(canvas, r, isPushed || checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            }
        }
        if (combo || plainArrow) {
            // A plain arrow moves one pixel with the pushed button; a combo arrow stays where it
            // is.
            const TRect at = !combo && isPushed ? Offset(arrowPart, 1, 1) : arrowPart;
            // In a vertical view the plain arrow sits below the button and points right.
            const bool pointRight = plainArrow && vertical;
            if (!item->Enabled()) {
                DrawArrowTriangle(dc, Offset(at, 1, 1), pointRight, clBtnHighlight);
                DrawArrowTriangle(dc, at, pointRight, clBtnShadow);
            } else {
                DrawArrowTriangle(dc, at, pointRight, canvas->Font()->Color());
            }
        }
        // The face lies one pixel inside the frame and the content one more; a checked face that
        // is not hot gets the checker.
        const TRect face = Inflated(button, -1, -1);
        if (checked && !hot) FillChecker(canvas, face);
        content = Inflated(face, -1, -1);
        // Pushed or checked content moves one pixel down and right; a pushed combo moves it only
        // while the view holds the capture.
        if (checked || (hot && isPushed && (!combo || view->Capture()))) content = Offset(content, 1, 1);
        // The content gives up the arrow's 8 pixels along the height in vertical views and along
        // the width otherwise, as CalcSize added them.
        if (plainArrow) {
            if (vertical) content.Bottom -= kDropdownArrowWidth;
            else content.Right -= kDropdownArrowWidth;
        }
    } else {
        // The menu image column is computed as in CalcSize, square or in the image list's
        // proportions.
        menuImageAreaWidth = r.Height();
        if (images) menuImageAreaWidth = MulDiv(images->Width() + 3, r.Height(), images->Height() + 3);
        if (isSelected) {
            TRect fill = r;
            // The selection fill starts past the image column when an image or check mark uses it,
            // and leaves out a hot combo's arrow column.
            if (imageShown || checked) fill.Left = menuImageAreaWidth + 1;
            if (hot && combo) fill.Right -= GetSystemMetrics(SM_CXMENUCHECK);
            canvas->FillRect(fill);
        }
    }

    // Default items are drawn bold, and the handle is fetched again so the metrics below come from
    // the bold font.
    if (options.Contains(tboDefault)) canvas->Font()->SetStyle(canvas->Font()->Style() + fsBold);
    dc = canvas->HandleWithFont();
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int textHeight = GetTextHeight(dc);

    UINT format = 0;
    // Accelerator underlines are hidden when the system hides keyboard cues, the view allows
    // hidden accelerators and it is not showing them now.
    if (!AreKeyboardCuesEnabled() && view->Style().Contains(vsUseHiddenAccels) &&
        !view->State().Contains(vsShowAccels))
        format |= DT_HIDEPREFIX;
    auto menuTextRect = [&](TRect t) {
        // With exactly 4 pixels to spare (height 20, text 16, no leading) the bottom moves up one;
        // the text always starts below the external leading.
        if (r.Height() - textHeight - metrics.tmExternalLeading == 4) --t.Bottom;
        t.Top += metrics.tmExternalLeading;
        return t;
    };

    if (CaptionShown()) {
        TRect t = content;
        if (toolbarStyle) {
            if (imageShown) {
                // With an image, the caption moves past it by the image size plus one pixel: down
                // when rotated or image above, otherwise right.
                if (rotated || imageAbove) t.Top += images->Height() + 1;
                else t.Left += images->Width() + 1;
            }
            DrawItemCaption(canvas, t, GetCaptionText(), useDisabledShadow, format | kFormatToolbarCaption);
        } else {
            // Menu captions start 3 pixels past the image column.
            t.Left += menuImageAreaWidth + 3;
            DrawItemCaption(canvas, menuTextRect(t), GetCaptionText(), useDisabledShadow, format | kFormatMenuCaption);
        }
    }

    if (!toolbarStyle) {
        const std::string shortCut = item->GetShortCutText();
        if (!shortCut.empty()) {
            TRect t = r;
            // The shortcut ends one line height from the right edge, in the column CalcSize
            // reserved, and reaches left by its own width.
            t.Right = r.Right - r.Height();
            t.Left = t.Right - GetTextWidth(dc, shortCut, false);
            DrawItemCaption(canvas, menuTextRect(t), shortCut, useDisabledShadow, kFormatShortCut);
        }
        if (submenu) {
            const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK), checkHeight = GetSystemMetrics(SM_CYMENUCHECK);
            // A combo menu line shows its split as a sunken filled box over the arrow column when
            // hot, and otherwise only a left edge.
            if (combo) {
                const int x = r.Right - checkWidth;
                if (hot) Edge(canvas, TRect{x, r.Top, r.Right, r.Bottom}, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE);
                else Edge(canvas, TRect{x - 1, r.Top, r.Right, r.Bottom}, isSelected ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
            }
            // The arrow is centred vertically in a check-sized column at the right. A disabled
            // arrow is drawn twice like disabled text, and a pushed combo arrow moves one pixel.
            const int x = r.Right - checkWidth, y = r.Top + (r.Height() - checkHeight) / 2;
            if (!item->Enabled()) {
                DrawMenuArrow(dc, x + 1, y + 1, checkWidth, checkHeight, clBtnHighlight);
                DrawMenuArrow(dc, x, y, checkWidth, checkHeight, clBtnShadow);
            } else if (isPushed && isSelected && combo) {
                DrawMenuArrow(dc, x + 1, y + 1, checkWidth, checkHeight, clBtnText);
            } else {
                DrawMenuArrow(dc, x, y, checkWidth, checkHeight, canvas->Font()->Color());
            }
        }
    }

    // Toolbar items paint only an image here; menu lines also paint a check mark when checked
    // without an image.
    if (imageShown || (!toolbarStyle && checked)) {
        TRect box;
        if (toolbarStyle) {
            box = content;
            if (imageShown) {
                // The image box is the image size plus 2 pixels, above the caption or to its left.
                if (rotated || imageAbove) box.Bottom = box.Top + images->Height() + 2;
                else box.Right = box.Left + images->Width() + 2;
            }
        } else {
            box = TRect{r.Left, r.Top, r.Left + menuImageAreaWidth, r.Bottom};
            // A checked menu image sits in a sunken box and a hot one in a raised box. A checked,
            // unselected line gets the checker fill, and checked contents move one pixel.
            if (hot || checked) Edge(canvas, box, checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
            if (checked && !isSelected) FillChecker(canvas, Inflated(box, -1, -1));
            if (checked) box = Offset(box, 1, 1);
        }
        if (imageShown) {
            const int x = box.Left + (box.Width() - images->Width()) / 2;
            const int y = box.Top + (box.Height() - images->Height()) / 2;
            // Images of the toolbar's own list type are drawn with the selected and checked state;
            // other lists get only the enabled flag.
            if (auto* tbImages = dynamic_cast<TTBCustomImageList*>(images))
                tbImages->DrawState(canvas, x, y, item->ImageIndex(), item->Enabled(), isSelected, checked);
            else
                images->Draw(canvas, x, y, item->ImageIndex(), item->Enabled());
        } else {
            // With no image, the check mark's reference point is 2 pixels left of and 1 below the
            // box centre.
            DrawCheckMark(canvas->Handle(), (box.Left + box.Right) / 2 - 2, (box.Top + box.Bottom) / 2 + 1);
        }
    }
}

void TTBSeparatorItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool, bool, bool) {
    auto* separator = dynamic_cast<TTBSeparatorItem*>(Item());
    // A blank separator keeps its space but paints nothing.
    if (separator && separator->Blank()) return;
    const TRect r = clientAreaRect;
    const bool toolbarStyle = IsToolbarStyle();
    const bool lineSep = State.Contains(tbisLineSep);
    // The line runs across the item in menus and vertical toolbars and down it in other toolbars;
    // a line separator swaps the direction.
    bool horizontal = !(toolbarStyle && View()->Orientation() != tbvoVertical);
    if (lineSep) horizontal = !horizontal;
    if (horizontal) {
        TRect line = r;
        // The etched line sits at half the bottom coordinate. Menus indent it 12 pixels on each
        // side, and line separators 1 on a floating view and 4 otherwise.
        line.Top = r.Bottom / 2 - 1;
        int indent = 0;
        if (!toolbarStyle) indent = 12;
        if (lineSep) indent = View()->Orientation() == tbvoFloating ? 1 : 4;
        line.Left += indent;
        line.Right -= indent;
        Edge(canvas, line, EDGE_ETCHED, BF_TOP);
    } else {
        TRect line = r;
        // The vertical line sits at half the right coordinate; line separators leave 4 pixels free
        // at top and bottom.
        line.Left = r.Right / 2 - 1;
        if (lineSep) {
            line.Top += 4;
            line.Bottom -= 4;
        }
        Edge(canvas, line, EDGE_ETCHED, BF_LEFT);
    }
}
