/*
 * Stores the label's caption, margin, orientation and font settings on the item, each setter
 * calling Change so views redraw, and with true (resize) except in UpdateCaption. The viewer
 * measures and paints only the caption text before its first tab. Fonts start from the view's
 * font, then the item's font settings, then OnAdjustFont. In toolbar style a vertical label is
 * measured with a rotated font, and painting passes the vertical flag to the theme.
 */
#include "tbk/TBKExtLabelItem.h"

#include <algorithm>

#include "tbk/TBKCanvas.h"
#include "tbk/TBKItemViewer.h"
#include "toolbar/TBItemView.h"
#include "toolbar/Tbcommon.h"

const TMetaClass& TTBKLabelItem::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKLabelItem>("TTBKLabelItem")
        .Prop("Caption", &Self::Caption, &Self::SetCaption, std::string())
        .Prop("Enabled", &TTBCustomItem::Enabled, &TTBCustomItem::SetEnabled, true)
        .Nested("FontSettings", &Self::FontSettings)
        .Prop("Margin", &Self::Margin, &Self::SetMargin, 0)
        .Prop("Orientation", &Self::Orientation, &Self::SetOrientation, tbkoAuto)
        .Prop("Visible", &TTBCustomItem::Visible, &TTBCustomItem::SetVisible, true)
        .Event("OnAdjustFont", &Self::OnAdjustFont);
    return info;
}

MQ_DEFINE_CLASS(TTBKLabelItemViewer)

TTBKLabelItem::TTBKLabelItem(TComponent* owner) : TTBCustomItem(owner), FFontSettings(MakeOwned<TFontSettings>()) {
    // Takes away selection and adds click transparency and stretching to whatever style the base
    // constructor set.
    FItemStyle = FItemStyle - TTBItemStyle{tbisSelectable} + TTBItemStyle{tbisClicksTransparent, tbisStretch};
    // Any font setting change can alter the text extent, so it asks for a resize.
    FFontSettings->OnChange = TNotifyEvent(this, &TTBKLabelItem::FontSettingsChanged);
}

void TTBKLabelItem::FontSettingsChanged(TObject*) { Change(true); }

void TTBKLabelItem::SetCaption(const std::string& value) {
    FCaption = value;
    Change(true);
}

void TTBKLabelItem::UpdateCaption(const std::string& value) {
    FCaption = value;
    Change(false);
}

void TTBKLabelItem::SetMargin(int value) {
    // A negative margin is stored as 0.
    FMargin = std::max(value, 0);
    Change(true);
}

void TTBKLabelItem::SetOrientation(TTBKLabelOrientation value) {
    FOrientation = value;
    Change(true);
}

TTBItemViewerClass TTBKLabelItem::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBKLabelItemViewer>();
}

// ---- viewer ----

std::string TTBKLabelItemViewer::GetCaptionText() {
    const std::string& caption = LabelItem()->Caption();
    // Cuts at the first tab; with none, find gives npos and the whole caption is kept, e.g.
    // "Name\tCtrl+N" gives "Name".
    return caption.substr(0, caption.find('\t'));
}

bool TTBKLabelItemViewer::IsHorizontal() {
    switch (LabelItem()->Orientation()) {
        case tbkoHorizontal: return true;
        case tbkoVertical: return false;
        // tbkoAuto follows the view: horizontal unless the view is vertical.
        default: return View()->Orientation() != tbvoVertical;
    }
}

void TTBKLabelItemViewer::DoAdjustFont(TFont* font, int stateFlags) {
    LabelItem()->FontSettings()->Apply(font);
    // The handler runs after the font settings are applied, so it sees them and can override them.
    if (LabelItem()->OnAdjustFont) LabelItem()->OnAdjustFont(Item(), this, font, stateFlags);
}

void TTBKLabelItemViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    canvas->Font()->Assign(View()->GetFont());
    DoAdjustFont(canvas->Font(), 0);
    std::string text = GetCaptionText();
    // An empty label keeps the size of one digit.
    if (text.empty()) text = "0";
    const int margin = LabelItem()->Margin();
    HDC dc = canvas->HandleWithFont();
    if (IsToolbarStyle()) {
        // Here the margin is counted once before the common step below adds 2 * margin more:
        // margin 2 and text 40 wide give 42, then 42 + 4 + 1 = 47.
        width = height = margin;
        if (IsHorizontal()) {
            width += canvas->TextExtent(text).X;
            height += GetTextHeight(dc);
        } else {
            // Turned text swaps axes: the width comes from the text height and the height from the
            // text width, and the rotated font is put back and deleted only if one was made.
            HFONT font = CreateRotatedFont(dc);
            HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
            width += GetTextHeight(dc);
            height += GetTextWidth(dc, text, false);
            if (font) {
                SelectObject(dc, old);
                DeleteObject(font);
            }
        }
    } else {
        const TPoint extent = canvas->TextExtent(text);
        width = extent.X;
        height = extent.Y;
    }
    width = std::max(width, 6) + 2 * margin + 1;
    height = std::max(height, 6) + 2 * margin + 1;
}

void TTBKLabelItemViewer::Paint(TCanvas* canvas, const TRect& clientAreaRect, bool, bool, bool) {
    const bool horizontal = IsHorizontal();
    TTBKItemInfo info{};
    info.ViewType = GetViewType(View());
    info.ItemOptions = IO_TOOLBARSTYLE | (Item()->ComponentState().Contains(csDesigning) ? IO_DESIGNING : 0);
    info.Enabled = Item()->Enabled();
    info.IsVertical = !horizontal;
    canvas->Font()->Assign(View()->GetFont());
    canvas->Font()->SetColor(CurrentTheme->GetItemTextColor(info));
    DoAdjustFont(canvas->Font(), info.Enabled ? 0 : ISF_DISABLED);
    // A clear brush draws the caption without filling its background, and the solid style is
    // restored afterwards.
    canvas->Brush()->SetStyle(bsClear);
    CurrentTheme->PaintCaption(canvas, clientAreaRect, info, GetCaptionText(), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                               !horizontal);
    canvas->Brush()->SetStyle(bsSolid);
}
