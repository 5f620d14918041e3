/*
 * Keeps a bitmap and a prepared copy of it, which Draw tiles over a rectangle. With Transparent
 * set, the bitmap's transparent colour is filled with BkColor. A change to the bitmap drops the
 * prepared copy and calls each registered handler. So does a colour or transparency change that
 * alters the output. The copy is rebuilt lazily on the next Draw.
 */
#include "toolbar/TBDockBackground.h"

#include <algorithm>

#include "rtl/ClassDef.h"

MQ_DEFINE_CLASS(TTBBasicBackground)

const TMetaClass& TTBBackground::StaticClass() {
    static const TMetaClass info = TClassDef<TTBBackground>("TTBBackground")
        .Nested("Bitmap", &TTBBackground::Bitmap)
        .Prop("BkColor", &TTBBackground::BkColor, &TTBBackground::SetBkColor, clBtnFace)
        .Prop("Transparent", &TTBBackground::Transparent, &TTBBackground::SetTransparent, false);
    return info;
}

TTBBackground::TTBBackground(TComponent* owner) : TTBBasicBackground(owner), FBitmap(New<TBitmap>()) {
    // Changes the bitmap reports through OnChange reach BitmapChanged, which discards the prepared
    // copy.
    FBitmap->OnChange = TNotifyEvent(this, &TTBBackground::BitmapChanged);
}

TTBBackground::~TTBBackground() = default;

void TTBBackground::SetBitmap(const TBitmap* value) { FBitmap->Assign(value); }

void TTBBackground::SetBkColor(TColor value) {
    // BkColor only shows through transparent pixels, so while Transparent is off the prepared copy
    // stays valid and no handler is called.
    if (value == FBkColor) return;
    FBkColor = value;
    if (FTransparent) Changed();
}

void TTBBackground::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Changed();
}

bool TTBBackground::UsingBackground() { return FBitmap->Width() != 0 && FBitmap->Height() != 0; }

void TTBBackground::RegisterChanges(const TNotifyEvent& proc) {
    // A duplicate is ignored, so a dock that registers twice is still called once per change.
    if (std::find(FChangeHandlers.begin(), FChangeHandlers.end(), proc) == FChangeHandlers.end())
        FChangeHandlers.push_back(proc);
}

void TTBBackground::UnregisterChanges(const TNotifyEvent& proc) {
    const auto it = std::find(FChangeHandlers.begin(), FChangeHandlers.end(), proc);
    if (it != FChangeHandlers.end()) FChangeHandlers.erase(it);
}

void TTBBackground::SysColorChanged() {
    // Only a system colour can render differently after a system colour change, and only when it
    // shows through transparency.
    if (FTransparent && IsSystemColor(FBkColor)) Changed();
}

void TTBBackground::BitmapChanged(TObject*) {
    FPrepared.reset();
    // A copy: a handler may unregister itself (its dock going away) while it is told.
    const std::vector<TNotifyEvent> handlers = FChangeHandlers;
    for (const TNotifyEvent& handler : handlers) handler(this);
}

void TTBBackground::Prepare() {
    const int width = FBitmap->Width();
    const int height = FBitmap->Height();
    // Rebuilt at the source bitmap's size. With Transparent set, BkColor is painted first and
    // TransparentBlt copies only pixels that differ from the bitmap's transparent colour.
    FPrepared.reset(New<TBitmap>());
    FPrepared->SetSize(width, height);
    HDC dest = FPrepared->Canvas()->Handle();
    HDC source = FBitmap->Canvas()->Handle();
    if (FTransparent) {
        FPrepared->Canvas()->Brush()->SetColor(FBkColor);
        FPrepared->Canvas()->FillRect(TRect{0, 0, width, height});
        TransparentBlt(dest, 0, 0, width, height, source, 0, 0, width, height,
                       ColorToRGB(FBitmap->TransparentColor()));
    } else {
        BitBlt(dest, 0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    FBitmap->ReleaseCanvasHandle();
    FPrepared->ReleaseCanvasHandle();
}

void TTBBackground::Draw(HDC dc, const TRect& drawRect) {
    if (!UsingBackground()) return;  // an empty bitmap would tile in steps of 0 for ever
    if (!FPrepared) Prepare();
    const int saved = SaveDC(dc);
    const int width = FPrepared->Width();
    const int height = FPrepared->Height();
    if (width == 8 && height == 8) {
        // An 8 x 8 bitmap fills faster as a pattern brush. Its origin is where drawRect's corner lands on
        // the device, so that it lines up with what the tiles would show whatever origin the caller set.
        POINT origin{drawRect.Left, drawRect.Top};
        LPtoDP(dc, &origin, 1);
        HBRUSH brush = CreatePatternBrush(FPrepared->Handle());
        SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
        const RECT r = ToRECT(drawRect);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    } else {
        HDC source = FPrepared->Canvas()->Handle();
        // Tiles step by the bitmap's size from drawRect's top-left corner. For example, a 32-wide
        // bitmap over a 100-wide rectangle is blitted at x = 0, 32, 64 and 96, and the last tile
        // runs past Right.
        for (int x = drawRect.Left; x < drawRect.Right; x += width)
            for (int y = drawRect.Top; y < drawRect.Bottom; y += height)
                BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
        FPrepared->ReleaseCanvasHandle();
    }
    RestoreDC(dc, saved);
}
