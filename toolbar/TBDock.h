#pragma once
// Docks and dockable windows.
//
// TTBDock is the strip along one edge of a form that holds dockable windows in rows; it owns the row layout
// (toolbar/model/TBDockLayout) and sizes itself to its rows. TTBCustomDockableWindow is the base of
// everything that sits on a dock or floats in a small form of its own (toolbars, tool windows, dockable
// panels): descendants give the content size through DoArrange and GetBaseSize.
//
// Layout and painting are deferred by BeginUpdate/EndUpdate nesting counters on both classes and run once at
// the outermost EndUpdate, or in Loaded when a form file is read.

#include <windows.h>

#include <vector>

#include "forms/Controls.h"
#include "forms/Forms.h"
#include "rtl/ClassDef.h"
#include "rtl/ClassRef.h"
#include "rtl/Filer.h"
#include "rtl/Event.h"
#include "toolbar/TBDockBackground.h"
#include "toolbar/TBHook.h"
#include "toolbar/model/TBDockGeometry.h"
#include "toolbar/model/TBDockLayout.h"
#include "toolbar/model/TBDockTypes.h"

class TTBDock;
class TTBCustomDockableWindow;
class TTBFloatingWindowParent;

// The class of the small form that carries a floating window (GetFloatingWindowParentClass).
using TTBFloatingWindowParentClass = TClassRef<TTBFloatingWindowParent, TComponent*, TCreateNew>;

// Form-file names of the shared enumerations.
const std::vector<std::string>& EnumNames(TTBDockPosition);
const std::vector<std::string>& EnumNames(TTBDragHandleStyle);
const std::vector<std::string>& EnumNames(TTBDockMode);
const std::vector<std::string>& EnumNames(TTBFloatingMode);

MQ_ENUM(TTBDockBoundLine, blTop, blBottom, blLeft, blRight)
using TTBDockBoundLines = TSet<TTBDockBoundLine>;
using TTBDockableTo = TSet<TTBDockPosition>;
MQ_ENUM(TTBDockableWindowStyle, tbdsResizeEightCorner, tbdsResizeClipCursor)
using TTBDockableWindowStyles = TSet<TTBDockableWindowStyle>;

using TTBInsertRemoveEvent = TEvent<void(TObject* Sender, bool Inserting, TTBCustomDockableWindow* Bar)>;
using TTBRequestDockEvent = TEvent<void(TObject* Sender, TTBCustomDockableWindow* Bar, bool& Accept)>;
using TTBDockChangingEvent = TEvent<void(TObject* Sender, bool Floating, TTBDock* DockingTo)>;
using TTBCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

// What a window's ReadPositionData and WritePositionData work through (the saved-positions front ends fill
// them): procedures that read or write one named value of one window, and their extra data.
using TTBPositionReadIntProc = int (*)(const std::string& toolbarName, const std::string& value, int fallback,
                                       void* extraData);
using TTBPositionReadStringProc = std::string (*)(const std::string& toolbarName, const std::string& value,
                                                  const std::string& fallback, void* extraData);
using TTBPositionWriteIntProc = void (*)(const std::string& toolbarName, const std::string& value, int data,
                                         void* extraData);
using TTBPositionWriteStringProc = void (*)(const std::string& toolbarName, const std::string& value,
                                            const std::string& data, void* extraData);
struct TTBReadPositionData {
    TTBPositionReadIntProc ReadIntProc = nullptr;
    TTBPositionReadStringProc ReadStringProc = nullptr;
    void* ExtraData = nullptr;
};
struct TTBWritePositionData {
    TTBPositionWriteIntProc WriteIntProc = nullptr;
    TTBPositionWriteStringProc WriteStringProc = nullptr;
    void* ExtraData = nullptr;
};

// The unit's start-up step: registers the dock and the bitmap background for form files.
void TBDockInitialize();

// The dock type of a window on `dock` (nil: not docked), or floating.
TTBDockType TBGetDockTypeOf(const TTBDock* dock, bool floating);

class TTBDock : public TCustomControl {
    MQ_CLASS(TTBDock, TCustomControl)
public:
    explicit TTBDock(TComponent* owner);
    ~TTBDock() override;
    void BeforeDestruction() override;

