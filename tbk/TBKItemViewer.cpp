/*
 * Sizes and paints toolbar buttons, menu lines, separators and chevrons through the current theme.
 * For each viewer a TTBKItemInfo record is filled from the item's style, state and view, then
 * handed to the theme's Paint calls. CalcSize and Paint make the same choices: toolbar style or
 * menu line, layout, rotated caption and drop-down arrow. Both also build the font the same way:
 * the view's font, bold for default items, the item's font settings, then its OnAdjustFont
 * handler. Captions and images can be taken over through DoPaintCaption and the item's
 * OnDrawImage.
 */
#include "tbk/TBKItemViewer.h"

#include <algorithm>

#include "forms/ImgList.h"
#include "rtl/Text.h"
#include "tbk/TBK.h"
#include "tbk/TBKCanvas.h"
#include "tbk/TBKExtItems.h"
#include "tbk/TBKItems.h"
#include "tbk/TBKUtils.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemView.h"
#include "toolbar/Tbcommon.h"

MQ_DEFINE_CLASS(TTBKItemViewer)
MQ_DEFINE_CLASS(TTBKSeparatorItemViewer)
MQ_DEFINE_CLASS(TTBKChevronItemViewer)

namespace {

// Accessible role of a submenu that pops up a tool box (ROLE_SYSTEM_BUTTONDROPDOWNGRID).
constexpr int kRoleDropDownGrid = 58;

int Metric(int index) { return CurrentTheme->GetIntegerMetrics(index); }

// The extra line spacing of the canvas font, added to menu-line heights in both CalcSize and
// Paint.
int ExternalLeading(TCanvas* canvas) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas->HandleWithFont(), &metrics);
    return metrics.tmExternalLeading;
}

bool IsDesigning(TTBCustomItem* item) { return item->ComponentState().Contains(csDesigning); }
bool IsVerticalView(TTBView* view) { return view->Orientation() == tbvoVertical; }

}  // namespace

// ---- free helpers ----

int GetViewType(TTBView* view) {
    // A view without an owner, or no view at all, reports view type 0.
    if (!view || !view->Owner()) return 0;
    return GetWinViewType(view->Window());
}

TTBKHoverKind ViewerHoverKind(TTBItemViewer* viewer, bool isSelected, bool enabled) {
    // Unselected items never hover, and selected enabled items show mouse hover. A selected
    // disabled item shows keyboard hover, unless the mouse is over the selection; then it shows
    // none.
    if (!isSelected) return hkNone;
    if (enabled) return hkMouseHover;
    return viewer->View()->MouseOverSelected() ? hkNone : hkKeyboardHover;
}

// The width of a menu's image column. The image size falls back from the themed viewer's size to
// the image list, then to 16x16. It is then scaled so its height covers the taller of a text line
// and the padded image. Example: with Metric(30) = 2 (b = 4), a 16x16 image and a 13-pixel font
// with no leading, c = 17 and d = 20, so the margin is 20*20/20 = 20. A 20-pixel font gives c = 24
// and a margin of 24.
int GetPopupMargin(TTBItemViewer* viewer) {
    TPoint image;
    if (auto* themed = dynamic_cast<TTBKItemViewer*>(viewer)) image = themed->GetImageSize();
    if (image.X == 0 || image.Y == 0) {
        if (TCustomImageList* list = viewer->GetImageList()) image = TPoint{list->Width(), list->Height()};
    }
    if (image.X == 0 || image.Y == 0) image = TPoint{16, 16};
    // Measured on a shared stock bitmap's canvas, so no item DC is needed.
    TCanvas* canvas = StockCompatibleBitmap->Canvas();
    canvas->Font()->Assign(viewer->View()->GetFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas->HandleWithFont(), &metrics);
    const int b = 2 * Metric(30);
    const int c = metrics.tmHeight + metrics.tmExternalLeading + b;
    const int d = b + image.Y;
    return std::max(c, d) * (b + image.X) / d;
}

// ---- queries ----

bool TTBKItemViewer::IsToolbarSize() {
    // A tool-box view sizes and styles its items like a toolbar even where the base would not.
    return TTBItemViewer::IsToolbarSize() || ViewHas(GetViewType(View()), TVT_TOOLBOX);
}

bool TTBKItemViewer::IsToolbarStyle() {
    return TTBItemViewer::IsToolbarStyle() || ViewHas(GetViewType(View()), TVT_TOOLBOX);
}

