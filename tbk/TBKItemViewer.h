#pragma once
// The themed item viewers: they measure and paint an item entirely through the current theme, filling the
// item-info record the theme reads. The separator and chevron viewers hand their whole painting over.

#include <string>

#include "forms/Graphics.h"
#include "tbk/TBKThemes.h"
#include "toolbar/TBItemViewer.h"

class TTBKItemViewer : public TTBItemViewer {
    MQ_CLASS(TTBKItemViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;

    void CalcSize(TCanvas* canvas, int& width, int& height) override;
    bool DoExecute() override;
    int GetAccRole() override;
    bool IsPtInButtonPart(int x, int y) override;
    bool IsToolbarSize() override;
    bool IsToolbarStyle() override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;

    // A last word on each caption: clear `paintDefault` to keep the theme from drawing it.
    virtual void DoPaintCaption(TCanvas* canvas, const TRect& clientRect, TRect& captionRect, bool& paintDefault,
                                bool isTextRotated);
    // 1 toolbar style, 2 popup style.
    virtual int GetItemType();
    virtual void DrawItemImage(TCanvas* canvas, TRect rect, TTBKItemInfo& itemInfo);
    virtual void DoAdjustFont(TFont* font, int stateFlags);
    virtual bool GetImageShown();
    virtual TPoint GetImageSize();
    virtual unsigned GetTextFlags();
    virtual TPoint GetTextSize(TCanvas* canvas, const std::string& text, int stateFlags, bool rotated,
                               unsigned textFlags);

protected:
    // Toolbar sizing puts one more pixel beside a left-hand glyph (the colour item's viewer drops it).
    bool FGlyphGap = true;

private:
    // The layout an item paints with: tbklAuto resolved by the item's options and the view's orientation.
    int EffectiveLayout();
    // One caption through the viewer's and the theme's hooks, in the colour the font had after adjusting.
    void DrawCaption(TCanvas* canvas, const TRect& clientRect, TRect captionRect, const TTBKItemInfo& info,
                     const std::string& text, unsigned flags, bool rotated);

    TColor FCaptionColor = clNone;
    // DoExecute ran during the current button release.
    bool FExecuted = false;
};

class TTBKSeparatorItemViewer : public TTBSeparatorItemViewer {
    MQ_CLASS(TTBKSeparatorItemViewer, TTBSeparatorItemViewer)
public:
    using TTBSeparatorItemViewer::TTBSeparatorItemViewer;
    void CalcSize(TCanvas* canvas, int& width, int& height) override;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
};

class TTBKChevronItemViewer : public TTBItemViewer {
    MQ_CLASS(TTBKChevronItemViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
};

// The hover kind a selected viewer shows: 2 when its item is enabled, 1 when disabled and the mouse is not
// over the selection, else 0; 0 when not selected.
TTBKHoverKind ViewerHoverKind(TTBItemViewer* viewer, bool isSelected, bool enabled);
// The view type word the view's window answers (0 for a nil view or one without a window).
int GetViewType(TTBView* view);
// The width of a popup menu's image column for this viewer's items.
int GetPopupMargin(TTBItemViewer* viewer);
