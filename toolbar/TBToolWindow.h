#pragma once
// TTBToolWindow: a dockable window that holds ordinary controls in a freely sized client area. It remembers
// its client size, keeps it within the minimum and maximum client sizes, and stores it with the other saved
// position data.

#include "toolbar/TBDock.h"

class TTBToolWindow : public TTBCustomDockableWindow {
    MQ_CLASS(TTBToolWindow, TTBCustomDockableWindow)
public:
    explicit TTBToolWindow(TComponent* owner);

    int MinClientWidth() const { return FMinClientWidth; }
    void SetMinClientWidth(int value) { FMinClientWidth = value; }
    int MinClientHeight() const { return FMinClientHeight; }
    void SetMinClientHeight(int value) { FMinClientHeight = value; }
    // 0: no limit.
    int MaxClientWidth() const { return FMaxClientWidth; }
    void SetMaxClientWidth(int value) { FMaxClientWidth = value; }
    int MaxClientHeight() const { return FMaxClientHeight; }
    void SetMaxClientHeight(int value) { FMaxClientHeight = value; }

    // The client size when the window sits on a parent, else its whole size.
    int ClientAreaWidth() const;
    void SetClientAreaWidth(int value) { SetClientAreaSize(value, ClientAreaHeight()); }
    int ClientAreaHeight() const;
    void SetClientAreaHeight(int value) { SetClientAreaSize(ClientAreaWidth(), value); }
    void SetClientAreaSize(int width, int height);

    // The remembered client size the window arranges itself to.
    int BarWidth() const { return FBarWidth; }
    int BarHeight() const { return FBarHeight; }

    void Paint() override;
    void GetMinMaxSize(int& minClientWidth, int& minClientHeight, int& maxClientWidth, int& maxClientHeight) override;
    void SizeChanging(int newWidth, int newHeight) override;
    TPoint GetBaseSize() override;
    TPoint DoArrange(bool canMoveControls, TTBDockType previousDockType, bool newFloating, TTBDock* newDock) override;
    void ReadPositionData(const TTBReadPositionData& data) override;
    void WritePositionData(const TTBWritePositionData& data) override;

private:
    // The client size on `dock` (nil: floating): the remembered size, stretched to the dock's client area
    // with FullSize or cut to the minimum with Stretch.
    TPoint CalcSize(const TTBDock* dock) const;

    int FMinClientWidth = 32;
    int FMinClientHeight = 32;
    int FMaxClientWidth = 0;
    int FMaxClientHeight = 0;
    int FBarWidth = 0;
    int FBarHeight = 0;
};

// Unit start-up: registers the class for the form reader.
void TBToolWindowInitialize();
