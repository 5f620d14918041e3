#pragma once
// TTBView: the subitems of one parent item shown inside one window (a toolbar, a popup window or a menu
// bar). It keeps one item viewer per shown item, lays them out (horizontal, vertical or floating, with
// wrapping, right alignment, a chevron for what does not fit and scrolling in tall popups), tracks the
// selection and the mouse capture, runs the open/close and scroll timers, maps keys and accelerators to
// items, paints the viewers and records how a modal menu loop ended. A popup's view has the view that
// opened it as ParentView; the root view of that chain owns the done action.

#include <windows.h>

#include <vector>

#include "forms/Controls.h"
#include "toolbar/TBItemTypes.h"

class TFont;
class TTBViewAccObject;
struct IAccessible;

enum TTBViewStateFlag {
    vsModal,
    vsMouseInWindow,
    vsDrawInOrder,
    vsOppositePopup,
    vsIgnoreFirstMouseUp,
    vsShowAccels,
    vsDropDownMenus,
    vsNoAnimation
};
using TTBViewState = TSet<TTBViewStateFlag>;
enum TTBViewStyleFlag { vsMenuBar, vsUseHiddenAccels, vsAlwaysShowHints };
using TTBViewStyle = TSet<TTBViewStyleFlag>;
enum TTBViewTimerID { tiOpen, tiClose, tiScrollUp, tiScrollDown };
using TTBViewTimerIDs = TSet<TTBViewTimerID>;
enum TTBViewOrientation { tbvoHorizontal, tbvoVertical, tbvoFloating };
enum TTBEnterToolbarLoopOption { tbetMouseDown, tbetExecuteSelected, tbetFromMSAA };
using TTBEnterToolbarLoopOptions = TSet<TTBEnterToolbarLoopOption>;

// Window timer id of a view timer: 9000 + its ordinal.
constexpr UINT kViewTimerBase = 9000;
// Height of the scroll-arrow bands at the top and bottom of a scrolling popup.
constexpr int kScrollArrowBand = 19;
constexpr UINT kScrollTimerPeriod = 100;
// Thickness of a separator drawn as a line break across a wrapped toolbar.
constexpr int kLineSepBand = 6;
constexpr int kMinBaseWidth = 23;
constexpr int kMinBaseHeight = 22;

class TTBView : public TComponent {
    MQ_CLASS(TTBView, TComponent)
public:
    TTBView(TComponent* owner, TTBView* parentView, TTBCustomItem* parentItem, TWinControl* window, bool isToolbar,
            bool customizing, bool usePriorityList);
    ~TTBView() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // ---- virtual operations ----
    virtual void AutoSize(int width, int height) { (void)width; (void)height; }
    virtual void DoUpdatePositions(TPoint& size);
    virtual TTBCustomItem* GetChevronItem() { return nullptr; }
    virtual void GetMargins(TTBViewOrientation orientation, TRect& margins);
    virtual TTBCustomItem* GetMDIButtonsItem() { return nullptr; }
    virtual TTBCustomItem* GetMDISystemMenuItem() { return nullptr; }
    virtual TFont* GetFont();
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void InvalidatePositions();

    // ---- viewers ----
    int ViewerCount() const { return static_cast<int>(FViewers.size()); }
    TTBItemViewer* Viewers(int index) const { return FViewers.at(static_cast<size_t>(index)); }
    TTBItemViewer* Find(TTBCustomItem* item);
    int IndexOf(const TTBItemViewer* viewer) const;
    TTBItemViewer* ViewerFromPoint(TPoint p);
    void RecreateAllViewers();
    void UpdateCurParentItem();

    // ---- layout ----
    bool CalculatePositions(bool canMoveControls, TTBViewOrientation orientation, int wrapOffset, int chevronOffset,
                            int chevronSize, TPoint& baseSize, TPoint& totalSize, int& wrappedLines);
    void ValidatePositions();
    void TryValidatePositions();
    TPoint UpdatePositions();
    void BeginUpdate();
    void EndUpdate();

