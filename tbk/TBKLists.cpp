/*
 * Publishes the string and undo list classes and implements the list item's state, its hooks and
 * its default row painting. SetItemIndex and MakeVisible forward to each viewer in FViewers, the
 * list its viewers keep. Default painting asks OnClearItem, then OnDrawItem, and draws an image
 * (mapped through OnAdjustImageIndex) and the text only when the hooks leave the default on. Row
 * colours are the system window or highlight pair, picked by comparing a row with the hovered row.
 */
#include "tbk/TBKLists.h"

#include "forms/ImgList.h"
#include "rtl/ClassDef.h"
#include "tbk/TBK.h"
#include "toolbar/Tbcommon.h"

namespace {

// The properties every published list shares.
template <class C>
TClassDef<C> StringListClassDef(const char* name) {
    TClassDef<C> def(name);
    // Both published lists take this same set; the defaults -1, 8, 0 and 32 match the list's
    // initial fields.
    def.Prop("ItemIndex", &TTBKCustomList::ItemIndex, &TTBKCustomList::SetItemIndex, -1)
        .Prop("MaxVisibleItems", &TTBKCustomList::MaxVisibleItems, &TTBKCustomList::SetMaxVisibleItems, 8)
        .Prop("MaxWidth", &TTBKCustomList::MaxWidth, &TTBKCustomList::SetMaxWidth, 0)
        .Prop("MinWidth", &TTBKCustomList::MinWidth, &TTBKCustomList::SetMinWidth, 32)
        .Nested("Strings", &TTBKStringList::Strings)
        .template Event<void(TTBKCustomList*, int, int&)>("OnAdjustImageIndex", &TTBKCustomList::OnAdjustImageIndex)
        .template Event<void(TObject*)>("OnChange", &TTBKCustomList::OnChange)
        .template Event<void(TTBKCustomList*, TCanvas*, const TRect&, int, int, bool&)>("OnClearItem",
                                                                                         &TTBKCustomList::OnClearItem)
        .template Event<void(TObject*)>("OnClick", &TTBCustomItem::OnClick)
        .template Event<void(TTBKCustomList*, TCanvas*, const TRect&, int, int, bool&)>("OnDrawItem",
                                                                                         &TTBKCustomList::OnDrawItem)
        .template Event<void(TTBKCustomList*, TCanvas*, int&)>("OnMeasureHeight", &TTBKCustomList::OnMeasureHeight)
        .template Event<void(TTBKCustomList*, TCanvas*, int, int&)>("OnMeasureWidth",
                                                                    &TTBKCustomList::OnMeasureWidth);
    return def;
}

struct TRowColors {
    TColor Background;
    TColor Text;
};

// Highlighted rows use the selection pair, the others the plain window pair.
TRowColors RowColors(bool highlighted) {
    if (highlighted) return {clHighlight, clHighlightText};
    return {clWindow, clWindowText};
}

// The text area of a row: 4 pixels in from each side, 1 pixel beyond the top and the bottom.
TRect TextArea(const TRect& row) { return Rect(row.Left + 4, row.Top - 1, row.Right - 4, row.Bottom + 1); }

// The row's background brush. The style is set first: a view may hand over a canvas with a clear brush,
// which a colour equal to the old one would leave clear.
void SetRowBrush(TCanvas* canvas, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
}

// Draws text with a clear background, then puts the solid brush back.
void DrawRowText(TCanvas* canvas, const std::string& text, TRect rect, UINT format) {
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(text, rect, format);
    canvas->Brush()->SetStyle(bsSolid);
}

constexpr UINT kStringRowFormat = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;  // 0x824: "&" drawn as it is
constexpr UINT kUndoRowFormat = DT_SINGLELINE | DT_VCENTER;                  // 0x24: "&" underlines

}  // namespace

const TMetaClass& TTBKCustomList::StaticClass() {
    // The base list has pure virtual row count and text, publishes nothing and is not registered.
    static const TMetaClass info = TClassDef<TTBKCustomList>("TTBKCustomList");
    return info;
}

const TMetaClass& TTBKStringList::StaticClass() {
    static const TMetaClass info = StringListClassDef<TTBKStringList>("TTBKStringList");
    return info;
}

const TMetaClass& TTBKUndoList::StaticClass() {
    static const TMetaClass info = StringListClassDef<TTBKUndoList>("TTBKUndoList");
    return info;
}

// ---- the list item ----

TTBKCustomList::TTBKCustomList(TComponent* owner) : TTBKCustomItem(owner) {}

TTBKCustomList::~TTBKCustomList() {
    // Viewers leave the list as their views go; a list freed before them leaves them nothing to reach.
    if (FViewers) FreeAndNil(FViewers);
}

void TTBKCustomList::SetItemIndex(int value) {
    // Negative values collapse to -1, while values past the row count are stored as given.
    if (value < 0) value = -1;
    FItemIndex = value;
    // The list of viewers goes with the last viewer: test it on every round.
    for (int i = 0; FViewers && i < FViewers->Count(); ++i) FViewers->Items(i)->ListChangeHandler(value);
    // OnChange fires even when the index did not change.
    if (OnChange) OnChange(this);
}

