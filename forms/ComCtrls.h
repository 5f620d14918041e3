/*
 * Declares the tab, status and progress controls. A TTabSheet keeps a back-pointer to its
 * TPageControl. The page control keeps every sheet in FPages together with the active one, and the
 * two classes are friends so that sheets can insert, remove and move themselves through the page
 * control's private methods. TStatusBar owns a collection of TStatusPanel items; each panel setter
 * reports a real change through Changed(). TProgressBar keeps its range, position and step in
 * plain fields next to its window.
 */
#pragma once
// Page control with tab sheets (tabs can be hidden while the sheet stays), status bar with panels (one may
// be owner-drawn through OnDrawPanel) and progress bar: the system's common controls.

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "forms/Controls.h"
#include "rtl/Collection.h"

class TPageControl;

class TTabSheet : public TCustomControl {
    MQ_CLASS(TTabSheet, TCustomControl)
public:
    explicit TTabSheet(TComponent* owner);
    void BeforeDestruction() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* pageControl);
    // Index among all sheets of the page control.
    int PageIndex() const;
    void SetPageIndex(int index);
    // Index among the shown tabs; -1 when the tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool visible);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v) { FImageIndex = v; }

    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void Dispatch(TMessage& message) override;

private:
    friend class TPageControl;
    // Written by SetPageControl and, through the friendship, by TPageControl; PageIndex and
    // TabIndex are worked out relative to this control.
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    // -1 by default. SetImageIndex only stores the value and sends no notification, so nothing
    // redraws by itself.
    int FImageIndex = -1;
};

using TTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
    MQ_CLASS(TPageControl, TWinControl)
public:
    explicit TPageControl(TComponent* owner);

    // Counts FPages, which holds every sheet whether or not its tab is shown; this is why
    // PageCount can differ from the number of visible tabs.
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    // Shows the page (no OnChange: that is for the user's choice). A page with a hidden tab can be active.
    void SetActivePage(TTabSheet* page);
    // Derived from the active sheet's own PageIndex, so it tracks moved pages and gives -1 when no
    // page is active.
    int ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
    void SetActivePageIndex(int index);
    // The selected tab among the shown ones, -1 for none.
    int TabIndex() const;
    void SelectNextPage(bool forward);

    // Where the sheets go, in client coordinates.
    TRect DisplayRect();

    TNotifyEvent OnChange;
    // The handler gets AllowChange by reference, so it can write its answer back into the caller's
    // variable.
    TTabChangingEvent OnChanging;

    void Dispatch(TMessage& message) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void AlignControls(TRect& rect) override;
    virtual void Change();
    virtual bool CanChange();

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void UpdateTabs();
    void ChangeActivePage(TTabSheet* page);
    void TabsChanged();

    // The position in this vector is the sheet's PageIndex.
    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    TTabSheet* FLoadedActivePage = nullptr;
};

MQ_ENUM(TStatusPanelStyle, psText, psOwnerDraw)
MQ_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusPanel : public TCollectionItem {
    MQ_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

    const std::string& Text() const { return FText; }
    // Each setter compares first and calls Changed() only on a real difference. For example,
    // setting "Ready" twice notifies the collection once.
    void SetText(const std::string& v) { if (v != FText) { FText = v; Changed(); } }
    int Width() const { return FWidth; }
    void SetWidth(int v) { if (v != FWidth) { FWidth = v; Changed(); } }
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle v) { if (v != FStyle) { FStyle = v; Changed(); } }
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel v) { if (v != FBevel) { FBevel = v; Changed(); } }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { if (v != FAlignment) { FAlignment = v; Changed(); } }

private:
    std::string FText;
    // A new panel is 50 pixels wide, has a lowered bevel, holds left-justified text and uses
    // psText.
    int FWidth = 50;
    TStatusPanelStyle FStyle = psText;
    TStatusPanelBevel FBevel = pbLowered;
    TAlignment FAlignment = taLeftJustify;
};

class TStatusBar;
using TDrawPanelEvent = TEvent<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
    MQ_CLASS(TStatusBar, TCustomControl)
public:
    explicit TStatusBar(TComponent* owner);

    TCollection* Panels() const { return FPanels.get(); }
    // Uses static_cast without a check, so the panel collection must hold only TStatusPanel items.
    // AddPanel makes the same assumption about the item that Add returns.
    TStatusPanel* Panel(int index) const { return static_cast<TStatusPanel*>(FPanels->Items(index)); }
    TStatusPanel* AddPanel() { return static_cast<TStatusPanel*>(FPanels->Add()); }
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool v);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& v);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool v);
    // The panel's rectangle in the bar's client coordinates.
    TRect PanelRect(int index);

    TDrawPanelEvent OnDrawPanel;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void PaintWindow(HDC dc) override;
    virtual void DrawPanel(TStatusPanel* panel, const TRect& rect);

private:
    void PanelsChanged(TCollectionItem* item);
    void UpdatePanels();

    // The bar owns the panel collection. Panels() and Panel() only lend out pointers into it.
    TOwned<TCollection> FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
};

class TProgressBar : public TWinControl {
    MQ_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner);

    int Min() const { return FMin; }
    void SetMin(int v);
    int Max() const { return FMax; }
    void SetMax(int v);
    int Position() const;
    void SetPosition(int v);
    int Step() const { return FStep; }
    // Only stores the value. The step takes effect at the next StepIt.
    void SetStep(int v) { FStep = v; }
    // Reads the current Position() and hands Position() plus FStep to SetPosition. With Position
    // 30 and Step 10, the call is SetPosition(40); what happens past Max is up to SetPosition.
    void StepIt() { SetPosition(Position() + FStep); }
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool v);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    bool FSmooth = false;
};