// 1 for toolbar-style items and 2 for menu lines.
int TTBKItemViewer::GetItemType() { return IsToolbarStyle() ? 1 : 2; }

bool TTBKItemViewer::GetImageShown() { return ImageShown(); }

// Without an image list the size is 0x0, which CalcSize and Paint read as no image.
TPoint TTBKItemViewer::GetImageSize() {
    if (TCustomImageList* list = GetImageList()) return TPoint{list->Width(), list->Height()};
    return TPoint{0, 0};
}

// Accelerator underlines are hidden only when keyboard cues are off, the view uses hidden
// accelerators, and it has not been switched to show them.
unsigned TTBKItemViewer::GetTextFlags() {
    if (!AreKeyboardCuesEnabled() && View()->Style().Contains(vsUseHiddenAccels) &&
        !View()->State().Contains(vsShowAccels))
        return DT_HIDEPREFIX;
    return 0;
}

// Order matters: bold for default items comes first, so the item's settings can remove it again
// (Bold = tsFalse). The OnAdjustFont handler sees the result last. Edit items get their settings
// but no handler.
void TTBKItemViewer::DoAdjustFont(TFont* font, int stateFlags) {
    if (Item()->EffectiveOptions().Contains(tboDefault)) font->SetStyle(font->Style() + TFontStyles{fsBold});
    if (auto* item = dynamic_cast<TTBKCustomItem*>(Item())) {
        item->FontSettings()->Apply(font);
        if (item->OnAdjustFont) item->OnAdjustFont(item, this, font, stateFlags);
    } else if (auto* edit = dynamic_cast<TTBKEditItem*>(Item())) {
        edit->FontSettings()->Apply(font);
    }
}

TPoint TTBKItemViewer::GetTextSize(TCanvas* canvas, const std::string& text, int stateFlags, bool rotated,
                                   unsigned textFlags) {
    // Empty text measures 0x0 without setting up the font.
    if (text.empty()) return TPoint{0, 0};
    canvas->Font()->Assign(View()->GetFont());
    DoAdjustFont(canvas->Font(), stateFlags);
    HDC dc = canvas->HandleWithFont();
    // Rotated text is measured with a rotated font and the axes swapped: X is the line height and
    // Y the text width.
    if (rotated) {
        HFONT font = CreateRotatedFont(dc);
        HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
        const TPoint size{GetTextHeight(dc), GetTextWidth(dc, text, true)};
        if (font) {
            SelectObject(dc, old);
            DeleteObject(font);
        }
        return size;
    }
    RECT r{0, 0, 1, 0};
    const std::wstring wide = Utf8ToWide(text);
    // Vertical placement does not change the extent, but Wine measures half the height under DT_VCENTER.
    const UINT measured = textFlags & ~static_cast<unsigned>(DT_VCENTER | DT_BOTTOM);
    // DT_CALCRECT grows r to the text's extent, so r.right and r.bottom are the width and height.
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_CALCRECT | measured);
    return TPoint{r.right, r.bottom};
}

int TTBKItemViewer::EffectiveLayout() {
    TTBKItemLayout layout = tbklAuto;
    if (auto* item = dynamic_cast<TTBKCustomItem*>(Item())) layout = item->Layout();
    // A layout set on the item wins. tbklAuto falls back to glyph-top for image-above-caption
    // items or vertical views, otherwise glyph-left.
    if (layout != tbklAuto) return layout;
    if (Item()->EffectiveOptions().Contains(tboImageAboveCaption) || IsVerticalView(View())) return tbklGlyphTop;
    return tbklGlyphLeft;
}

bool TTBKItemViewer::IsPtInButtonPart(int x, int y) {
    (void)y;
    const TTBItemStyle style = Item()->ItemStyle();
    // For a non-combo item the whole item is the button part unless it is a submenu. For a combo,
    // the button part ends where the arrow part begins. That arrow is Metric(10) wide in toolbars
    // and one menu-check wide in menus.
    if (!style.Contains(tbisCombo)) return !style.Contains(tbisSubmenu);
    return x < BoundsRect.Width() - (IsToolbarStyle() ? Metric(10) : GetSystemMetrics(SM_CXMENUCHECK));
}

