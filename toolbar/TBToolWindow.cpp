/*
 * Makes a dockable window whose size is led by its client area. SizeChanging remembers a client
 * size from each new outer size, CalcSize hands it back (stretched or cut on a dock) for
 * arrangement, and the position data saves and restores it. Whenever a value crosses between
 * client and outer terms, the frame (outer size minus client size) is added or taken off, but only
 * while the window has a parent.
 */
#include "toolbar/TBToolWindow.h"

#include "forms/Graphics.h"
#include "rtl/ClassDef.h"
#include "toolbar/Tbcommon.h"
#include "toolbar/model/TBStoredPositions.h"

const TMetaClass& TTBToolWindow::StaticClass() {
    static const TMetaClass info = TClassDef<TTBToolWindow>("TTBToolWindow")
        .Prop("ClientAreaHeight", &Self::ClientAreaHeight, &Self::SetClientAreaHeight)
        .Prop("ClientAreaWidth", &Self::ClientAreaWidth, &Self::SetClientAreaWidth)
        .Prop("MaxClientHeight", &Self::MaxClientHeight, &Self::SetMaxClientHeight, 0)
        .Prop("MaxClientWidth", &Self::MaxClientWidth, &Self::SetMaxClientWidth, 0)
        .Prop("MinClientHeight", &Self::MinClientHeight, &Self::SetMinClientHeight, 32)
        .Prop("MinClientWidth", &Self::MinClientWidth, &Self::SetMinClientWidth, 32);
    return info;
}

TTBToolWindow::TTBToolWindow(TComponent* owner) : TTBCustomDockableWindow(owner) {
    // The window starts at 32 by 32, the default minimum client size.
    SetBounds(Left(), Top(), 32, 32);
}

int TTBToolWindow::ClientAreaWidth() const { return Parent() ? ClientWidth() : Width(); }
int TTBToolWindow::ClientAreaHeight() const { return Parent() ? ClientHeight() : Height(); }

void TTBToolWindow::SetClientAreaSize(int width, int height) {
    // Without a parent there is no frame to add. With one, a window 100 wide with a client area 94
    // wide, asked for 200, gets an outer width of 206.
    if (!Parent())
        SetBounds(Left(), Top(), width, height);
    else
        SetBounds(Left(), Top(), Width() + width - ClientWidth(), Height() + height - ClientHeight());
}

TPoint TTBToolWindow::CalcSize(const TTBDock* dock) const {
    TPoint size{FBarWidth, FBarHeight};
    if (!dock) return size;
    // On a left or right dock the length runs vertically, so only Y is changed.
    const bool leftRight = dock->Position() == dpLeft || dock->Position() == dpRight;
    if (FullSize()) {
        if (leftRight)
            size.Y = dock->ClientHeight() + (ClientHeight() - Height());
        else
            size.X = dock->ClientWidth() + (ClientWidth() - Width());
    } else if (Stretch()) {
        // Stretch cuts the length to the minimum client size. The other direction keeps the
        // remembered size.
        if (leftRight)
            size.Y = FMinClientHeight;
        else
            size.X = FMinClientWidth;
    }
    return size;
}

// Arrangement uses nothing but the new dock.
TPoint TTBToolWindow::DoArrange(bool, TTBDockType, bool, TTBDock* newDock) { return CalcSize(newDock); }

TPoint TTBToolWindow::GetBaseSize() { return CalcSize(CurrentDock()); }

void TTBToolWindow::SizeChanging(int newWidth, int newHeight) {
    // newWidth is an outer size. With a parent, the frame is taken off: 206 wide with a 6-pixel
    // frame is remembered as 200.
    FBarWidth = newWidth;
    FBarHeight = newHeight;
    if (Parent()) {
        FBarWidth += ClientWidth() - Width();
        FBarHeight += ClientHeight() - Height();
    }
}

void TTBToolWindow::GetMinMaxSize(int& minClientWidth, int& minClientHeight, int& maxClientWidth,
                                  int& maxClientHeight) {
    minClientWidth = FMinClientWidth;
    minClientHeight = FMinClientHeight;
    maxClientWidth = FMaxClientWidth;
    maxClientHeight = FMaxClientHeight;
}

// Only the form designer sees where the client area lies.
void TTBToolWindow::Paint() {
    if (ComponentState().Contains(csDesigning)) DrawDesignClientFrame(Canvas(), ClientRect());
}

void TTBToolWindow::WritePositionData(const TTBWritePositionData& data) {
    TTBCustomDockableWindow::WritePositionData(data);
    // Saved under the window's name as client sizes, not outer sizes.
    data.WriteIntProc(Name(), "ClientWidth", FBarWidth, data.ExtraData);
    data.WriteIntProc(Name(), "ClientHeight", FBarHeight, data.ExtraData);
}

// A window of fixed size keeps the size it was built with, whatever was saved. A stored size is kept within
// the limits a resize by the user keeps, so that a hand-edited one can neither hide the window nor overflow
// once the frame is added.
void TTBToolWindow::ReadPositionData(const TTBReadPositionData& data) {
    TTBCustomDockableWindow::ReadPositionData(data);
    if (!Resizable()) return;
    // With no saved value, the current remembered size is read back as the default.
    const int height = StoredClientSize(data.ReadIntProc(Name(), "ClientHeight", FBarHeight, data.ExtraData),
                                        FMinClientHeight, FMaxClientHeight);
    const int width = StoredClientSize(data.ReadIntProc(Name(), "ClientWidth", FBarWidth, data.ExtraData),
                                       FMinClientWidth, FMaxClientWidth);
    // The limited client sizes are turned into outer bounds here, frame included.
    SetClientAreaSize(width, height);
}

void TBToolWindowInitialize() { RegisterComponentClass(TTBToolWindow::StaticClass()); }
