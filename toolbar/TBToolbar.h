#pragma once
// The dockable toolbar: a dockable window that owns a root item tree and shows it through its own view. It
// sizes itself from the view's layout, wraps its items or hides the tail behind a chevron when its row is
// too short, offers the exact sizes a floating toolbar can take while an edge is dragged, can serve as the
// form's menu bar (Alt keys, accelerators, the form's short-cuts) and wraps ordinary controls dropped on it
// into control items.
//
// Descendants (the themed toolbar) supply their own root item, view and chevron through the factories
// GetItemClass, GetViewClass and GetChevronItemClass, which run once the object is whole (AfterConstruction).

#include <windows.h>

#include <string>
#include <vector>

#include "forms/Forms.h"
#include "toolbar/TBDock.h"
#include "toolbar/TBItemContainer.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/model/TBToolbarSizing.h"

class TTBCustomToolbar;

// The item behind the chevron button: its popup lists the toolbar's items, showing those the toolbar hides.
class TTBChevronItem : public TTBCustomItem {
    MQ_CLASS(TTBChevronItem, TTBCustomItem)
public:
    // The owner must be the toolbar.
    explicit TTBChevronItem(TComponent* owner);

    TTBCustomToolbar* Toolbar() const { return FToolbar; }
    virtual std::string GetDefaultHint() const;
    TTBView* GetChevronParentView() const override;
    TTBItemViewerClass GetItemViewerClass(TTBView* view) const override;

private:
    TTBCustomToolbar* FToolbar;
};

class TTBChevronItemViewer : public TTBItemViewer {
    MQ_CLASS(TTBChevronItemViewer, TTBItemViewer)
public:
    using TTBItemViewer::TTBItemViewer;
    void Paint(TCanvas* canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
};

// The view of a toolbar's root item, which reports its layout back to the toolbar.
class TTBToolbarView : public TTBView {
    MQ_CLASS(TTBToolbarView, TTBView)
public:
    // The owner must be the toolbar.
    TTBToolbarView(TComponent* owner, TTBView* parentView, TTBCustomItem* parentItem, TWinControl* window,
                   bool isToolbar, bool customizing, bool usePriorityList);

    TTBCustomToolbar* Toolbar() const { return FToolbar; }

    void AutoSize(int width, int height) override;
    void DoUpdatePositions(TPoint& size) override;
    void InvalidatePositions() override;
    TFont* GetFont() override;
    TTBCustomItem* GetChevronItem() override;
    TTBCustomItem* GetMDIButtonsItem() override;
    TTBCustomItem* GetMDISystemMenuItem() override;

private:
    TTBCustomToolbar* FToolbar;
};

using TTBChevronItemClass = TClassRef<TTBChevronItem, TComponent*>;
using TTBToolbarViewClass =
    TClassRef<TTBToolbarView, TComponent*, TTBView*, TTBCustomItem*, TWinControl*, bool, bool, bool>;

// The view orientation of a toolbar on a dock of `dockType`.
TTBViewOrientation ViewOrientationOf(TTBDockType dockType);

// Chevron buttons are this long whatever the font.
constexpr int kToolbarChevronSize = 12;

class TTBCustomToolbar : public TTBCustomDockableWindow, public ITBItems {
    MQ_CLASS(TTBCustomToolbar, TTBCustomDockableWindow)
public:
    explicit TTBCustomToolbar(TComponent* owner);
    ~TTBCustomToolbar() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // ---- properties ----
    std::string ChevronHint() const;
    void SetChevronHint(const std::string& value);
    bool IsChevronHintStored() const;
    bool ChevronMoveItems() const { return FChevronMoveItems; }
    void SetChevronMoveItems(bool value);
    int FloatingWidth() const { return FFloatingWidth; }
    void SetFloatingWidth(int value);
    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* value);
    TTBRootItem* Items() const { return FItem; }
    TTBCustomItem* GetItems() override { return FItem; }
    TTBCustomItem* LinkSubitems() const;
    void SetLinkSubitems(TTBCustomItem* value);
    TTBItemOptions Options() const;
    void SetOptions(TTBItemOptions value);
    bool MenuBar() const { return FMenuBar; }
    void SetMenuBar(bool value);
    bool ProcessShortCuts() const { return FProcessShortCuts; }
    void SetProcessShortCuts(bool value);
    TTBShrinkMode ShrinkMode() const { return FShrinkMode; }
    void SetShrinkMode(TTBShrinkMode value);
    bool SystemFont() const { return FSystemFont; }
    void SetSystemFont(bool value);
    bool UpdateActions() const { return FUpdateActions; }
    void SetUpdateActions(bool value) { FUpdateActions = value; }
    TShortCutEvent OnShortCut;