int TTBKItemViewer::GetAccRole() {
    auto* item = dynamic_cast<TTBKCustomItem*>(Item());
    // A submenu of a themed item that pops up a tool box reports the drop-down grid role; every
    // other item keeps the base role.
    if (item && item->ItemStyle().Contains(tbisSubmenu) && item->ToolBoxPopup()) return kRoleDropDownGrid;
    return TTBItemViewer::GetAccRole();
}

// ---- mouse ----

bool TTBKItemViewer::DoExecute() {
    // Records that the item ran, so MouseUp can tell whether the base already executed it.
    FExecuted = true;
    return TTBItemViewer::DoExecute();
}

void TTBKItemViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    // The base may already have executed the item; one release executes it once.
    FExecuted = false;
    TTBItemViewer::MouseUp(x, y, mouseWasDownOnMenu);
    if (FExecuted) return;
    TTBView* view = View();
    // Executes on release only if the base did not. The item must be enabled and either not a
    // submenu or released over its button part. It must also still be the selected viewer under
    // the mouse.
    if (Item()->Enabled() && (!Item()->ItemStyle().Contains(tbisSubmenu) || IsPtInButtonPart(x, y)) &&
        view->MouseOverSelected() && view->Selected() == this)
        Execute(true);
}

// ---- size ----

void TTBKItemViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    TTBCustomItem* item = Item();
    const bool toolbarStyle = IsToolbarStyle();
    const bool vertical = IsVerticalView(View());
    TPoint image = GetImageShown() ? GetImageSize() : TPoint{0, 0};
    // Zero or negative sizes collapse to 0x0, so each later test of image.X > 0 means a real
    // image.
    if (image.X <= 0 || image.Y <= 0) image = TPoint{0, 0};
    const int layout = EffectiveLayout();

    // Toolbar captions in a vertical view are rotated, unless the item sets its own layout or puts
    // the image above the caption; Paint applies the same rule.
    bool rotated = vertical && toolbarStyle;
    TPoint text{0, 0};
    const bool captionShown = CaptionShown();
    if (captionShown) {
        auto* themed = dynamic_cast<TTBKCustomItem*>(item);
        if ((themed && themed->Layout() != tbklAuto) || item->EffectiveOptions().Contains(tboImageAboveCaption))
            rotated = false;
        // Rotated captions and menu lines are measured on one line; other toolbar captions are
        // measured without DT_SINGLELINE.
        const unsigned flags = (rotated || !toolbarStyle) ? DT_SINGLELINE : 0;
        text = GetTextSize(canvas, GetCaptionText(), 0, rotated, flags);
    } else {
        rotated = false;
    }

    if (toolbarStyle) {
        // A toolbar item starts at 6 pixels each way, and a caption adds its extent plus 4 along
        // the text direction. Example: a 40x15 caption, not rotated, with a 16x16 image on the
        // left and no glyph gap gives width 6+40+4+16 = 66. Its height is max(21, 16+6) = 22.
        width = height = 6;
        if (captionShown) {
            width += text.X;
            height += text.Y;
            (rotated ? height : width) += 4;
        }
        if (image.X > 0) {
            if (layout == tbklGlyphLeft) {
                width += image.X + (FGlyphGap ? 1 : 0);
                height = std::max(height, image.Y + 6);
            } else {
                // Glyph-top stacks the image above the caption and needs at least the image width
                // plus 7.
                height += image.Y;
                width = std::max(width, image.X + 7);
            }
        }
        const TTBItemStyle style = item->ItemStyle();
        // A combo submenu adds its arrow part's width; a plain submenu adds the drop-down arrow
        // only with tboDropdownArrow.
        if (style.Contains(tbisSubmenu)) {
            const int arrow = Metric(20);
            if (style.Contains(tbisCombo)) {
                width += Metric(10);
            } else if (item->EffectiveOptions().Contains(tboDropdownArrow)) {
                // With the image above the caption the arrow sits beside the image. The item grows
                // only if it lacks room for arrow + image + 2 inside the 7-pixel frame; for
                // example, arrow 8 and image 16 need at least 33.
                if (layout == tbklGlyphTop && image.X > 0 && !rotated) {
                    if (!vertical && width - 7 < arrow + image.X + 2) width = arrow + image.X + 9;
                    if (vertical && height - 7 < arrow + image.Y + 2) height = arrow + image.Y + 9;
                } else if (vertical) {
                    height += arrow;
                } else {
                    width += arrow;
                }
            }
        }
    } else {
        // Menu lines apply the font again to read its external leading; height is padding plus
        // caption plus leading, and at least the padded image.
        canvas->Font()->Assign(View()->GetFont());
        DoAdjustFont(canvas->Font(), 0);
        const int leading = ExternalLeading(canvas);
        width = 2 * Metric(31) + text.X;
        height = 2 * Metric(30) + text.Y + leading;
        // A missing image counts as 16x16, so menu lines without images keep the same minimum
        // height.
        if (image.X == 0) image = TPoint{16, 16};
        height = std::max(height, 2 * Metric(30) + image.Y);
        // Adds the image column from GetPopupMargin and the theme's spacings. A shortcut adds its
        // width plus a gap of height-6, and a final slot as wide as the line is tall closes the
        // row.
        width += Metric(32) + GetPopupMargin(this) + Metric(33) + Metric(34);
        const std::string shortCut = item->GetShortCutText();
        if (!shortCut.empty()) width += GetTextSize(canvas, shortCut, 0, false, DT_SINGLELINE).X + height - 6;
        width += height;
    }

    // MinWidth and MinHeight of themed items act as floors after everything else.
    if (auto* themed = dynamic_cast<TTBKCustomItem*>(item)) {
        width = std::max(width, themed->MinWidth());
        height = std::max(height, themed->MinHeight());
    }
}

