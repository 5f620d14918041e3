/*
 * Implements the framework's image list. Three companion lists, each watched through its own
 * change link, decide what DrawState draws for an item's state, and any change in a companion is
 * reported as a change of this list. A non-empty ImagesBitmap fills the list: when the strip
 * changes, or the mask color changes, the images are cleared and the strip is added, masked by
 * that color, inside one update. Removal notifications clear a companion that is being freed.
 * While the strip holds images, the list's own image data is left out of the stream.
 */
#include "toolbar/TBImageList.h"

#include "rtl/ClassDef.h"

MQ_DEFINE_CLASS(TTBCustomImageList)

const TMetaClass& TTBImageList::StaticClass() {
    // The mask color property is declared with clFuchsia as its default, the same value the field
    // starts with, so an unchanged color is not written.
    static const TMetaClass info = TClassDef<TTBImageList>("TTBImageList")
        .Prop("CheckedImages", &TTBImageList::CheckedImages, &TTBImageList::SetCheckedImages)
        .Prop("DisabledImages", &TTBImageList::DisabledImages, &TTBImageList::SetDisabledImages)
        .Prop("HotImages", &TTBImageList::HotImages, &TTBImageList::SetHotImages)
        .Nested("ImagesBitmap", &TTBImageList::ImagesBitmap)
        .Prop("ImagesBitmapMaskColor", &TTBImageList::ImagesBitmapMaskColor,
              &TTBImageList::SetImagesBitmapMaskColor, clFuchsia);
    return info;
}

TTBCustomImageList::TTBCustomImageList(TComponent* owner)
    : TImageList(owner),
      FCheckedImagesLink(New<TChangeLink>()),
      FDisabledImagesLink(New<TChangeLink>()),
      FHotImagesLink(New<TChangeLink>()),
      FImagesBitmap(New<TBitmap>()) {
    // Each companion's link sends its list's changes to CompanionChanged, so a change in a
    // companion also reaches the users of this list.
    for (TChangeLink* link : {FCheckedImagesLink.get(), FDisabledImagesLink.get(), FHotImagesLink.get()})
        link->OnChange = TNotifyEvent(this, &TTBCustomImageList::CompanionChanged);
    FImagesBitmap->OnChange = TNotifyEvent(this, &TTBCustomImageList::ImagesBitmapChanged);
}

// The links leave their lists as they are freed.
TTBCustomImageList::~TTBCustomImageList() = default;

void TTBCustomImageList::DrawState(TCanvas* canvas, int x, int y, int index, bool enabled, bool selected,
                                   bool checked) {
    if (!enabled && FDisabledImages)
        FDisabledImages->Draw(canvas, x, y, index, true);
    else if (checked && FCheckedImages)
        FCheckedImages->Draw(canvas, x, y, index, enabled);
    else if (selected && FHotImages)
        FHotImages->Draw(canvas, x, y, index, enabled);
    else
        Draw(canvas, x, y, index, enabled);
}

void TTBCustomImageList::SetCompanion(TCustomImageList*& field, TChangeLink& link, TCustomImageList* value) {
    if (value == this) value = nullptr;  // a list cannot stand in for itself
    if (value == field) return;
    // The link leaves the old list first, so that list no longer calls back once it has been
    // replaced.
    if (field) field->UnRegisterChanges(&link);
    field = value;
    if (value) {
        value->RegisterChanges(&link);
        // FreeNotification makes a freed companion reach Notification, which sets this field back
        // to nullptr.
        value->FreeNotification(this);
    }
    const TComponentState state = ComponentState();
    // No change is announced while the component is loading or being destroyed; otherwise each
    // real replacement gives exactly one Change.
    if (!state.Contains(csLoading) && !state.Contains(csDestroying)) Change();
}

void TTBCustomImageList::CompanionChanged(TObject*) { Change(); }

void TTBCustomImageList::Notification(TComponent* component, TOperation operation) {
    TImageList::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FCheckedImages) SetCheckedImages(nullptr);
    if (component == FDisabledImages) SetDisabledImages(nullptr);
    if (component == FHotImages) SetHotImages(nullptr);
}

void TTBCustomImageList::SetImagesBitmapMaskColor(TColor value) {
    if (value == FImagesBitmapMaskColor) return;
    FImagesBitmapMaskColor = value;
    ImagesBitmapChanged(this);
}

void TTBCustomImageList::ImagesBitmapChanged(TObject*) {
    // An empty strip leaves the current images in place, so emptying ImagesBitmap does not empty
    // the list.
    if (FImagesBitmap->Empty()) return;
    BeginUpdate();  // one change for the refill
    // EndUpdate also runs when Clear or AddMasked throws, so the update count stays balanced
    // before the error is rethrown.
    try {
        Clear();
        AddMasked(FImagesBitmap.get(), FImagesBitmapMaskColor);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TTBCustomImageList::DefineProperties(TFiler& filer) {
    // The images come from ImagesBitmap then: the image list's own data is not written.
    if (filer.Writing() && !FImagesBitmap->Empty()) {
        // Calling TComponent's version skips the image list's own data definition; reading still
        // goes through TImageList, so streams that hold image data still load.
        TComponent::DefineProperties(filer);
        return;
    }
    TImageList::DefineProperties(filer);
}