    // ---- published ----
    bool AllowDrag() const { return FAllowDrag; }
    void SetAllowDrag(bool value);
    TTBBasicBackground* Background() const { return FBackground; }
    void SetBackground(TTBBasicBackground* value);
    bool BackgroundOnToolbars() const { return FBackgroundOnToolbars; }
    void SetBackgroundOnToolbars(bool value);
    TTBDockBoundLines BoundLines() const { return FBoundLines; }
    void SetBoundLines(TTBDockBoundLines value);
    bool FixAlign() const { return FFixAlign; }
    void SetFixAlign(bool value);
    bool LimitToOneRow() const { return FLimitToOneRow; }
    void SetLimitToOneRow(bool value);
    TTBDockPosition Position() const { return FPosition; }
    void SetPosition(TTBDockPosition value);
    TTBInsertRemoveEvent OnInsertRemoveBar;
    TTBRequestDockEvent OnRequestDock;

    bool IsLeftRight() const { return IsLeftRightPosition(FPosition); }

    // ---- virtual hooks (after those of TCustomControl, in this order) ----
    virtual bool Accepts(TTBCustomDockableWindow* window);
    virtual void DrawBackground(HDC dc, const TRect& drawRect);
    virtual bool UsingBackground();
    virtual void ArrangeToolbars();

    // ---- interface ----
    void BeginUpdate();
    void EndUpdate();
    void CommitPositions();
    bool HasVisibleToolbars() const { return !FVisibleWindows.empty(); }
    bool ToolbarVisibleOnDock(const TTBCustomDockableWindow* window) const;
    int GetHighestRow(bool highestEffective) const;
    int GetCurrentRowSize(int row, bool& fullSizeRow) const;
    int GetMinRowSize(int row, const TTBCustomDockableWindow* excludeWindow) const;
    int GetDesignModeRowOf(int offset) const;
    void ChangeDockList(bool insert, TTBCustomDockableWindow* window);
    void ToolbarVisibilityChanged(TTBCustomDockableWindow* window, bool forceRemove);
    void ChangeWidthHeight(int newWidth, int newHeight);
    int GetToolbarCount() const { return static_cast<int>(FVisibleWindows.size()); }
    TTBCustomDockableWindow* GetToolbars(int index) const { return FVisibleWindows.at(static_cast<size_t>(index)); }
    const std::vector<TTBCustomDockableWindow*>& DockedWindows() const { return FDockedWindows; }
    int ArrangeLock() const { return FArrangeLock; }
    bool ArrangePending() const { return FArrangePending; }
    HPALETTE GetPalette();
    // The dock and the frames of the windows on it repaint (the background changed or moved).
    void InvalidateBackgrounds();
    // Paints the background into `clientRect` of `dc` lined up with the dock's parent: `originInParent` is
    // where the DC's origin lies in the parent's client area.
    void DrawBackgroundAligned(HDC dc, const TRect& clientRect, TPoint originInParent);

    // Drag state, set by the dragged window.
    TTBCustomDockableWindow* DraggedWindow = nullptr;
    bool DragSplitsRow = false;
    bool DragMaySplit = false;
    bool CommitOnArrange = false;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SetParent(TWinControl* parent) override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void AlignControls(TRect& rect) override;
    void Paint() override;
    // The arrangement itself, run by ArrangeToolbars inside its lock; a dock with its own layout overrides it.
    virtual void ArrangeNow();

private:
    void PlaceRows(const TTBArrangeResult& result);
    void BackgroundChanged(TObject* sender);
    static void PrintNCArea(HWND wnd, HDC dc, void* self);
    void DrawNCArea(HDC dc);
    void Relay(TMessage& message);

    std::vector<TTBCustomDockableWindow*> FDockedWindows;
    std::vector<TTBCustomDockableWindow*> FVisibleWindows;
    int FArrangeLock = 0;
    bool FArrangePending = false;
    int FBoundLineWidth = 0;   // vertical lines: left + right
    int FBoundLineHeight = 0;  // horizontal lines: top + bottom

    bool FAllowDrag = true;
    TTBBasicBackground* FBackground = nullptr;
    bool FBackgroundOnToolbars = true;
    TTBDockBoundLines FBoundLines;
    bool FFixAlign = false;
    bool FLimitToOneRow = false;
    TTBDockPosition FPosition = dpTop;

    // Lays out its own one-row arrangement over the same lists.
    friend class TTBKMultiDock;
};

