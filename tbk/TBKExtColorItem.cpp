/*
 * Gives a menu or toolbar item a colour swatch as its image. Setting Color, whose default is
 * clWhite, signals a change, and the item names TTBKColorItemViewer as its viewer. The viewer
 * draws a framed swatch, 12 by 12 in toolbar style and 16 by 16 otherwise, and centres the caption
 * in toolbox views.
 */
#include "tbk/TBKExtColorItem.h"

#include "tbk/TBKItemsPublished.h"
#include "toolbar/TBItemView.h"

const TMetaClass& TTBKColorItem::StaticClass() {
    static const TMetaClass info =
        TTBKItemClassDef<TTBKColorItem>("TTBKColorItem").Prop("Color", &Self::Color, &Self::SetColor, clWhite);
    return info;
}

MQ_DEFINE_CLASS(TTBKColorItemViewer)

void TTBKColorItem::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Change(false);
}

TTBItemViewerClass TTBKColorItem::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBKColorItemViewer>();
}

TTBKColorItemViewer::TTBKColorItemViewer(TTBView* view, TTBCustomItem* item, int groupLevel)
    : TTBKItemViewer(view, item, groupLevel) {
    FGlyphGap = false;
}

bool TTBKColorItemViewer::GetImageShown() {
    switch (Item()->DisplayMode()) {
        case nbdmDefault:
        // nbdmTextOnlyInMenus shows the swatch only in toolbar style; other modes not listed show
        // none.
        case nbdmImageAndText: return true;
        case nbdmTextOnlyInMenus: return IsToolbarStyle();
        default: return false;
    }
}

TPoint TTBKColorItemViewer::GetImageSize() { return IsToolbarStyle() ? TPoint{12, 12} : TPoint{16, 16}; }

void TTBKColorItemViewer::DrawItemImage(TCanvas* canvas, TRect rect, TTBKItemInfo& itemInfo) {
    HDC dc = canvas->Handle();
    if (!itemInfo.Enabled) {
        // A disabled item draws only an etched edge, grown by one pixel at the right and bottom.
        RECT r{rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1};
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
        return;
    }
    // In menus the rect shrinks by 2 on each side, so a 16-wide rect becomes 12.
    if (!IsToolbarStyle()) rect = TRect{rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2};
    const TColor color = static_cast<TTBKColorItem*>(Item())->Color();
    // clNone draws no swatch at all.
    if (color == clNone) return;
    RECT frame{rect.Left, rect.Top, rect.Right, rect.Bottom};
    HBRUSH shadow = CreateSolidBrush(ColorToRGB(clBtnShadow));
    FrameRect(dc, &frame, shadow);
    DeleteObject(shadow);
    // The fill sits one pixel inside the shadow frame.
    RECT inside{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    HBRUSH fill = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, &inside, fill);
    DeleteObject(fill);
}

void TTBKColorItemViewer::DoPaintCaption(TCanvas*, const TRect& clientRect, TRect& captionRect, bool&, bool) {
    if (!ViewHas(GetViewType(View()), TVT_TOOLBOX)) return;
    const int width = captionRect.Width();
    // The caption keeps its width and is centred. A client rect at left 0 with width 40 and a
    // caption 20 wide gives left 10 and right 30.
    captionRect.Left = clientRect.Left + (clientRect.Width() - width) / 2;
    captionRect.Right = captionRect.Left + width;
}
