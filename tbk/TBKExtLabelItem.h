#pragma once
// A static label among the items: it takes no selection, lets clicks through, stretches, and paints its
// caption through the theme, turned on its side in a vertical view unless told otherwise.

#include <string>

#include "tbk/TBK.h"
#include "tbk/TBKItems.h"
#include "toolbar/TBItemViewer.h"

MQ_ENUM(TTBKLabelOrientation, tbkoAuto, tbkoHorizontal, tbkoVertical)

class TTBKLabelItem : public TTBCustomItem {
    MQ_CLASS(TTBKLabelItem, TTBCustomItem)
public:
    explicit TTBKLabelItem(TComponent* owner);

    // The label's own caption (the item's Caption is not used).
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // Stores a caption that needs a repaint only (the size stays).
    void UpdateCaption(const std::string& value);
    TFontSettings* FontSettings() const { return FFontSettings.get(); }
    void SetFontSettings(const TFontSettings* value) { FFontSettings->Assign(value); }
    // Never negative.
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    TTBKLabelOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTBKLabelOrientation value);

    TAdjustFontEvent OnAdjustFont;

    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;

private:
    void FontSettingsChanged(TObject* sender);

    std::string FCaption;
    TOwned<TFontSettings> FFontSettings;
    int FMargin = 0;
    TTBKLabelOrientation FOrientation = tbkoAuto;
};

class TTBKLabelItemViewer : public TTBItemViewer {
    MQ_CLASS(TTBKLabelItemViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;

    void CalcSize(TCanvas* canvas, int& width, int& height) override;
    std::string GetCaptionText() override;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;

    virtual void DoAdjustFont(TFont* font, int stateFlags);
    // The caption runs left to right (else top to bottom).
    bool IsHorizontal();

private:
    TTBKLabelItem* LabelItem() const { return static_cast<TTBKLabelItem*>(Item()); }
};
