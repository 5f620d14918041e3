#include "forms/ImgList.h"

#include "rtl/SysUtils.h"

const TMetaClass& TImageList::StaticClass() {
    static const TMetaClass info = TClassDef<TImageList>("TImageList")
        .Prop("Bitmap", &TImageList::BitmapData, &TImageList::SetBitmapData, std::vector<std::uint8_t>{})
        .Prop("Height", &TImageList::Height, &TImageList::SetHeight, 16)
        .Prop("Width", &TImageList::Width, &TImageList::SetWidth, 16);
    return info;
}

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() {
    if (FHandle) ImageList_Destroy(FHandle);
}

HIMAGELIST TImageList::Handle() {
    if (!FHandle) {
        FHandle = ImageList_Create(FWidth, FHeight, ILC_COLOR32 | ILC_MASK, 4, 4);
        if (!FHandle) throw EOutOfResources("Cannot create the image list");
    }
    return FHandle;
}

int TImageList::Count() const { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

void TImageList::Recreate() {
    if (FHandle) ImageList_Destroy(FHandle);
    FHandle = nullptr;
    if (!FBitmapData.empty()) SetBitmapData(std::vector<std::uint8_t>(FBitmapData));
    Changed();
}

void TImageList::SetWidth(int v) {
    if (v == FWidth || v <= 0) return;
    FWidth = v;
    Recreate();
}

void TImageList::SetHeight(int v) {
    if (v == FHeight || v <= 0) return;
    FHeight = v;
    Recreate();
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor) {
    image->ReleaseCanvasHandle();
    const int index = ImageList_AddMasked(Handle(), image->Handle(), ColorToRGB(maskColor));
    if (index < 0) throw EInvalidOperation("Invalid image size");
    Changed();
    return index;
}

void TImageList::Clear() {
    if (FHandle) ImageList_RemoveAll(FHandle);
    Changed();
}

void TImageList::SetBitmapData(const std::vector<std::uint8_t>& data) {
    if (FHandle) ImageList_RemoveAll(FHandle);
    FBitmapData = data;
    if (!data.empty()) {
        TOwned<TBitmap> strip = MakeOwned<TBitmap>();
        strip->LoadFromBytes(data);
        AddMasked(strip.get(), strip->TransparentColor());
    }
    Changed();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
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
            const int grey = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
            const auto light = static_cast<std::uint32_t>(128 + grey / 2);
            line[col] = light | (light << 8) | (light << 16);
        }
    }
    TransparentBlt(canvas->Handle(), x, y, FWidth, FHeight, work->Canvas()->Handle(), 0, 0, FWidth, FHeight, kKey);
}
