#pragma once
// A hyperlink-like label with an optional image: it underlines its text under the mouse, takes the focus on
// a click, clicks on the space bar, Enter and its accelerator, and is clickable only over its text and image.

#include "forms/ImgList.h"
#include "tbk/TBKDkPanelsClickable.h"

class TTBKCustomLink : public TTBKClickableTextObject {
    MQ_CLASS(TTBKCustomLink, TTBKClickableTextObject)
public:
    explicit TTBKCustomLink(TComponent* owner);
    ~TTBKCustomLink() override;

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);

    void AdjustFont(TFont* font) override;
    void DoAdjustHeight(TCanvas* canvas, int& newHeight) override;
    void GetFocusRect(const TRect& rect, TRect& focusRect) override;
    void GetTextMargins(TRect& margins) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void Paint() override;

private:
    void ImageListChange(TObject* sender);
    bool ImageShown() const;

    TChangeLink* FImageChangeLink = nullptr;
    int FImageIndex = 0;
    TCustomImageList* FImages = nullptr;
};

class TTBKLink : public TTBKCustomLink {
    MQ_CLASS(TTBKLink, TTBKCustomLink)
public:
    using TTBKCustomLink::TTBKCustomLink;
};