void TTBKCustomList::MakeVisible(int index) {
    for (int i = 0; FViewers && i < FViewers->Count(); ++i) FViewers->Items(i)->MakeVisible(index);
}

bool TTBKCustomList::DoClearItem(TCanvas* canvas, const TRect& rect, int index, int hoverIndex) {
    // A handler clears drawDefault to keep the default fill from happening.
    bool drawDefault = true;
    if (OnClearItem) OnClearItem(this, canvas, rect, index, hoverIndex, drawDefault);
    return drawDefault;
}

bool TTBKCustomList::DoDrawItem(TCanvas* canvas, const TRect& rect, int index, int hoverIndex) {
    bool drawDefault = true;
    if (OnDrawItem) OnDrawItem(this, canvas, rect, index, hoverIndex, drawDefault);
    return drawDefault;
}

void TTBKCustomList::DoMeasureHeight(TCanvas* canvas, int& height) {
    if (OnMeasureHeight) OnMeasureHeight(this, canvas, height);
}

void TTBKCustomList::DoMeasureWidth(TCanvas* canvas, int index, int& width) {
    if (OnMeasureWidth) OnMeasureWidth(this, canvas, index, width);
}

int TTBKCustomList::GetImageIndex(int index) {
    int imageIndex = index;
    // Without a handler, row n draws image n.
    if (OnAdjustImageIndex) OnAdjustImageIndex(this, index, imageIndex);
    return imageIndex;
}

void TTBKCustomList::HandleChange() {
    if (OnChange) OnChange(this);
}

// The base list ignores hover; the undo list overrides this to follow it.
void TTBKCustomList::HandleHover(int) {}

void TTBKCustomList::DrawItem(TCanvas* canvas, TTBKCustomListViewer* viewer, const TRect& rect, int index,
                              int hoverIndex) {
    // Only the hovered row is highlighted; a hoverIndex of -1 highlights none.
    const TRowColors colors = RowColors(index == hoverIndex);
    SetRowBrush(canvas, colors.Background);
    // The brush is set before the clear hook, so a handler that paints the row itself gets the row
    // colour.
    if (DoClearItem(canvas, rect, index, hoverIndex)) canvas->FillRect(rect);
    canvas->Font()->SetColor(colors.Text);
    // The font colour is set before the draw hook; clearing drawDefault there skips both image and
    // text.
    if (!DoDrawItem(canvas, rect, index, hoverIndex)) return;
    TRect r = TextArea(rect);
    TCustomImageList* images = viewer->GetImageList();
    if (FShowImages && images) {
        // Centres the image in the text area: for a row from 0 to 20 the area runs from -1 to 21,
        // so a 16-pixel image starts at (20 - 16) / 2 = 2.
        const TRect imageRect = Bounds(r.Left, (r.Top + r.Bottom - images->Height()) / 2, images->Width(),
                                       images->Height());
        const int imageIndex = GetImageIndex(index);
        // A disabled list draws its image through DrawTBKImage with the disabled state flag.
        if (Enabled())
            images->Draw(canvas, imageRect.Left, imageRect.Top, imageIndex, true);
        else
            DrawTBKImage(canvas, imageRect, images, imageIndex, ISF_DISABLED);
        // The text starts 4 pixels after the image.
        r.Left += images->Width() + 4;
    }
    const std::string text = GetItemText(index);
    if (!text.empty()) DrawRowText(canvas, text, r, kStringRowFormat);
}

void TTBKCustomList::Notification(TComponent* component, TOperation operation) {
    TTBKCustomItem::Notification(component, operation);
    if (operation == opRemove && component == Images()) SetImages(nullptr);
}

TTBItemViewerClass TTBKCustomList::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBKCustomListViewer>();
}

// ---- string and undo lists ----

TTBKStringList::TTBKStringList(TComponent* owner) : TTBKCustomList(owner), FStrings(New<TStringList>()) {}

void TTBKUndoList::DrawItem(TCanvas* canvas, TTBKCustomListViewer*, const TRect& rect, int index, int hoverIndex) {
    // Every row down to the hovered one is part of what an undo would take back.
    const TRowColors colors = RowColors(index <= hoverIndex);
    SetRowBrush(canvas, colors.Background);
    // The undo rows skip the clear and draw hooks and never show images.
    canvas->FillRect(rect);
    const std::string text = GetItemText(index);
    if (text.empty()) return;
    canvas->Font()->SetColor(colors.Text);
    DrawRowText(canvas, text, TextArea(rect), kUndoRowFormat);
}

TTBItemViewerClass TTBKUndoList::GetItemViewerClass(TTBView*) const {
    return TTBItemViewerClass::Of<TTBKUndoListViewer>();
}

// Every hover move sets ItemIndex, so each viewer is told and OnChange fires on each move.
void TTBKUndoList::HandleHover(int index) { SetItemIndex(index); }

void TBKListsRegisterClasses() {
    // Only the two concrete lists are registered for form files.
    RegisterComponentClass(TTBKStringList::StaticClass());
    RegisterComponentClass(TTBKUndoList::StaticClass());
}