// ---- painting ----

void TTBKItemViewer::DoPaintCaption(TCanvas*, const TRect&, TRect&, bool&, bool) {}

// DoPaintCaption paints nothing here. An override may move captionRect or paint the caption
// itself, and clearing paintDefault stops the theme's caption.
void TTBKItemViewer::DrawCaption(TCanvas* canvas, const TRect& clientRect, TRect captionRect,
                                 const TTBKItemInfo& info, const std::string& text, unsigned flags, bool rotated) {
    // Uses the colour Paint kept in FCaptionColor, so the caption and the shortcut share one
    // colour.
    canvas->Font()->SetColor(FCaptionColor);
    bool paintDefault = true;
    DoPaintCaption(canvas, clientRect, captionRect, paintDefault, rotated);
    if (paintDefault) CurrentTheme->PaintCaption(canvas, captionRect, info, text, flags, rotated);
}

void TTBKItemViewer::DrawItemImage(TCanvas* canvas, TRect rect, TTBKItemInfo& itemInfo) {
    TCustomImageList* list = GetImageList();
    const int index = Item()->ImageIndex();
    // An index outside the list draws nothing, and the OnDrawImage handler is not called either.
    if (!list || index < 0 || index >= list->Count()) return;
    CurrentTheme->PaintImage(canvas, rect, itemInfo, list, index);
    auto* item = dynamic_cast<TTBKCustomItem*>(Item());
    if (item && item->OnDrawImage) {
        // The handler runs after the theme's image and gets the theme's image offset and the state
        // flags.
        const TPoint offset = CurrentTheme->GetImageOffset(canvas, itemInfo, list);
        item->OnDrawImage(item, this, canvas, rect, offset, GetStateFlags(itemInfo));
    }
}

void TTBKItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                           bool useDisabledShadow) {
    (void)useDisabledShadow;
    TTBCustomItem* item = Item();
    TTBView* view = View();
    const TTBItemStyle style = item->ItemStyle();
    const bool toolbarStyle = IsToolbarStyle();
    const bool vertical = IsVerticalView(view);
    const bool submenu = style.Contains(tbisSubmenu);
    const bool combo = style.Contains(tbisCombo);

    // 1. A combo pressed without the view's capture was pressed on its arrow.
    const bool arrowPushed = combo && isPushed && !view->Capture();
    // When only the arrow is pushed, the combo's main part is drawn unpushed.
    const bool pushed = arrowPushed ? false : isPushed;

    // 2. The record the theme reads.
    TPoint image = GetImageShown() ? GetImageSize() : TPoint{0, 0};
    if (image.X <= 0 || image.Y <= 0) image = TPoint{0, 0};
    TTBKItemInfo info{};
    info.ViewType = GetViewType(view);
    info.ItemOptions = (toolbarStyle ? IO_TOOLBARSTYLE : 0) | (submenu ? IO_SUBMENUITEM : 0) |
                       (combo ? IO_COMBO : 0) | (IsDesigning(item) ? IO_DESIGNING : 0) |
                       (ApplicationIsActive() ? IO_APPACTIVE : 0);
    // While the view is customizing, disabled items paint as enabled.
    info.Enabled = item->Enabled() || view->Customizing();
    info.Pushed = pushed;
    info.HoverKind = ViewerHoverKind(this, isSelected, info.Enabled);
    info.Checked = item->Checked();
    info.ImageShown = image.X > 0;
    info.ImageWidth = image.X;
    info.ImageHeight = image.Y;
    info.IsVertical = vertical && !combo;
    // Marks a toolbar button as the parent of an open popup. It must be a submenu or the open
    // viewer of a modal view, and be pushed; a combo counts only if its arrow is pushed.
    info.IsPopupParent = toolbarStyle &&
                         ((view->State().Contains(vsModal) && view->OpenViewer()) || submenu) &&
                         (arrowPushed || (pushed && !combo));
    info.PopupMargin = GetPopupMargin(this);

    // 3.
    const bool hasArrow = submenu && (combo || item->EffectiveOptions().Contains(tboDropdownArrow));
    // Menu lines keep the slot for a check mark even without an image.
    const bool drawImageSlot = info.ImageShown || (!toolbarStyle && info.Checked);
    const int stateFlags = GetStateFlags(info);

    // 4. The font, and the caption's colour kept for every caption below.
    canvas->Font()->Assign(view->GetFont());
    canvas->Font()->SetColor(CurrentTheme->GetItemTextColor(info));
    DoAdjustFont(canvas->Font(), stateFlags);
    FCaptionColor = canvas->Font()->Color();
    unsigned textFlags = GetTextFlags();
    const int layout = EffectiveLayout();
    const bool captionShown = CaptionShown();
    bool rotated = vertical && toolbarStyle;
    std::string text;
    TPoint textSize{0, 0};
    if (captionShown) {
        text = GetCaptionText();
        auto* themed = dynamic_cast<TTBKCustomItem*>(item);
        // Same rotation rule as in CalcSize, so the painted caption matches the measured one.
        if ((themed && themed->Layout() != tbklAuto) || item->EffectiveOptions().Contains(tboImageAboveCaption))
            rotated = false;
        if (rotated || !toolbarStyle) textFlags |= DT_SINGLELINE;
        textSize = GetTextSize(canvas, text, stateFlags, rotated, textFlags);
    } else {
        rotated = false;
    }

    // 5.
    const bool arrowUnderImage = toolbarStyle && !combo && hasArrow && layout == tbklGlyphTop && image.X > 0 &&
                                 captionShown && !rotated && textSize.X >= 1;

    TRect r = clientAreaRect;
    TRect captionRect;
    if (toolbarStyle) {
        // 6. The button, its arrow part and the content rectangle.
        const int arrowWidth = Metric(20);
        // The arrow is placed beneath the image only for a non-combo glyph-top toolbar button with
        // an image, an unrotated non-empty caption and a drop-down arrow.
        TRect arrow;
        if (combo) {
            // ComboPart is 2 for a combo's button part, 3 while its arrow part is painted, and 1
            // for a plain button with a drop-down arrow.
            info.ComboPart = 2;
            // The combo arrow takes the rightmost Metric(10) pixels, the same width that CalcSize
            // added and IsPtInButtonPart tests.
            arrow = TRect{r.Right - Metric(10), r.Top, r.Right, r.Bottom};
            r.Right -= Metric(10);
        } else if (hasArrow) {
            info.ComboPart = 1;
            if (arrowUnderImage) {
                // An arrow under the image is centred together with the image. Example: r from 0
                // to 40, image 16 and arrow 8 give Right = (0+40+16+8+4)/2 = 34 and Left = 26. The
                // arrow's top and bottom line up with the image.
                arrow.Right = (r.Left + r.Right + image.X + arrowWidth + 4) / 2;
                arrow.Left = arrow.Right - arrowWidth;
                arrow.Top = r.Top + (r.Height() - image.Y - textSize.Y) / 2;
                arrow.Bottom = arrow.Top + image.Y;
            } else if (vertical) {
                arrow = TRect{0, r.Bottom - arrowWidth - Metric(21), r.Right, r.Bottom - Metric(21)};
            } else {
                arrow = TRect{r.Right - arrowWidth - Metric(21), 0, r.Right - Metric(21), r.Bottom};
            }
        }
        if (combo) {
            CurrentTheme->PaintButton(canvas, r, info);
            // The arrow part is painted unchecked, and pushed only when the arrow was pushed; the
            // saved values are restored so caption and image see the button's own state.
            const bool savedPushed = info.Pushed, savedChecked = info.Checked;
            info.Pushed = arrowPushed;
            info.Checked = false;
            info.ComboPart = 3;
            CurrentTheme->PaintButton(canvas, arrow, info);
            info.ComboPart = 2;
            info.Pushed = savedPushed;
            info.Checked = savedChecked;
        } else {
            CurrentTheme->PaintButton(canvas, r, info);
            if (hasArrow) {
                CurrentTheme->PaintDropDownArrow(canvas, arrow, info);
                // The content area gives up the arrow's strip, so the caption centres in what is
                // left; an arrow under the image takes no strip.
                if (!arrowUnderImage) (vertical ? r.Bottom : r.Right) -= arrowWidth;
            }
        }
        r = TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};

        // 8. The caption beside or under the image.
        if (captionShown) {
            textFlags |= DT_CENTER | DT_VCENTER;
            if (image.X > 0 && layout == tbklGlyphLeft) {
                textFlags &= ~static_cast<unsigned>(DT_CENTER);
                // A caption beside the image is centred together with the image width. Example: r
                // from 2 to 62 with a 16-pixel image and 30-pixel text gives Left =
                // (16+2+62-30+3)/2 = 26.
                captionRect.Left = (image.X + r.Left + r.Right - textSize.X + 3) / 2;
                captionRect.Top = r.Top + (r.Height() - textSize.Y) / 2;
            } else if (image.X > 0) {
                textFlags &= ~static_cast<unsigned>(DT_VCENTER);
                // A caption under the image is centred in the space below it, moved down 4 more
                // pixels when rotated.
                const int top = image.Y + r.Top + 1 + (rotated ? 4 : 0);
                captionRect.Left = r.Left + (r.Width() - textSize.X) / 2;
                captionRect.Top = top + (r.Bottom - top - textSize.Y) / 2;
            } else {
                captionRect.Left = r.Left + (r.Width() - textSize.X) / 2;
                captionRect.Top = r.Top + (r.Height() - textSize.Y) / 2;
            }
            captionRect.Right = captionRect.Left + textSize.X;
            captionRect.Bottom = captionRect.Top + textSize.Y;
        }
    } else {
        // 7. The menu line.
        TRect itemRect = clientAreaRect;
        // The theme gets a copy, so whatever it does to itemRect does not move the caption.
        CurrentTheme->PaintMenuItem(canvas, itemRect, info);
        captionRect = clientAreaRect;
        captionRect.Left += Metric(31) + info.PopupMargin;
        captionRect.Right -= Metric(31);
        r.Left += Metric(31);
        r.Right -= Metric(31);

        // 9. The caption after the image column.
        if (captionShown) {
            textFlags |= DT_VCENTER;
            // The caption is measured again with DT_VCENTER and placed after the image column and
            // the theme's spacings. Its top moves down by the font's external leading, the leading
            // that CalcSize added to the height.
            textSize = GetTextSize(canvas, text, stateFlags, false, textFlags);
            const int leading = ExternalLeading(canvas);
            captionRect.Left += Metric(32) + Metric(33);
            if (Metric(30) == captionRect.Height() - textSize.Y - leading) captionRect.Bottom -= 1;
            captionRect.Top += leading;
            captionRect.Right = captionRect.Left + textSize.X;
        }
    }

    // 10.
    if (captionShown) DrawCaption(canvas, clientAreaRect, captionRect, info, text, textFlags, rotated);

    // 11. The shortcut at the right of a menu line.
    if (!toolbarStyle) {
        const std::string shortCut = item->GetShortCutText();
        if (!shortCut.empty()) {
            const TPoint size = GetTextSize(canvas, shortCut, stateFlags, false, textFlags);
            const int leading = ExternalLeading(canvas);
            TRect rect = r;
            // The shortcut rectangle starts so the text ends r.Height() pixels before the right
            // edge, the slot that CalcSize reserved with its final width += height.
            rect.Left = r.Right - r.Height() - size.X;
            if (Metric(30) == rect.Height() - size.Y - leading) rect.Bottom -= 1;
            rect.Top += leading;
            DrawCaption(canvas, clientAreaRect, rect, info, shortCut, textFlags, false);
        }
    }

    // 12. The image, or a menu line's check mark.
    if (drawImageSlot) {
        TRect slot = r;
        if (toolbarStyle) {
            // Moved left by half the arrow width so that image and arrow sit centred together; an
            // 8-pixel arrow gives a 3-pixel shift.
            if (arrowUnderImage) slot = MovedBy(slot, -((Metric(20) - 1) / 2), 0);
            if (layout == tbklGlyphLeft) slot.Right = slot.Left + image.X + 2;
            else slot.Bottom = slot.Top + image.Y + 2;
        } else {
            // A menu line's slot is square, as wide as the line is tall.
            slot.Right = slot.Left + clientAreaRect.Height();
        }
        if (image.X > 0) {
            const int left = slot.Left + (slot.Width() - image.X) / 2;
            const int top = slot.Top + (slot.Height() - image.Y) / 2;
            DrawItemImage(canvas, TRect{left, top, left + image.X, top + image.Y}, info);
        } else {
            // Without an image only a checked menu line reaches here, so the theme draws the check
            // mark in the slot.
            CurrentTheme->PaintCheckMark(canvas, slot, info);
        }
    }
}

