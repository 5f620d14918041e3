// Shapes and brush copies on a canvas, bitmaps of other kinds than a DIB section (monochrome, device
// compatible), fonts adopting a handle, and the cached two-colour pattern bitmaps.

#include <map>
#include <utility>

#include "forms/Graphics.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

// ---- TCanvas shapes ----

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    Require(tsPen | tsBrush);
    ::Polygon(FDC, reinterpret_cast<const POINT*>(points.data()), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    Require(tsPen);
    ::Polyline(FDC, reinterpret_cast<const POINT*>(points.data()), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    Require(tsPen | tsBrush);
    ::RoundRect(FDC, x1, y1, x2, y2, ellipseWidth, ellipseHeight);
    Changed();
}

namespace {

// A memory DC holding one bitmap for the length of a scope.
class TMemoryDC {
public:
    explicit TMemoryDC(HGDIOBJ bitmap) : FDC(CreateCompatibleDC(nullptr)), FOld(SelectObject(FDC, bitmap)) {}
    ~TMemoryDC() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HDC FDC;
    HGDIOBJ FOld;
};

}  // namespace

void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& source, TColor color) {
    if (!bitmap || bitmap->Empty()) return;
    const int w = source.Width(), h = source.Height();
    if (w <= 0 || h <= 0) return;
    HDC target = Handle();
    HDC screen = GetDC(nullptr);
    TGdiObject mask(CreateBitmap(w, h, 1, 1, nullptr));
    TGdiObject work(CreateCompatibleBitmap(screen, w, h));
    TGdiObject brushed(CreateCompatibleBitmap(screen, w, h));
    ReleaseDC(nullptr, screen);
    HDC src = bitmap->Canvas()->Handle();
    {
        TMemoryDC maskDC(mask.Get()), workDC(work.Get()), brushDC(brushed.Get());
        // The mask: 1 where the source has `color`.
        const COLORREF oldBk = SetBkColor(src, ColorToRGB(color));
        BitBlt(maskDC.Get(), 0, 0, w, h, src, source.Left, source.Top, SRCCOPY);
        SetBkColor(src, oldBk);
        // Mask bits drawn in colour: set bits white, clear bits black.
        SetTextColor(workDC.Get(), RGB(0, 0, 0));
        SetBkColor(workDC.Get(), RGB(255, 255, 255));
        SetTextColor(brushDC.Get(), RGB(0, 0, 0));
        SetBkColor(brushDC.Get(), RGB(255, 255, 255));
        BitBlt(workDC.Get(), 0, 0, w, h, src, source.Left, source.Top, SRCCOPY);
        BitBlt(workDC.Get(), 0, 0, w, h, maskDC.Get(), 0, 0, 0x00220326);  // DSna: the source, not where masked
        Require(tsBrush);
        HGDIOBJ oldBrush = SelectObject(brushDC.Get(), Brush()->Handle());
        PatBlt(brushDC.Get(), 0, 0, w, h, PATCOPY);
        SelectObject(brushDC.Get(), oldBrush);
        BitBlt(brushDC.Get(), 0, 0, w, h, maskDC.Get(), 0, 0, SRCAND);     // the brush only where masked
        BitBlt(workDC.Get(), 0, 0, w, h, brushDC.Get(), 0, 0, SRCPAINT);
        StretchBlt(target, dest.Left, dest.Top, dest.Width(), dest.Height(), workDC.Get(), 0, 0, w, h, SRCCOPY);
    }
    Changed();
}

// ---- TBitmap kinds ----

void TBitmap::AllocateDevice(int width, int height) {
    HBITMAP bitmap = nullptr;
    if (FMonochrome) {
        bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    } else {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
    }
    if (!bitmap) throw EOutOfResources("Out of system resources");
    FBitmap.Reset(bitmap);
    TMemoryDC dc(bitmap);
    PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);  // white, as a new bitmap is
}