class TTBCustomDockableWindow : public TCustomControl {
    MQ_CLASS(TTBCustomDockableWindow, TCustomControl)
public:
    explicit TTBCustomDockableWindow(TComponent* owner);
    ~TTBCustomDockableWindow() override;
    void BeforeDestruction() override;

    // ---- published by descendants ----
    bool ActivateParent() const { return FActivateParent; }
    void SetActivateParent(bool v) { FActivateParent = v; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    bool CloseButton() const { return FCloseButton; }
    void SetCloseButton(bool v);
    bool CloseButtonWhenDocked() const { return FCloseButtonWhenDocked; }
    void SetCloseButtonWhenDocked(bool v);
    TTBDock* CurrentDock() const { return FCurrentDock; }
    void SetCurrentDock(TTBDock* dock);
    TTBDock* DefaultDock() const { return FDefaultDock; }
    void SetDefaultDock(TTBDock* dock);
    TTBDockableTo DockableTo() const { return FDockableTo; }
    void SetDockableTo(TTBDockableTo v) { FDockableTo = v; }
    TTBDockMode DockMode() const { return FDockMode; }
    void SetDockMode(TTBDockMode v) { FDockMode = v; }
    int DockPos() const { return FDockPos; }
    void SetDockPos(int v);
    int DockRow() const { return FDockRow; }
    void SetDockRow(int v);
    TTBDragHandleStyle DragHandleStyle() const { return FDragHandleStyle; }
    void SetDragHandleStyle(TTBDragHandleStyle v);
    TTBFloatingMode FloatingMode() const { return FFloatingMode; }
    void SetFloatingMode(TTBFloatingMode v);
    bool FullSize() const { return FFullSize; }
    void SetFullSize(bool v);
    bool HideWhenInactive() const { return FHideWhenInactive; }
    void SetHideWhenInactive(bool v);
    TTBDock* LastDock() const { return FLastDock; }
    void SetLastDock(TTBDock* dock);
    bool Resizable() const { return FResizable; }
    void SetResizable(bool v);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool v);
    bool SmoothDrag() const { return FSmoothDrag; }
    void SetSmoothDrag(bool v) { FSmoothDrag = v; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool UseLastDock() const { return FUseLastDock; }
    void SetUseLastDock(bool v);

    TNotifyEvent OnClose;
    TTBCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDockChanged;
    TTBDockChangingEvent OnDockChanging;
    TTBDockChangingEvent OnDockChangingHidden;
    TNotifyEvent OnMove;
    TNotifyEvent OnRecreated;
    TNotifyEvent OnRecreating;
    TNotifyEvent OnVisibleChanged;

    // ---- public state ----
    bool Floating() const { return FFloating; }
    void SetFloating(bool v);
    bool IsDocked() const { return FDocked; }
    TPoint FloatingPosition() const { return FFloatingPosition; }
    void SetFloatingPosition(TPoint p);
    // Brings a floating window back onto the work area of its monitor (only when wholly off it, if asked).
    void MoveOnScreen(bool onlyIfFullyOffscreen);
    bool AutoResize() const { return FAutoResize; }
    void SetAutoResize(bool v);
    bool DblClickUndock() const { return FDblClickUndock; }
    void SetDblClickUndock(bool v) { FDblClickUndock = v; }
    TTBDockableWindowStyles DockableWindowStyles() const { return FDockableWindowStyles; }
    void SetDockableWindowStyles(TTBDockableWindowStyles v) { FDockableWindowStyles = v; }
    bool InactiveCaption() const { return FInactiveCaption; }
    bool CloseButtonPressed() const { return FCloseButtonPressed; }
    bool CloseButtonHot() const { return FCloseButtonHot; }
    bool DragIsSmooth() const { return FDragIsSmooth; }
    int ArrangedRow() const { return FArrangedRow; }
    int ArrangedPos() const { return FArrangedPos; }
    int ShrunkLength() const { return FShrunkLength; }
    int LastRowExtent() const { return FLastRowExtent; }

    // ---- virtual hooks (after those of TCustomControl, in this order) ----
    virtual TPoint CalcNCSizes();
    virtual bool CanDockTo(TTBDock* dock);
    virtual bool ControlExistsAtPos(TPoint p, bool& canMove);
    virtual TPoint DoArrange(bool canMoveControls, TTBDockType previousDockType, bool newFloating, TTBDock* newDock) = 0;
    virtual void DrawNCArea(bool drawToDC, HDC dc, HRGN clip);
    virtual TPoint GetBaseSize() = 0;
    virtual TRect GetDockedCloseButtonRect(bool leftRight);
    virtual void GetMinShrinkSize(TPoint& size);
    virtual void GetMinMaxSize(int& minClientWidth, int& minClientHeight, int& maxClientWidth, int& maxClientHeight);
    virtual TTBShrinkMode GetShrinkMode();
    virtual void SizeChanging(int newWidth, int newHeight);
    virtual TPoint GetFloatingBorderSize();
    // The "dynamic" hooks.
    virtual bool ChildControlTransparent(TControl* control);
    virtual void DoDockChangingHidden(bool newFloating, TTBDock* dockingTo);
    virtual TTBFloatingWindowParentClass GetFloatingWindowParentClass();
    virtual void InitializeOrdering();
    virtual void ResizeBegin(TTBSizeHandle sizeHandle);
    virtual void ResizeEnd();
    virtual void ResizeTrack(TRect& rect, const TRect& origRect);
    virtual void ResizeTrackAccept();
    // A sizing ended by Esc: the window puts back what ResizeTrackAccept changed (the loop then puts the
    // floating form back at its starting bounds).
    virtual void ResizeCancel();
    virtual void DoneReadingPositionData(const TTBReadPositionData& data);
    virtual void ReadPositionData(const TTBReadPositionData& data);
    virtual void WritePositionData(const TTBWritePositionData& data);

    // ---- interface ----
    void Arrange();
    void BeginUpdate() { ++FArrangeLock; }
    void EndUpdate();
    void ChangeSize(int width, int height);
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void Moved();
    bool IsMovable() const;
    void Close();
    // Visibility of a floating window follows its parent form and the application.
    bool GetShowingState();
    void UpdateVisibility();
    void UpdateTopmostFlag();
    TTBFloatingWindowParent* FloatingParent() const { return FFloatParent; }
    // The form the window belongs to: for a floating window the floating form's owner form.
    TCustomForm* ToolWindowParentForm() const;
    // The drag and size loops (and what starts them).
    void BeginMoving(int x, int y);
    void BeginSizing(TTBSizeHandle sizeHandle);
    void DoubleClick();
    void ShowNCContextMenu(TPoint screenPos);
    // Further forms whose docks a drag may reach (in the screen's form order, after the parent form).
    void AddDockForm(TCustomForm* form);
    void RemoveDockForm(TCustomForm* form);
    const std::vector<TCustomForm*>& DockForms() const { return FDockForms; }
    bool SavedAtRunTime() const { return FSavedAtRunTime; }
    void SetSavedAtRunTime(bool v) { FSavedAtRunTime = v; }
    TComponent* GetParentComponent() const override;
    // "SavedAtRunTime" (True) is stored for a window saved while not designing.
    void DefineProperties(TFiler& filer) override;
    // The size of the docked frame on `dock` (a window with a frame of its own answers its own).
    virtual TSize2 DockedNCSizeOn(const TTBDock* dock) const;
    int DragHandleSizeNow() const;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

    // Kept by the dock while it arranges.
    int FArrangedRow = -1;
    int FArrangedPos = 0;
    int FShrunkLength = 0;
    int FLastRowExtent = 0;
    bool FOwnRowRequested = false;
    int FBoundsUpdateDepth = 0;
    bool FArrangePending = false;

protected:
    void CreateParams(TCreateParams& params) override;
    void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // What a form file keeps: the last dock only while the window is on no dock (and remembers docks); the
    // size only while no arrangement gives it (an auto-resized window that is docked or floating).
    bool IsLastDockStored() const;
    bool IsSizeStored() const;
    bool MouseMessage(TMessage& message);
    // What a drag or size loop leaves behind, taken back however the loop ends.
    class TDragScope;
    void FreeLeftFloatingForm();
    void DockedCloseButtonLoop();
    void CancelNCHover();
    static void WindowHookProc(THookProcCode code, HWND wnd, WPARAM wParam, LPARAM lParam);
    static void PrintNCArea(HWND wnd, HDC dc, void* self);
    void ShowingChanged();
    void MoveToParent(TWinControl* newParent);
    void UpdateFloatingList();
    void PlaceFloatingForm();
    TCustomForm* ValidToolWindowParentForm() const;
    void NCCalcSize(TMessage& message);
    void NCHitTest(TMessage& message);
    void SetCursorMessage(TMessage& message);
    void NCPaint(TMessage& message);
    void DrawDockedNCArea(HDC dc);
    bool UsesDockBackground() const;
    void RepaintMovedOverBackground();
    TPoint WindowOriginInDockParent() const;
    void RedrawNCArea();
    bool DockAllowsDrag() const { return FCurrentDock && FCurrentDock->AllowDrag(); }

    // published
    bool FActivateParent = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCloseButton = true;
    bool FCloseButtonWhenDocked = false;
    TTBDock* FCurrentDock = nullptr;
    TTBDock* FDefaultDock = nullptr;
    TTBDockableTo FDockableTo{dpTop, dpBottom, dpLeft, dpRight};
    TTBDockMode FDockMode = dmCanFloat;
    int FDockPos = -1;
    int FDockRow = 0;
    TTBDragHandleStyle FDragHandleStyle = dhSingle;
    TTBFloatingMode FFloatingMode = fmOnTopOfParentForm;
    bool FFullSize = false;
    bool FHideWhenInactive = true;
    TTBDock* FLastDock = nullptr;
    bool FResizable = true;
    bool FShowCaption = true;
    bool FSmoothDrag = true;
    bool FStretch = false;
    bool FUseLastDock = true;
    // public state
    bool FFloating = false;
    bool FDocked = false;
    TPoint FFloatingPosition;
    bool FAutoResize = true;
    bool FDblClickUndock = true;
    TTBDockableWindowStyles FDockableWindowStyles{tbdsResizeEightCorner, tbdsResizeClipCursor};
    bool FInactiveCaption = false;
    bool FCloseButtonPressed = false;
    bool FCloseButtonHot = false;
    int FHideNesting = 0;
    int FMoveEventLock = 0;
    int FArrangeLock = 0;
    bool FDragIsSmooth = false;
    TTBFloatingWindowParent* FFloatParent = nullptr;
    std::vector<TCustomForm*> FDockForms;
    bool FSavedAtRunTime = false;

    friend class TTBDock;
    friend class TTBFloatingWindowParent;
};

MQ_ENUM(TTBToolWindowNCRedrawWhatElement, twrdBorder, twrdCaption, twrdCloseButton)
using TTBToolWindowNCRedrawWhat = TSet<TTBToolWindowNCRedrawWhatElement>;

// The small tool-window form that carries a floating dockable window: its own frame, caption and close
// button, the hit codes 2001 (close button), 2002 (caption) and the sizing codes; it forwards moving,
// sizing, closing and activation to the window and its parent form.
class TTBFloatingWindowParent : public TCustomForm {
    MQ_CLASS(TTBFloatingWindowParent, TCustomForm)
public:
    TTBFloatingWindowParent(TComponent* owner, TCreateNew);
    ~TTBFloatingWindowParent() override;
    void BeforeDestruction() override;

