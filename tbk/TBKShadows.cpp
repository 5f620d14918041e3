/*
 * Builds and shows the drop-shadow strips of themed popups. TShadows asks the geometry code for
 * strips around its two rects, creates one horizontal or vertical TShadow window per strip,
 * renders each, then sets save-bits on all. Each TShadow is a hidden window parented to the
 * application window that picks its drawing style at construction: layered strips get their pixels
 * once in Render, blended strips paint them on each background erase, and plain strips keep the
 * button-shadow colour. Every strip lets mouse hits pass through.
 */
#include "tbk/TBKShadows.h"

#include "forms/Forms.h"
#include "tbk/TBKThemes.h"
#include "tbk/TBKUtils.h"
#include "toolbar/Tbcommon.h"

namespace {

// Source-over blending that applies the constant opacity on top of the buffer's per-pixel alpha.
BLENDFUNCTION Blend(std::uint8_t opacity) { return BLENDFUNCTION{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA}; }

// A 32-bit bitmap holding `pixels` row by row.
TOwned<TBitmap> BufferOf(const std::vector<std::uint32_t>& pixels, int width, int height) {
    TOwned<TBitmap> buffer(New<TBitmap>());
    buffer->SetSize(width, height);
    // Pending GDI drawing is flushed before the bitmap's pixels are written through ScanLine.
    GdiFlush();
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width, buffer->ScanLine(y));
    return buffer;
}

}  // namespace

const TMetaClass& TShadow::StaticClass() {
    static const TMetaClass info = TClassDef<TShadow>("TShadow");
    return info;
}
MQ_DEFINE_CLASS(THorzShadow)
MQ_DEFINE_CLASS(TVertShadow)
MQ_DEFINE_CLASS(TShadows)

TShadow::TShadow(const TRect& bounds, std::uint8_t opacity, bool lowColor, unsigned edges)
    : TCustomControl(nullptr), FOpacity(opacity), FEdges(edges) {
    SetVisible(false);
    // Starts hidden and parented to the application window, so the strip is a top-level window
    // apart from the popup.
    if (Application) SetParentWindow(Application->Handle());
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetColor(clBtnShadow);
    // Layered only where the system can put a layered window on screen; else blended, else solid.
    if (lowColor)
        FStyle = 0;
    else if (IsWindowsXPOrLater() && Tbkutils::UpdateLayeredWindow)
        FStyle = 1;
    else
        FStyle = Tbkutils::AlphaBlend ? 2 : 0;
}

void TShadow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The child style is replaced by WS_POPUP, and the tool-window extended style keeps the strip
    // off the taskbar.
    params.Style = (params.Style & ~static_cast<DWORD>(WS_CHILD | 0x00030000)) | WS_POPUP;
    params.ExStyle = WS_EX_TOOLWINDOW;
    if (FSaveBits) params.ClassStyle |= CS_SAVEBITS;
}

void TShadow::Show(HWND insertAfter) {
    // No size, no move, no activation, show, no owner z-order, no changing notice.
    SetWindowPos(Handle(), insertAfter, 0, 0, 0, 0, 0x653);
}

void TShadow::Render() {
    // Only the layered style renders here, and a strip with no area is skipped.
    if (FStyle != 1 || !HasArea()) return;
    HWND wnd = Handle();
    // WS_EX_LAYERED is added just before UpdateLayeredWindow gives the window its content.
    SetWindowLongW(wnd, GWL_EXSTYLE, GetWindowLongW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    TOwned<TBitmap> buffer = BufferOf(FillBuffer(Width(), Height()), Width(), Height());
    HDC screen = GetDC(nullptr);
    POINT position{Left(), Top()};
    SIZE size{Width(), Height()};
    POINT origin{0, 0};
    BLENDFUNCTION blend = Blend(FOpacity);
    // The buffer is placed at the strip's own screen position and size, blended with the strip's
    // opacity.
    Tbkutils::UpdateLayeredWindow(wnd, screen, &position, &size, buffer->Canvas()->Handle(), &origin, 0, &blend,
                                  ULW_ALPHA);
    ReleaseDC(nullptr, screen);
}

void TShadow::PaintAlphaBuffer(HDC dc) {
    if (!HasArea()) return;
    TOwned<TBitmap> buffer = BufferOf(FillBuffer(Width(), Height()), Width(), Height());
    Tbkutils::AlphaBlend(dc, 0, 0, Width(), Height(), buffer->Canvas()->Handle(), 0, 0, Width(), Height(),
                         Blend(FOpacity));
}

void TShadow::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCHITTEST:
            // Transparent to hit tests, so clicks reach the window underneath.
            message.Result = HTTRANSPARENT;
            return;
        case WM_ERASEBKGND:
            // Only the blended style paints on erase; every other style falls through to the base
            // handling.
            if (FStyle == 2 && Tbkutils::AlphaBlend) {
                ProcessPaintMessages();
                PaintAlphaBuffer(reinterpret_cast<HDC>(message.WParam));
                message.Result = 1;
                return;
            }
            break;
        default:
            break;
    }
    TCustomControl::Dispatch(message);
}

std::vector<std::uint32_t> THorzShadow::FillBuffer(int width, int height) {
    // The pixels come from the shared geometry code, shaped by this strip's edge flags.
    return tbkcore::HorzShadowPixels(width, height, Edges());
}

std::vector<std::uint32_t> TVertShadow::FillBuffer(int width, int height) {
    return tbkcore::VertShadowPixels(width, height, Edges());
}

TShadows::TShadows(const TRect& rect1, const TRect& rect2, int size, std::uint8_t opacity, bool lowColor)
    : FRect1(rect1), FRect2(rect2), FSize(size), FOpacity(opacity), FLowColor(lowColor) {}

void TShadows::AfterConstruction() {
    TObject::AfterConstruction();
    const bool canBlend = Tbkutils::UpdateLayeredWindow || Tbkutils::AlphaBlend;
    // The strip size depends on the low-colour flag and on whether either blending function is
    // available.
    const int size = tbkcore::EffectiveShadowSize(FSize, FLowColor, canBlend);
    for (const tbkcore::ShadowStrip& strip : tbkcore::ShadowStrips(FRect1, FRect2, size)) {
        TShadow* shadow = strip.Vertical
                              ? static_cast<TShadow*>(New<TVertShadow>(strip.Bounds, FOpacity, FLowColor, strip.Edges))
                              : static_cast<TShadow*>(New<THorzShadow>(strip.Bounds, FOpacity, FLowColor, strip.Edges));
        FShadows.push_back(shadow);
    }
    // All strips are created first and then each is rendered once; after that only blended strips
    // repaint, on erase.
    for (TShadow* shadow : FShadows) shadow->Render();
    SetSaveBits(true);
}

void TShadows::BeforeDestruction() {
    // Strips are freed in the reverse of their creation order, and the list is emptied so no freed
    // pointer stays in it.
    for (auto it = FShadows.rbegin(); it != FShadows.rend(); ++it) (*it)->Free();
    FShadows.clear();
    TObject::BeforeDestruction();
}

void TShadows::SetSaveBits(bool saveBits) {
    FSaveBits = saveBits;
    for (TShadow* shadow : FShadows) shadow->SetSaveBits(saveBits);
}

void TShadows::Show(HWND insertAfter) {
    for (TShadow* shadow : FShadows) shadow->Show(insertAfter);
}