void TBitmap::CopyPixels(HBITMAP from) {
    if (!FBitmap || !from) return;
    ReleaseCanvasHandle();
    if (!FMonochrome) {
        TMemoryDC source(from), target(FBitmap.Get());
        BitBlt(target.Get(), 0, 0, FWidth, FHeight, source.Get(), 0, 0, SRCCOPY);
        return;
    }
    // Into a monochrome bitmap white stays white and every other colour turns black. Done by hand: the
    // system's conversion also compares the unused fourth byte, which white pixels may have set.
    struct {
        BITMAPINFOHEADER Header;
        RGBQUAD Colors[2];
    } info{};
    info.Header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), FWidth, -FHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(FWidth) * FHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, from, 0, static_cast<UINT>(FHeight), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    const size_t stride = ((static_cast<size_t>(FWidth) + 31) / 32) * 4;
    std::vector<std::uint8_t> bits(stride * FHeight, 0);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            if ((pixels[static_cast<size_t>(y) * FWidth + x] & 0xFFFFFF) == 0xFFFFFF)
                bits[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    info.Header.biBitCount = 1;
    info.Colors[0] = RGBQUAD{0, 0, 0, 0};
    info.Colors[1] = RGBQUAD{255, 255, 255, 0};
    SetDIBits(screen, static_cast<HBITMAP>(FBitmap.Get()), 0, static_cast<UINT>(FHeight), bits.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
}

void TBitmap::ChangeKind(bool monochrome, TBitmapHandleType type) {
    if (monochrome == FMonochrome && type == FHandleType) return;
    ReleaseCanvasHandle();
    TGdiObject old(FBitmap.Release());
    FMonochrome = monochrome;
    FHandleType = type;
    const std::vector<std::uint8_t> data = FData;
    Allocate(FWidth, FHeight);
    FData = data;
    CopyPixels(static_cast<HBITMAP>(old.Get()));
    Changed();
}

void TBitmap::SetMonochrome(bool value) { ChangeKind(value, FHandleType); }

void TBitmap::SetHandleType(TBitmapHandleType type) { ChangeKind(FMonochrome, type); }

void TBitmap::SetHandle(HBITMAP bitmap) {
    ReleaseCanvasHandle();
    FData.clear();
    FBits = nullptr;
    FBitmap.Reset(bitmap);
    FWidth = FHeight = 0;
    if (bitmap) {
        DIBSECTION section{};
        const int size = GetObjectW(bitmap, sizeof(section), &section);
        FWidth = section.dsBm.bmWidth;
        FHeight = section.dsBm.bmHeight;
        FMonochrome = section.dsBm.bmBitsPixel == 1 && section.dsBm.bmPlanes == 1;
        const bool isDib = size == static_cast<int>(sizeof(DIBSECTION));
        FHandleType = isDib ? bmDIB : bmDDB;
        // Pixel access needs the layer's own layout (32-bit, top-down); other DIBs are drawn only.
        if (isDib && section.dsBm.bmBitsPixel == 32 && section.dsBmih.biHeight < 0)
            FBits = static_cast<std::uint32_t*>(section.dsBm.bmBits);
    }
    Changed();
}

// ---- TFont ----

void TFont::SetHandle(HFONT font) {
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) throw EInvalidGraphic("Invalid font handle");
    FName = WideToUtf8(lf.lfFaceName);
    FHeight = lf.lfHeight;
    FStyle = TFontStyles{};
    if (lf.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
    if (lf.lfItalic) FStyle.Include(fsItalic);
    if (lf.lfUnderline) FStyle.Include(fsUnderline);
    if (lf.lfStrikeOut) FStyle.Include(fsStrikeOut);
    FCharset = static_cast<TFontCharset>(lf.lfCharSet);
    const int pitch = lf.lfPitchAndFamily & 3;
    FPitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    FAdopted = lf;
    Changed();  // drops the old handle and tells the owner
    FHandle.Reset(font);
}

// ---- pattern bitmaps ----

namespace {

std::map<std::pair<TColor, TColor>, TOwned<TBitmap>>& PatternBitmaps() {
    static std::map<std::pair<TColor, TColor>, TOwned<TBitmap>> cache;
    return cache;
}

}  // namespace

TBitmap* AllocPatternBitmap(TColor background, TColor foreground) {
    auto& cache = PatternBitmaps();
    // Kept by the colours they resolve to now: a system colour that changed finds no pattern of its old
    // value, whichever window hears of the change first.
    const std::uint32_t bk = ColorToRGB(background), fg = ColorToRGB(foreground);
    const auto key = std::make_pair(static_cast<TColor>(bk), static_cast<TColor>(fg));
    if (const auto it = cache.find(key); it != cache.end()) return it->second.get();
    TOwned<TBitmap> bitmap = MakeOwned<TBitmap>();
    bitmap->SetSize(8, 8);
    auto asPixel = [](COLORREF c) { return static_cast<std::uint32_t>(GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16)); };
    for (int y = 0; y < 8; ++y) {
        std::uint32_t* line = bitmap->ScanLine(y);
        for (int x = 0; x < 8; ++x) line[x] = asPixel((x + y) % 2 == 0 ? fg : bk);
    }
    TBitmap* result = bitmap.get();
    cache.emplace(key, std::move(bitmap));
    return result;
}

void FreePatternBitmaps() { PatternBitmaps().clear(); }