    TTBToolbarView* View() const { return FView; }
    TTBChevronItem* ChevronItem() const { return FChevronItem; }
    // The MDI buttons and system-menu items: nothing sets them (the program has no MDI child windows), so
    // they stay nil; the view asks for them.
    TTBCustomItem* MDIButtonsItem() const { return FMDIButtonsItem; }
    TTBCustomItem* MDISystemMenuItem() const { return FMDISystemMenuItem; }
    // The view's base size as last reported, and the line count of the last calculated layout.
    TPoint BaseSize() const { return FBaseSize; }
    int LastWrappedLines() const { return FLastWrappedLines; }
    bool HookRegistered() const { return FHookRegistered; }
    bool MainWindowHookInstalled() const { return FMainWindowHookInstalled; }
    // The exact sizes collected when an edge drag began (empty otherwise).
    const TTBToolbarResize* ResizeRecord() const { return FResize.get(); }

    // ---- the factories and the size list (after those of the dockable window, in this order) ----
    virtual void BuildPotentialSizesList(std::vector<TPoint>& list);
    virtual TTBChevronItemClass GetChevronItemClass();
    virtual TTBRootItemClass GetItemClass();
    virtual TTBToolbarViewClass GetViewClass();

    // ---- dockable window ----
    TPoint GetBaseSize() override;
    TPoint DoArrange(bool canMoveControls, TTBDockType previousDockType, bool newFloating, TTBDock* newDock) override;
    bool ControlExistsAtPos(TPoint p, bool& canMove) override;
    TTBShrinkMode GetShrinkMode() override { return FShrinkMode; }
    void GetMinShrinkSize(TPoint& size) override;
    void ResizeBegin(TTBSizeHandle sizeHandle) override;
    void ResizeTrack(TRect& rect, const TRect& origRect) override;
    void ResizeTrackAccept() override;
    void ResizeCancel() override;
    void ResizeEnd() override;
    void ReadPositionData(const TTBReadPositionData& data) override;
    void WritePositionData(const TTBWritePositionData& data) override;

    // ---- control ----
    void Loaded() override;
    void GetChildren(const TGetChildProc& proc, const TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;
    void InitiateAction() override;
    void Paint() override;
    void DoContextPopup(TPoint mousePos, bool& handled) override;
    void GetTabOrderList(std::vector<TWinControl*>& list) override;
    void Dispatch(TMessage& message) override;

    // ---- interface ----
    // Layout changes wait until the outermost EndUpdate (of the view).
    void BeginUpdate();
    void EndUpdate();
    bool KeyboardOpen(wchar_t key, bool requirePrimaryAccel);
    bool IsShortCut(TWMKey& message);
    TTBControlItem* CreateWrapper(int index, TControl* control);
    TTBControlItem* FindWrapper(TControl* control) const;
    void CreateWrappersForAllControls();
    int CalcWrapOffset(const TTBDock* dock) const;
    int CalcChevronOffset(const TTBDock* dock, TTBViewOrientation orientation) const;
    void UpdateViewProperties();
    void GetMinBarSize(TPoint& size) const;
    void CancelHover();
    // The application-window hook shared by every toolbar that processes short-cuts or is a menu bar.
    static bool MainWindowHook(TMessage& message);
    void InstallMainWindowHook();
    void UninstallMainWindowHook();
    void SetMainWindowHook();
    // How many toolbars use the application-window hook (what the tests look at).
    static int MainWindowHookCount();

    int AlignArrangeSuppressed() const { return FDisableAlignArrange; }

protected:
    void AlignControls(TRect& rect) override;
    void DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoMouseMove(TShiftState shift, int x, int y) override;

private:
    friend class TTBToolbarView;
    friend class TTBChevronItem;

    TTBFloatingLayout CalculateFloating(int floatingWidth);
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    bool Loading() const { return ComponentState().Contains(csLoading); }
    void ControlChange(TControl* control, bool inserting);
    void ControlListChange(TControl* control, bool inserting);
    void HintShow(THintInfo& info);
    bool SetCursorMessage(TMessage& message);
    bool SysCommand(TMessage& message);
    void SetMenuBarHook(bool registered);
    static void GetMessageHook(THookProcCode code, HWND wnd, WPARAM wParam, LPARAM lParam);
    static bool AppSysCommandWalk(TWinControl* parent, TMessage& message);
    void FontSettingChanged();

    TPoint FBaseSize;
    TTBChevronItem* FChevronItem = nullptr;
    bool FChevronMoveItems = true;
    int FDisableAlignArrange = 0;
    int FFloatingWidth = 0;
    bool FHookRegistered = false;
    bool FIgnoreMouseLeave = false;
    TTBRootItem* FItem = nullptr;
    int FLastWrappedLines = 0;
    bool FMenuBar = false;
    bool FProcessShortCuts = false;
    bool FMainWindowHookInstalled = false;
    TTBShrinkMode FShrinkMode = tbsmChevron;
    std::unique_ptr<TTBToolbarResize> FResize;
    bool FSystemFont = true;
    bool FUpdateActions = true;
    TTBCustomItem* FMDIButtonsItem = nullptr;
    TTBCustomItem* FMDISystemMenuItem = nullptr;
    TTBToolbarView* FView = nullptr;
};

// The published toolbar.
class TTBToolbar : public TTBCustomToolbar {
    MQ_CLASS(TTBToolbar, TTBCustomToolbar)
public:
    using TTBCustomToolbar::TTBCustomToolbar;
};

// Unit start-up: registers the toolbar for the form reader.
void TBToolbarInitialize();
