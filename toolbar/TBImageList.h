#pragma once
// The framework's image list: an image list that can draw an image from companion lists for the checked,
// disabled and hot states, and that can be filled from one bitmap strip (ImagesBitmap) instead of holding
// its images in the form text.

#include "forms/Graphics.h"
#include "forms/ImgList.h"
#include "rtl/Filer.h"

class TTBCustomImageList : public TImageList {
    MQ_CLASS(TTBCustomImageList, TImageList)
public:
    explicit TTBCustomImageList(TComponent* owner);
    ~TTBCustomImageList() override;

    // Draws image `index` for an item's state, from the first list that serves it: DisabledImages for a
    // disabled item (drawn as enabled: that list holds the disabled look), CheckedImages for a checked one,
    // HotImages for a selected one, else this list.
    virtual void DrawState(TCanvas* canvas, int x, int y, int index, bool enabled, bool selected, bool checked);

    TCustomImageList* CheckedImages() const { return FCheckedImages; }
    void SetCheckedImages(TCustomImageList* value) { SetCompanion(FCheckedImages, *FCheckedImagesLink, value); }
    TCustomImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TCustomImageList* value) { SetCompanion(FDisabledImages, *FDisabledImagesLink, value); }
    TCustomImageList* HotImages() const { return FHotImages; }
    void SetHotImages(TCustomImageList* value) { SetCompanion(FHotImages, *FHotImagesLink, value); }

    // The strip the images come from when it is not empty; setting it copies `value`.
    TBitmap* ImagesBitmap() const { return FImagesBitmap.get(); }
    void SetImagesBitmap(const TBitmap* value) { FImagesBitmap->Assign(value); }
    TColor ImagesBitmapMaskColor() const { return FImagesBitmapMaskColor; }
    void SetImagesBitmapMaskColor(TColor value);

    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler& filer) override;

private:
    void SetCompanion(TCustomImageList*& field, TChangeLink& link, TCustomImageList* value);
    void CompanionChanged(TObject* sender);
    void ImagesBitmapChanged(TObject* sender);

    TOwned<TChangeLink> FCheckedImagesLink;
    TCustomImageList* FCheckedImages = nullptr;
    TOwned<TChangeLink> FDisabledImagesLink;
    TCustomImageList* FDisabledImages = nullptr;
    TOwned<TChangeLink> FHotImagesLink;
    TCustomImageList* FHotImages = nullptr;
    TOwned<TBitmap> FImagesBitmap;
    TColor FImagesBitmapMaskColor = clFuchsia;
};

// Publishes the companion lists and the strip besides the image list's own properties.
class TTBImageList : public TTBCustomImageList {
    MQ_CLASS(TTBImageList, TTBCustomImageList)
public:
    using TTBCustomImageList::TTBCustomImageList;
};
