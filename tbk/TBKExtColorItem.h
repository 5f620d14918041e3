#pragma once
// An item that shows a colour swatch in its image place (a colour picker's entries): the swatch needs no
// image list, and a tool-box popup centres the caption under it.

#include "tbk/TBKItemViewer.h"
#include "tbk/TBKItems.h"

class TTBKColorItem : public TTBKCustomItem {
    MQ_CLASS(TTBKColorItem, TTBKCustomItem)
public:
    using TTBKCustomItem::TTBKCustomItem;
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;

private:
    TColor FColor = clWhite;
};

class TTBKColorItemViewer : public TTBKItemViewer {
    MQ_CLASS(TTBKColorItemViewer, TTBKItemViewer)
public:
    TTBKColorItemViewer(TTBView* view, TTBCustomItem* item, int groupLevel);

    void DoPaintCaption(TCanvas* canvas, const TRect& clientRect, TRect& captionRect, bool& paintDefault,
                        bool isTextRotated) override;
    void DrawItemImage(TCanvas* canvas, TRect rect, TTBKItemInfo& itemInfo) override;
    bool GetImageShown() override;
    TPoint GetImageSize() override;
};
