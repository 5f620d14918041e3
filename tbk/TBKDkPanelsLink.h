#pragma once
// A hyperlink-like label with an optional image: it underlines its text under the mouse, takes the focus on
// a click, clicks on the space bar, Enter and its accelerator, and is clickable only over its text and image.

#include "forms/ImgList.h"
#include "tbk/TBKDkPanels.h"

class TTBKCustomLink : public TTBKTextObject {
    MQ_CLASS(TTBKCustomLink, TTBKTextObject)
public:
    explicit TTBKCustomLink(TComponent* owner);
    ~TTBKCustomLink() override;
    void Dispatch(TMessage& message) override;

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);

    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void AdjustFont(TFont* font) override;
    void DoAdjustHeight(TCanvas* canvas, int& newHeight) override;
    void GetFocusRect(const TRect& rect, TRect& focusRect) override;
    TAlignment GetTextAlignment() override { return taLeftJustify; }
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
