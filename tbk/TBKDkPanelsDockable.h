#pragma once
// TTBKDockablePanel: a resizable dockable window that hosts ordinary controls. Docked, it draws a themed
// border and caption with a close button, can be resized at its free edge by dragging, and inside a
// TTBKMultiDock shares the dock's length with its neighbours through split edges. It keeps separate docked,
// floating and split sizes and saves them with the window positions.

#include <windows.h>

#include <algorithm>

#include "rtl/ClassDef.h"
#include "rtl/Event.h"
#include "tbk/TBK.h"
#include "tbk/TBKThemes.h"
#include "toolbar/TBDock.h"

class TTBKMultiDock;

MQ_ENUM(TDPCaptionRotation, dpcrAuto, dpcrAlwaysHorz, dpcrAlwaysVert)
MQ_ENUM(TDockKind, dkStandardDock, dkMultiDock)
using TDockKinds = TSet<TDockKind>;
MQ_ENUM(TTBKResizingStage, rsBeginResizing, rsResizing, rsEndResizing)
using TTBKDockedResizing =
    TEvent<void(TObject* Sender, bool Vertical, int& NewSize, TTBKResizingStage Stage, bool& AllowResize)>;

// Hit codes of the split edges (right, left, bottom, top) of a panel in a multi dock.
constexpr int HTDPSPLITLEFT = 86, HTDPSPLITRIGHT = 87, HTDPSPLITTOP = 88, HTDPSPLITBOTTOM = 89;

// Which edge of a panel a split or sizing question is about.
enum class TPanelEdge { Left, Top, Right, Bottom };

class TTBKDockablePanel : public TTBCustomDockableWindow {
    MQ_CLASS(TTBKDockablePanel, TTBCustomDockableWindow)
public:
    explicit TTBKDockablePanel(TComponent* owner);
    void BeforeDestruction() override;

    // ---- published ----
    int BorderSize() const { return FBorderSize; }
    void SetBorderSize(int value);
    TDPCaptionRotation CaptionRotation() const { return FCaptionRotation; }
    void SetCaptionRotation(TDPCaptionRotation value);
    int DockedWidth() const { return FDockedWidth; }
    void SetDockedWidth(int value);
    int DockedHeight() const { return FDockedHeight; }
    void SetDockedHeight(int value);
    int FloatingWidth() const { return FFloatingWidth; }
    void SetFloatingWidth(int value);
    int FloatingHeight() const { return FFloatingHeight; }
    void SetFloatingHeight(int value);
    int MinClientWidth() const { return FMinClientWidth; }
    void SetMinClientWidth(int value) { FMinClientWidth = std::max(value, 8); }
    int MinClientHeight() const { return FMinClientHeight; }
    void SetMinClientHeight(int value) { FMinClientHeight = std::max(value, 8); }
    int MaxClientWidth() const { return FMaxClientWidth; }
    void SetMaxClientWidth(int value) { FMaxClientWidth = value; }
    int MaxClientHeight() const { return FMaxClientHeight; }
    void SetMaxClientHeight(int value) { FMaxClientHeight = value; }
    bool SmoothDockedResize() const { return FSmoothDockedResize; }
    void SetSmoothDockedResize(bool value) { FSmoothDockedResize = value; }
    bool ShowCaptionWhenDocked() const { return FShowCaptionWhenDocked; }
    void SetShowCaptionWhenDocked(bool value);
    int SplitWidth() const { return FSplitWidth; }
    void SetSplitWidth(int value);
    int SplitHeight() const { return FSplitHeight; }
    void SetSplitHeight(int value);
    TDockKinds SupportedDocks() const { return FSupportedDocks; }
    void SetSupportedDocks(TDockKinds value) { FSupportedDocks = value; }
    int SnapDistance() const { return FSnapDistance; }
    void SetSnapDistance(int value);
    TTBKDockedResizing OnDockedResizing;

    // ---- public state ----
    TColor EffectiveColor() const { return FEffectiveColor; }
    bool DockedResizingActive() const { return FDockedResizingActive; }
    // Set while the panel (or its multi dock) sets the panel's size, so that SizeChanging does not record it.
    bool SizeGuard = false;