    // ---- selection ----
    TTBItemViewer* Selected() const { return FSelected; }
    void Select(TTBItemViewer* viewer, bool viaMouse);
    void SetSelected(TTBItemViewer* viewer) { Select(viewer, false); }
    void UpdateSelection(const TPoint* p, bool allowNewSelection);
    TTBItemViewer* FirstSelectable();
    TTBItemViewer* NextSelectable(TTBItemViewer* from, bool goForward);
    TTBItemViewer* NextSelectableWithAccel(TTBItemViewer* from, wchar_t key, bool requirePrimaryAccel,
                                           bool& isOnlyItemWithAccel);
    void GivePriority(TTBItemViewer* viewer);
    TTBItemViewer* HighestPriorityViewer();

    // ---- timers, popups, capture ----
    void StartTimer(TTBViewTimerID id, UINT interval);
    void StopTimer(TTBViewTimerID id);
    void StopAllTimers();
    bool OpenChildPopup(bool selectFirstItem);
    void CloseChildPopups();
    void CancelChildPopups();
    void SetCapture();
    void CancelCapture();
    HWND GetCaptureWnd();
    // The window of the modal handler running this (root) view's loop.
    void SetCaptureWnd(HWND wnd) { FCaptureWnd = wnd; }

    // ---- modal loop ----
    void EnterToolbarLoop(TTBEnterToolbarLoopOptions options);
    void EndModal();
    void EndModalWithClick(TTBItemViewer* viewer);
    void EndModalWithHelp(int context);
    void EndModalWithSystemMenu(HWND wnd, std::uint16_t key);
    void ExecuteSelected(bool givePriority);

    // ---- scrolling and painting ----
    void Scroll(bool down);
    void ScrollSelectedIntoView();
    void DrawItem(TTBItemViewer* viewer, TCanvas* canvas, bool offscreen);
    void DrawSubitems(TCanvas* canvas);
    void Invalidate(TTBItemViewer* viewer);
    void SetAccelsVisibility(bool show);
    void SetCustomizing(bool value);
    void SetUsePriorityList(bool value);
    void GetOffEdgeControlList(std::vector<TControl*>& list);
    TTBView* GetRootView();
    TTBView* GetParentToolbarView();
    bool ContainsView(TTBView* view);
    void NotifyFocusEvent();
    void InitiateActions();
    // The view's accessibility object, made on demand; the caller owns the reference it gets.
    IAccessible* GetAccObject();
    // Answers WM_GETOBJECT for the client object with the accessibility object (true, Result set); false
    // leaves the message to the window (another object id, or no accessibility library).
    bool HandleWMGetObject(TMessage& message);

    // ---- properties ----
    TTBViewTimerIDs ActiveTimers() const { return FActiveTimers; }
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor color) { FBackgroundColor = color; }
    TPoint BaseSize() const { return FBaseSize; }
    bool Capture() const { return FCapture; }
    int ChevronOffset() const { return FChevronOffset; }
    void SetChevronOffset(int value);
    TTBView* ChevronParentView() const { return FChevronParentView; }
    void SetChevronParentView(TTBView* view) { FChevronParentView = view; }
    int ChevronSize() const { return FChevronSize; }
    void SetChevronSize(int value);
    TTBCustomItem* CurParentItem() const { return FCurParentItem; }
    bool Customizing() const { return FCustomizing; }
    TTBDoneActionData& DoneActionData() { return FDoneActionData; }
    int InternalViewersAtEnd() const { return FInternalViewersAtEnd; }
    int InternalViewersAtFront() const { return FInternalViewersAtFront; }
    bool IsPopup() const { return FIsPopup; }
    bool IsToolbar() const { return FIsToolbar; }
    void SetIsToolbar(bool value) { FIsToolbar = value; }
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value);
    TRect MonitorRect() const { return FMonitorRect; }
    void SetMonitorRect(const TRect& rect) { FMonitorRect = rect; }
    bool MouseOverSelected() const { return FMouseOverSelected; }
    TTBItemViewer* OpenViewer() const { return FOpenViewer; }
    TTBView* OpenViewerView() const { return FOpenViewerView; }
    TWinControl* OpenViewerWindow() const { return FOpenViewerWindow; }
    TTBView* ParentView() const { return FParentView; }
    TTBCustomItem* ParentItem() const { return FParentItem; }
    TTBViewOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTBViewOrientation value);
    int ScrollOffset() const { return FScrollOffset; }
    bool SelectedViaMouse() const { return FSelectedViaMouse; }
    bool ShowDownArrow() const { return FShowDownArrow; }
    bool ShowUpArrow() const { return FShowUpArrow; }
    TTBViewState State() const { return FState; }
    void SetState(TTBViewState state) { FState = state; }
    TTBViewStyle Style() const { return FStyle; }
    void SetStyle(TTBViewStyle style) { FStyle = style; }
    bool UsePriorityList() const { return FUsePriorityList; }
    bool Validated() const { return FValidated; }
    TWinControl* Window() const { return FWindow; }
    int WrapOffset() const { return FWrapOffset; }
    void SetWrapOffset(int value);
    int Updating() const { return FUpdating; }
    const std::vector<TTBItemViewer*>& PriorityList() const { return FPriorityList; }

    void Notification(TComponent* component, TOperation operation) override;

    // Records the popup that `viewer` opened (the popup's CreatePopup calls it).
    void SetOpenViewer(TTBItemViewer* viewer, TTBView* view, TWinControl* window);
    // Services a view timer (the modal loop calls it for the popup window's WM_TIMER).
    void TimerFired(TTBViewTimerID id);

