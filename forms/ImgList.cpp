/*
 * Wraps a system image list that is made on first use at Width × Height and filled either from a
 * form file's bitmap strip or through AddMasked. Each change calls every registered TChangeLink
 * and then OnChange, unless an update batch holds it back until EndUpdate. A link and its list
 * point at each other, and registering, unregistering and destroying either side keep both
 * pointers consistent.
 */
#include "forms/ImgList.h"

#include <algorithm>

#include "rtl/Filer.h"
#include "rtl/SysUtils.h"

// ======================================================================================== TChangeLink

MQ_DEFINE_CLASS(TChangeLink)

TChangeLink::~TChangeLink() {
    // A link destroyed before its list takes itself out of the list's vector, so the list never
    // calls a freed link.
    if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
    if (OnChange) OnChange(FSender);
}

// ======================================================================================== TCustomImageList

const TMetaClass& TCustomImageList::StaticClass() {
    static const TMetaClass info = TClassDef<TCustomImageList>("TCustomImageList");
    return info;
}

const TMetaClass& TImageList::StaticClass() {
    static const TMetaClass info = TClassDef<TImageList>("TImageList")
        .Prop("Height", &TImageList::Height, &TImageList::SetHeight, 16)
        .Prop("Width", &TImageList::Width, &TImageList::SetWidth, 16);
    return info;
}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

void TCustomImageList::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    filer.DefineProperty<std::vector<std::uint8_t>>(
        "Bitmap", [this](const std::vector<std::uint8_t>& data) { SetBitmapData(data); },
        [this] { return FBitmapData; }, !FBitmapData.empty());
}

TCustomImageList::~TCustomImageList() {
    // Clearing each link's sender stops the link's own destructor from calling back into this
    // destroyed list.
    for (TChangeLink* link : FLinks) link->SetSender(nullptr);
    if (FHandle) ImageList_Destroy(FHandle);
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
    if (!link) return;
    // A link serves one list at a time, so moving it detaches it from the old list first;
    // registering it twice with this list still leaves one entry.
    if (link->Sender() && link->Sender() != this) link->Sender()->UnRegisterChanges(link);
    link->SetSender(this);
    if (std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end()) FLinks.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
    if (!link) return;
    const auto it = std::find(FLinks.begin(), FLinks.end(), link);
    if (it == FLinks.end()) return;
    FLinks.erase(it);
    link->SetSender(nullptr);
}

void TCustomImageList::Change() {
    FChanged = true;
    // While an update is open the change is only recorded, and EndUpdate replays it once when the
    // count returns to zero.
    if (FUpdateCount > 0) return;
    FChanged = false;
    // A link may unregister itself (or another) while it is told: tell each link still registered once.
    const std::vector<TChangeLink*> links = FLinks;
    for (TChangeLink* link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) link->Change();
    if (OnChange) OnChange(this);
}

void TCustomImageList::EndUpdate() {
    // An EndUpdate with no open update does nothing, and several changes inside one batch end in a
    // single Change.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) Change();
}


HIMAGELIST TCustomImageList::Handle() {
    if (!FHandle) {
        // The list is made 32-bit with a mask, starting with room for 4 images and growing by 4.
        FHandle = ImageList_Create(FWidth, FHeight, ILC_COLOR32 | ILC_MASK, 4, 4);
        if (!FHandle) throw EOutOfResources("Cannot create the image list");
    }
    return FHandle;
}

// Without a handle the count is 0, and asking for it does not create the list.
int TCustomImageList::Count() const { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

void TCustomImageList::Recreate() {
    if (FHandle) ImageList_Destroy(FHandle);
    FHandle = nullptr;
    // A new size drops every image; only the form-file strip is cut again at the new size. A copy
    // is passed because SetBitmapData assigns FBitmapData from its argument.
    if (!FBitmapData.empty()) SetBitmapData(std::vector<std::uint8_t>(FBitmapData));
    else Change();
}

void TCustomImageList::SetWidth(int v) {
    if (v == FWidth || v <= 0) return;
    FWidth = v;
    Recreate();
}

void TCustomImageList::SetHeight(int v) {
    if (v == FHeight || v <= 0) return;
    FHeight = v;
    Recreate();
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
    // Releasing the canvas DC frees the bitmap so the image list can select it. The bitmap is cut
    // into Width-wide images, with maskColor see-through.
    image->ReleaseCanvasHandle();
    const int index = ImageList_AddMasked(Handle(), image->Handle(), ColorToRGB(maskColor));
    if (index < 0) throw EInvalidOperation("Invalid image size");
    Change();
    return index;
}

void TCustomImageList::Clear() {
    if (FHandle) ImageList_RemoveAll(FHandle);
    Change();
}

void TCustomImageList::SetBitmapData(const std::vector<std::uint8_t>& data) {
    if (FHandle) ImageList_RemoveAll(FHandle);
    FBitmapData = data;
    if (!data.empty()) {
        TOwned<TBitmap> strip = MakeOwned<TBitmap>();
        strip->LoadFromBytes(data);
        // Added here rather than through AddMasked: the refill is one change, told below.
        strip->ReleaseCanvasHandle();
        // The strip's bottom-left pixel is the see-through colour; for example, a 48×16 strip in a
        // list 16 wide gives three images.
        if (ImageList_AddMasked(Handle(), strip->Handle(), ColorToRGB(strip->TransparentColor())) < 0)
            throw EInvalidOperation("Invalid image size");
    }
    Change();
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
    // An index out of range draws nothing, and so does a list with no handle, since Count is then
    // 0.
    if (index < 0 || index >= Count()) return;
    if (enabled) {
        ImageList_Draw(Handle(), index, canvas->Handle(), x, y, ILD_TRANSPARENT);
        return;
    }
    // Disabled: the image's pixels turned to light grey shades, drawn over the background through a key colour.
    constexpr COLORREF kKey = RGB(255, 0, 255);
    TOwned<TBitmap> work = MakeOwned<TBitmap>();
    work->SetSize(FWidth, FHeight);
    work->Canvas()->Brush()->SetColor(clFuchsia);
    work->Canvas()->FillRect(Rect(0, 0, FWidth, FHeight));
    ImageList_Draw(Handle(), index, work->Canvas()->Handle(), 0, 0, ILD_TRANSPARENT);
    for (int row = 0; row < FHeight; ++row) {
        std::uint32_t* line = work->ScanLine(row);
        for (int col = 0; col < FWidth; ++col) {
            const std::uint32_t p = line[col] & 0xFFFFFF;
            if (p == 0xFF00FF) continue;
            // This is a weighted grey, lifted into the range 128..255: black gives 128 and white
            // gives 128 + 127 = 255.
            const int grey = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
            const auto light = static_cast<std::uint32_t>(128 + grey / 2);
            line[col] = light | (light << 8) | (light << 16);
        }
    }
    // TransparentBlt leaves out the pixels that still hold the key colour, so the canvas
    // background shows through them.
    TransparentBlt(canvas->Handle(), x, y, FWidth, FHeight, work->Canvas()->Handle(), 0, 0, FWidth, FHeight, kKey);
}
