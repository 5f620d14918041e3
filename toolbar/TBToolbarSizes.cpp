// TTBCustomToolbar: the exact sizes of a floating toolbar, the edge drag between them, and the floating
// width in the saved positions.

#include "toolbar/TBToolbar.h"

// Sets the floating width first because the arrangement reads it, so a call leaves FFloatingWidth
// changed; the result pairs the arranged size with the line count the arrangement left in
// FLastWrappedLines.
TTBFloatingLayout TTBCustomToolbar::CalculateFloating(int floatingWidth) {
    FFloatingWidth = floatingWidth;
    const TPoint size = DoArrange(false, dtFloating, true, nullptr);
    return {size.X, size.Y, FLastWrappedLines};
}

void TTBCustomToolbar::BuildPotentialSizesList(std::vector<TPoint>& list) {
    TRect margins;
    FView->GetMargins(tbvoFloating, margins);
    // CalculateFloating overwrites FFloatingWidth for each trial width, so the width in use is
    // kept here and put back on both the normal and the exceptional path.
    const int saved = FFloatingWidth;
    try {
        list = BuildPotentialSizes(margins.Left + margins.Right,
                                   [this](int width) { return CalculateFloating(width); });
    } catch (...) {
        FFloatingWidth = saved;
        throw;
    }
    FFloatingWidth = saved;
}

void TTBCustomToolbar::ResizeBegin(TTBSizeHandle sizeHandle) {
    TTBCustomDockableWindow::ResizeBegin(sizeHandle);
    std::vector<TPoint> sizes;
    BuildPotentialSizesList(sizes);
    TTBFloatingWindowParent* parent = FloatingParent();
    TRect start;
    TPoint nonClient;
    // Without a parent window handle, the non-client size and frame width stay zero and the start
    // rectangle keeps its default.
    int frameWidth = 0;
    if (parent && parent->HandleAllocated()) {
        start = parent->BoundsRect();
        RECT client{};
        GetClientRect(parent->Handle(), &client);
        nonClient = {parent->Width() - client.right, parent->Height() - client.bottom};
        POINT origin{0, 0};
        ::ClientToScreen(parent->Handle(), &origin);
        // Screen x of the client origin minus the window's left edge gives the left frame
        // thickness, e.g. 108 - 100 = 8.
        frameWidth = origin.x - start.Left;
    }
    FResize = std::make_unique<TTBToolbarResize>(
        BeginToolbarResize(sizeHandle, sizes, nonClient, start, frameWidth, FFloatingWidth));
}

void TTBCustomToolbar::ResizeTrack(TRect& rect, const TRect& origRect) {
    TTBCustomDockableWindow::ResizeTrack(rect, origRect);
    // FResize exists only between ResizeBegin and ResizeEnd, so tracking outside a drag does
    // nothing; the drag follows the live cursor position.
    if (!FResize) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    TrackToolbarResize(*FResize, TPoint{cursor.x, cursor.y}, rect, origRect);
}

void TTBCustomToolbar::ResizeTrackAccept() {
    TTBCustomDockableWindow::ResizeTrackAccept();
    // The width tracked during the drag becomes the floating width only on accept.
    if (FResize) SetFloatingWidth(FResize->PendingFloatingWidth);
}

// The width the toolbar had when the drag began comes back.
void TTBCustomToolbar::ResizeCancel() {
    TTBCustomDockableWindow::ResizeCancel();
    if (FResize) SetFloatingWidth(FResize->StartFloatingWidth);
}

void TTBCustomToolbar::ResizeEnd() {
    TTBCustomDockableWindow::ResizeEnd();
    FResize.reset();
}

void TTBCustomToolbar::ReadPositionData(const TTBReadPositionData& data) {
    TTBCustomDockableWindow::ReadPositionData(data);
    // FloatRightX is the key WritePositionData stores the floating width under, so the width
    // round-trips; 0 is passed as the default.
    SetFloatingWidth(data.ReadIntProc(Name(), "FloatRightX", 0, data.ExtraData));
}

void TTBCustomToolbar::WritePositionData(const TTBWritePositionData& data) {
    TTBCustomDockableWindow::WritePositionData(data);
    data.WriteIntProc(Name(), "FloatRightX", FFloatingWidth, data.ExtraData);
}