// ---- separator ----

void TTBKSeparatorItemViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    auto* item = dynamic_cast<TTBKSeparatorItem*>(Item());
    // Size -1, and separators that are not TTBKSeparatorItem, take the theme's size; a negative
    // theme metric falls back to the base viewer. A set size is always the height, and the width
    // only in toolbars; menu separators get width 0.
    const int size = item ? item->Size() : -1;
    const bool toolbarStyle = IsToolbarStyle();
    if (size == -1) {
        const int themed = Metric(toolbarStyle ? 50 : 35);
        if (themed < 0) {
            TTBSeparatorItemViewer::CalcSize(canvas, width, height);
            return;
        }
        width = height = themed;
        return;
    }
    width = toolbarStyle ? size : 0;
    height = size;
}

void TTBKSeparatorItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool, bool isPushed, bool) {
    auto* item = dynamic_cast<TTBKSeparatorItem*>(Item());
    // A themed separator of size 0 paints nothing.
    if (item && item->Size() == 0) return;
    TTBView* view = View();
    const bool toolbarStyle = IsToolbarStyle();
    const bool vertical = IsVerticalView(view);
    TTBKItemInfo info{};
    info.ViewType = GetViewType(view);
    info.ItemOptions = (toolbarStyle ? IO_TOOLBARSTYLE : 0) | (IsDesigning(Item()) ? IO_DESIGNING : 0);
    auto* separator = dynamic_cast<TTBSeparatorItem*>(Item());
    // Blank separators are passed to the theme as disabled.
    info.Enabled = !(separator && separator->Blank());
    info.Pushed = isPushed;
    info.IsVertical = vertical;
    if (!toolbarStyle) info.PopupMargin = GetPopupMargin(this);
    // The line runs across popups and vertical views and stands upright between the buttons of a horizontal
    // toolbar; a separator that breaks the row turns it.
    bool horizontal = !(toolbarStyle && !vertical);
    // Example: in a horizontal toolbar, horizontal starts false, and a line-breaking separator
    // flips it to true.
    if (State.Contains(tbisLineSep)) horizontal = !horizontal;
    // lineSeparator is true when the line's direction differs from the view's orientation, in any
    // popup view, and in popup view types other than chevron menus.
    const bool lineSeparator = horizontal != vertical || view->IsPopup() ||
                               ((info.ViewType & TVT_POPUP) != 0 && !ViewHas(info.ViewType, TVT_CHEVRONMENU));
    CurrentTheme->PaintSeparator(canvas, clientAreaRect, info, horizontal, lineSeparator);
}

// ---- chevron ----

void TTBKChevronItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                                  bool) {
    // Chevrons are always toolbar-style; the record carries only view type, designing, enabled,
    // pushed, hover and orientation.
    TTBKItemInfo info{};
    info.ViewType = GetViewType(View());
    info.ItemOptions = IO_TOOLBARSTYLE | (IsDesigning(Item()) ? IO_DESIGNING : 0);
    info.Enabled = Item()->Enabled();
    info.Pushed = isPushed;
    info.HoverKind = ViewerHoverKind(this, isSelected, info.Enabled);
    info.IsVertical = IsVerticalView(View());
    CurrentTheme->PaintChevron(canvas, clientAreaRect, info);
}