protected:
    TTBViewOrientation FOrientation = tbvoHorizontal;

private:
    void LinkNotification(TTBCustomItem* sender, bool relayed, TTBItemChangedAction action, int index,
                          TTBCustomItem* item);
    void ItemNotification(TTBCustomItem* sender, bool relayed, TTBItemChangedAction action, int index,
                          TTBCustomItem* item);
    int InsertItemViewers(int index, TTBCustomItem* item, bool addToFront, bool insertIntoPriorityList,
                          int groupLevel);
    void RecreateItemViewer(int index);
    void DeletingViewers(TTBCustomItem* item);
    void InsertedItem(int index, TTBCustomItem* item);
    void ImagesChanged();
    void FreeViewers();
    void FreeViewer(TTBItemViewer* viewer);
    void SelectionGone(TTBItemViewer* viewer);
    void InvalidateViewersOf(TTBCustomItem* item);
    bool IsLoading() const;
    void DoUpdatePositionsPaint();
    TTBView* NearestToolbarView();
    // What follows the toolbar loop, however it ended.
    void LeaveToolbarLoop();
    // Tells the accessibility object that the view is going.
    void ReleaseAccObject();
    friend class TTBViewAccObject;
    TTBViewAccObject* FAccObjectInstance = nullptr;  // not owned: it lives by its clients' references

    TTBViewTimerIDs FActiveTimers;
    TColor FBackgroundColor = clDefault;
    TPoint FBaseSize;
    bool FCapture = false;
    HWND FCaptureWnd = nullptr;
    int FChevronOffset = 0;
    TTBView* FChevronParentView = nullptr;
    int FChevronSize = 0;
    TTBCustomItem* FCurParentItem = nullptr;
    bool FCustomizing = false;
    TTBDoneActionData FDoneActionData;
    int FInternalViewersAtEnd = 0;
    int FInternalViewersAtFront = 0;
    bool FIsPopup = false;
    bool FIsToolbar = false;
    int FMaxHeight = 0;
    TRect FMonitorRect;
    bool FMouseOverSelected = false;
    TTBItemViewer* FOpenViewer = nullptr;
    TTBView* FOpenViewerView = nullptr;
    TWinControl* FOpenViewerWindow = nullptr;
    TTBView* FParentView = nullptr;
    TTBCustomItem* FParentItem = nullptr;
    std::vector<TTBItemViewer*> FPriorityList;
    int FScrollOffset = 0;
    TTBItemViewer* FSelected = nullptr;
    bool FSelectedViaMouse = false;
    bool FShowDownArrow = false;
    bool FShowUpArrow = false;
    TTBViewState FState;
    TTBViewStyle FStyle;
    int FUpdating = 0;
    bool FUsePriorityList = false;
    bool FValidated = false;
    std::vector<TTBItemViewer*> FViewers;
    TWinControl* FWindow = nullptr;
    int FWrapOffset = 0;
    bool FPainting = false;  // DrawSubitems is running
};