    TTBCustomDockableWindow* FloatedWindow() const { return FFloatedWindow; }
    TCustomForm* OwnerForm() const { return FOwnerForm; }
    bool CloseButtonPressed() const { return FCloseButtonPressed; }
    bool ShouldShow() const { return FShouldShow; }

    virtual void DrawNCArea(bool drawToDC, HDC dc, TTBToolWindowNCRedrawWhat redrawWhat, HRGN clip);
    void RedrawNCArea(TTBToolWindowNCRedrawWhat redrawWhat);
    // The frame geometry of the floating window it carries.
    TTBFloatingFrame Frame() const;
    // Puts the form in the z-order directly below the first window above its owner form that the owner
    // form does not own (directly or through other owned windows), or at the top when there is none.
    void PlaceAboveOwnerForm();

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void AlignControls(TRect& rect) override;
    void UpdateShowState() override;

private:
    void ShowingChanged();
    static void PrintNCArea(HWND wnd, HDC dc, void* self);
    void NCHitTest(TMessage& message);
    void NCLButtonDown(TMessage& message);
    void CloseButtonLoop();
    void Activate(TMessage& message);
    void MouseActivate(TMessage& message);
    void WindowPosChanged(TMessage& message);
    void WatchPlace();
    void CheckPlace();

    bool FCloseButtonPressed = false;
    int FPlaceChecksLeft = 0;  // checks of its place above the owner form still to come
    TTBCustomDockableWindow* FFloatedWindow = nullptr;
    TCustomForm* FOwnerForm = nullptr;
    bool FShouldShow = false;

    friend class TTBCustomDockableWindow;
};
