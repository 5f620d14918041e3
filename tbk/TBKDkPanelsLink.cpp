/*
 * Tracks its image list through a change link and a free notification: setting Images unhooks the
 * old list and hooks the new one, and a change or the list's removal repaints and refits the
 * height. The image takes room on one side of the text, chosen by the real alignment (right unless
 * left-justified). The margins, the focus rect and the painting all use that same side. Paint lets
 * the base class draw the text, then draws the image vertically centred.
 */
#include "tbk/TBKDkPanelsLink.h"

#include "tbk/TBKUtils.h"

MQ_DEFINE_CLASS(TTBKCustomLink)

TTBKCustomLink::TTBKCustomLink(TComponent* owner) : TTBKClickableTextObject(owner) {
    FImageChangeLink = New<TChangeLink>();
    FImageChangeLink->OnChange = TNotifyEvent(this, &TTBKCustomLink::ImageListChange);
    SetCursor(crHandPoint);
}

TTBKCustomLink::~TTBKCustomLink() {
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink);
    FreeAndNil(FImageChangeLink);
}

void TTBKCustomLink::SetImages(TCustomImageList* value) {
    // The old list is unhooked from both the change link and the free notification before the new
    // one is hooked. Repaint and height refit run even when the value is unchanged or null.
    if (FImages) {
        FImages->UnRegisterChanges(FImageChangeLink);
        FImages->RemoveFreeNotification(this);
    }
    FImages = value;
    if (FImages) {
        FImages->RegisterChanges(FImageChangeLink);
        FImages->FreeNotification(this);
    }
    Invalidate();
    AdjustHeight();
}

void TTBKCustomLink::SetImageIndex(int value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    if (FImages) Invalidate();
}

void TTBKCustomLink::ImageListChange(TObject* sender) {
    // Only a change from the current list counts.
    if (sender != FImages) return;
    Invalidate();
    AdjustHeight();
}

void TTBKCustomLink::Notification(TComponent* component, TOperation operation) {
    TTBKClickableTextObject::Notification(component, operation);
    // When the list goes away, SetImages(nullptr) drops it and refits the height.
    if (operation == opRemove && component == FImages) SetImages(nullptr);
}

bool TTBKCustomLink::ImageShown() const {
    // An index outside 0..Count-1 (-1, or 5 for a five-image list) shows no image, yet the margins
    // still reserve its room while Images is set.
    return FImages && FImageIndex >= 0 && FImageIndex < FImages->Count();
}

void TTBKCustomLink::AdjustFont(TFont* font) {
    if (FMouseInControl) font->SetStyle(font->Style() + fsUnderline);
}

void TTBKCustomLink::GetTextMargins(TRect& margins) {
    margins = Rect(2, 1, 2, 1);
    if (!FImages) return;
    // Example: a 16-pixel-wide list, right-aligned, gives margins (2,1,23,1), since the image side
    // gains the width plus 5.
    if (GetRealAlignment(this) != taLeftJustify) margins.Right += FImages->Width() + 5;
    else margins.Left += FImages->Width() + 5;
}

void TTBKCustomLink::DoAdjustHeight(TCanvas* canvas, int& newHeight) {
    TTBKClickableTextObject::DoAdjustHeight(canvas, newHeight);
    // The height is kept at least the image height plus 4, e.g. 20 for a 16-pixel list.
    if (FImages && newHeight < FImages->Height() + 4) newHeight = FImages->Height() + 4;
}

void TTBKCustomLink::GetFocusRect(const TRect& rect, TRect& focusRect) {
    focusRect = rect;
    TRect margins;
    GetTextMargins(margins);
    TRect text = rect;
    ApplyRectMargins(text, margins);
    // DT_CALCRECT shrinks `text` to the measured extent of the text.
    DoDrawText(StockCompatibleBitmap->Canvas(), text, FocusMeasureFlags(Wrapping()) | DT_CALCRECT | DT_EXPANDTABS);
    if (ImageShown()) {
        // With an image, the focus runs from the text out to the client edge on the image's side;
        // without one it spans just the text. Either way it is widened by 2 on each side.
        if (GetRealAlignment(this) != taLeftJustify) {
            focusRect.Left = text.Left;
            focusRect.Right = rect.Right;
        } else {
            focusRect.Left = rect.Left;
            focusRect.Right = text.Right;
        }
    } else {
        focusRect.Left = text.Left;
        focusRect.Right = text.Right;
    }
    focusRect.Left -= 2;
    focusRect.Right += 2;
}

void TTBKCustomLink::Paint() {
    TTBKClickableTextObject::Paint();
    if (!ImageShown()) return;
    TRect r = ClientRect();
    ApplyMargins(r, Margins());
    // The image sits 2 pixels inside the margin-adjusted rect, on the side its margin reserved.
    const int x = GetRealAlignment(this) != taLeftJustify ? r.Right - FImages->Width() - 2 : r.Left + 2;
    const int y = (r.Top + r.Bottom - FImages->Height()) / 2;
    auto* plainList = dynamic_cast<TImageList*>(FImages);
    // Only a disabled TImageList is drawn by DrawTBKImage with ISF_DISABLED; any other list draws
    // through Draw with the enabled flag.
    if (Enabled() || !plainList) {
        FImages->Draw(Canvas(), x, y, FImageIndex, Enabled());
    } else {
        DrawTBKImage(Canvas(), Bounds(x, y, FImages->Width(), FImages->Height()), plainList, FImageIndex,
                     ISF_DISABLED);
    }
}

const TMetaClass& TTBKLink::StaticClass() {
    static const TMetaClass info = TClassDef<TTBKLink>("TTBKLink")
        .Prop("Alignment", &TTBKLink::Alignment, &TTBKLink::SetAlignment, taLeftJustify)
        .Prop("AutoSize", &TTBKLink::AutoSize, &TTBKLink::SetAutoSize, true)
        .Prop("Color", &TTBKLink::Color, &TTBKLink::SetColor, clBtnFace)
        .Prop("ImageIndex", &TTBKLink::ImageIndex, &TTBKLink::SetImageIndex)
        .Prop("Images", &TTBKLink::Images, &TTBKLink::SetImages)
        .Nested("Margins", &TTBKLink::Margins)
        .Prop("PaintOptions", &TTBKLink::PaintOptions, &TTBKLink::SetPaintOptions,
              TControlPaintOptions{cpoDoubleBuffered})
        .Prop("ParentColor", &TTBKLink::ParentColor, &TTBKLink::SetParentColor, true)
        .Prop("Wrapping", &TTBKLink::Wrapping, &TTBKLink::SetWrapping, twNone);
    return info;
}