    // The view-type word the panel answers: dock-panel family, floating and resizable bits.
    int GetViewType() const;
    // The client size on `dock`, or floating for nil (0 = not yet known is filled in first).
    TPoint CalcSize(const TTBDock* dock);
    // Whether `edge` is a split edge (only in a multi dock, with a window).
    bool CanSplitResize(TPanelEdge edge);
    // The modal drags started from the frame: the free edge (sizing codes 10-15) and split edges (86-89).
    void BeginDockedSizing(int hitCode);
    void BeginSplitResizing(int hitCode);

    // ---- virtual hooks (after those of the dockable window, in this order) ----
    virtual bool DoBeginDockedResizing(bool vertical);
    virtual bool DoDockedResizing(bool vertical, int& newSize);
    virtual bool DoEndDockedResizing(bool vertical);
    virtual void GetDockPanelInfo(TTBKDockPanelInfo& info);
    virtual bool IsVertCaption();

    // ---- overrides ----
    TPoint CalcNCSizes() override;
    bool CanDockTo(TTBDock* dock) override;
    TPoint DoArrange(bool canMoveControls, TTBDockType previousDockType, bool newFloating, TTBDock* newDock) override;
    void DrawNCArea(bool drawToDC, HDC dc, HRGN clip) override;
    TPoint GetBaseSize() override;
    TRect GetDockedCloseButtonRect(bool horizontalCaption) override;
    void GetMinMaxSize(int& minClientWidth, int& minClientHeight, int& maxClientWidth, int& maxClientHeight) override;
    void SizeChanging(int newWidth, int newHeight) override;
    TPoint GetFloatingBorderSize() override;
    TTBFloatingWindowParentClass GetFloatingWindowParentClass() override;
    void ReadPositionData(const TTBReadPositionData& data) override;
    void WritePositionData(const TTBWritePositionData& data) override;
    void ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) override;
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    void AdjustClientRect(TRect& rect) const override;
    void SetParent(TWinControl* parent) override;
    TSize2 DockedNCSizeOn(const TTBDock* dock) const override;
    void Dispatch(TMessage& message) override;

    // Whether the caption runs down the left side on `dock`.
    bool IsVertCaptionOn(const TTBDock* dock) const;

protected:
    void Paint() override;

private:
    static constexpr int kDockedFrame = 2;  // the docked border on every side
    // The caption band's thickness (the small-caption height).
    static int CaptionBandHeight();
    bool DockedLeftRight() const { return IsDocked() && CurrentDock()->IsLeftRight(); }
    bool DockedTopBottom() const { return IsDocked() && !CurrentDock()->IsLeftRight(); }
    TTBKMultiDock* MultiDock() const;
    bool FireEdgeStage(bool vertical, TTBKResizingStage stage);
    void HandOverSnapDistance();
    void SetGuardedBounds(int width, int height);
    void UpdateEffectiveColor();
    void BroadcastEffectiveColor();
    void SendEffectiveColor(TControl* child);
    void RefreshFrame(TWinControl* control);
    void ColorChanged(TMessage& message);
    void ThemeChanged(TMessage& message);
    void NCCalcSize(TMessage& message);
    void NCHitTest(TMessage& message);
    int DockedHitCode(TPoint screen, bool sizingAndSplitOnly);
    void NCLButtonDown(TMessage& message);
    void SetCursorMessage(TMessage& message);
    void WindowPosChanged(TMessage& message);

    int FBorderSize = 0;
    TDPCaptionRotation FCaptionRotation = dpcrAuto;
    int FDockedWidth = 128;
    int FDockedHeight = 128;
    TColor FEffectiveColor = clBtnFace;
    int FFloatingWidth = 0;
    int FFloatingHeight = 0;
    bool FDockedResizingActive = false;
    int FMinClientWidth = 32;
    int FMinClientHeight = 32;
    int FMaxClientWidth = 0;
    int FMaxClientHeight = 0;
    bool FSmoothDockedResize = true;
    bool FShowCaptionWhenDocked = true;
    int FSplitHeight = 0;
    int FSplitWidth = 0;
    TDockKinds FSupportedDocks{dkStandardDock, dkMultiDock};
    int FSnapDistance = 0;
    // The dock the panel left last and its client size there: the floating size starts from them.
    TTBDockType FLeftDockType = dtNotDocked;
    TPoint FLeftClientSize;

    friend class TTBKMultiDock;
};
