/*
 * Implements tab sheets and the page control, the status bar and the progress bar over the common
 * controls. A sheet joins a page control through SetPageControl, which parents it and appends it
 * to FPages. FPages holds the page order, and UpdateTabs rebuilds the native tabs from the pages
 * whose tab is visible. ChangeActivePage switches pages by sizing and showing the new sheet and
 * then hiding the old one. While the form is loading, the requested active page is kept in
 * FLoadedActivePage and applied in Loaded. The status bar pushes its panel collection to the
 * native window on every collection update. The progress bar mirrors range and position into its
 * window once one exists.
 */
#include "forms/ComCtrls.h"

#include <algorithm>

#include "forms/Forms.h"
#include "rtl/SysUtils.h"
#include "rtl/Text.h"

// ======================================================================================== TTabSheet

const TMetaClass& TTabSheet::StaticClass() {
    static const TMetaClass info = TClassDef<TTabSheet>("TTabSheet")
        .Prop("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, -1)
        .Prop("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
        .Prop("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true)
        .Event("OnHide", &TTabSheet::OnHide)
        .Event("OnShow", &TTabSheet::OnShow);
    return info;
}

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // Sheets start hidden; only ChangeActivePage shows one.
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TTabSheet::BeforeDestruction() {
    Destroying();
    // Leaves the page control's list before destruction goes on, so FPages never keeps a pointer
    // to a freed sheet.
    if (FPageControl) FPageControl->RemovePage(this);
    FPageControl = nullptr;
    TCustomControl::BeforeDestruction();
}

void TTabSheet::SetParentComponent(TComponent* parent) {
    // A form reader that gives a page control as parent goes through SetPageControl, so the sheet
    // is registered as a page and not merely parented.
    if (auto* pageControl = dynamic_cast<TPageControl*>(parent)) SetPageControl(pageControl);
    else TCustomControl::SetParentComponent(parent);
}

// Reports the page control as parent, so sheets are stored under it.
TComponent* TTabSheet::GetParentComponent() const { return FPageControl; }

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    if (pageControl == FPageControl) return;
    // Detaches from the old control first. A null argument therefore just removes the sheet and
    // unparents it.
    if (FPageControl) FPageControl->RemovePage(this);
    FPageControl = nullptr;
    SetParent(pageControl);
    if (pageControl) {
        // FPageControl is set before InsertPage, because InsertPage may activate this page and
        // TabIndex reads FPageControl.
        FPageControl = pageControl;
        pageControl->InsertPage(this);
    }
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    // Position in FPages, counting pages with hidden tabs; -1 when not attached.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (FPageControl) FPageControl->MovePage(this, index);
}

int TTabSheet::TabIndex() const {
    // Position among visible tabs only. For pages A (tab shown), B (hidden), C (shown), C has
    // TabIndex 1 but PageIndex 2, and B has -1.
    if (!FPageControl || !FTabVisible) return -1;
    int index = 0;
    for (TTabSheet* page : FPageControl->FPages) {
        if (page == this) return index;
        if (page->FTabVisible) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool visible) {
    if (visible == FTabVisible) return;
    // Read before the flag changes, because once the tab is hidden TabIndex returns -1.
    const int oldTab = TabIndex();
    FTabVisible = visible;
    if (!FPageControl) return;
    FPageControl->UpdateTabs();
    // Hiding the tab of the active page moves to the neighbouring tab, as a deleted tab does.
    if (!visible && FPageControl->FActivePage == this && !ComponentState().Contains(csLoading)) {
        std::vector<TTabSheet*> shown;
        for (TTabSheet* page : FPageControl->FPages)
            if (page->FTabVisible) shown.push_back(page);
        if (shown.empty()) FPageControl->ChangeActivePage(nullptr);
        else FPageControl->ChangeActivePage(shown[static_cast<size_t>(std::min<int>(oldTab, static_cast<int>(shown.size()) - 1))]);
    }
}

void TTabSheet::Dispatch(TMessage& message) {
    // A caption change alters the tab label, so the tabs are rebuilt.
    if (message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->UpdateTabs();
    // Showing changes when ChangeActivePage shows or hides the sheet, so these events follow page
    // switches.
    if (message.Msg == CM_SHOWINGCHANGED) {
        if (Showing() && OnShow) OnShow(this);
        if (!Showing() && OnHide) OnHide(this);
    }
    TCustomControl::Dispatch(message);
}

// ======================================================================================== TPageControl

const TMetaClass& TPageControl::StaticClass() {
    static const TMetaClass info = TClassDef<TPageControl>("TPageControl")
        .Prop("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
        .Event("OnChange", &TPageControl::OnChange)
        .Event("OnChanging", &TPageControl::OnChanging);
    return info;
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    FControlStyle = TControlStyle{csAcceptsControls, csDoubleClicks};
    // Default size is 289 by 193 pixels.
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TPageControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SysClassName = WC_TABCONTROLW;
    // Keeps the tab control from painting over its sheets.
    params.Style |= WS_CLIPCHILDREN;
}

void TPageControl::CreateWnd() {
    TWinControl::CreateWnd();
    // Tab items live in the native window, so each new window is filled again.
    UpdateTabs();
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FPages[static_cast<size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    UpdateTabs();
    // Pages are appended at the end. The first page with a visible tab added outside loading
    // becomes active.
    if (!FActivePage && !ComponentState().Contains(csLoading) && page->TabVisible()) ChangeActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    const auto it = std::find(FPages.begin(), FPages.end(), page);
    // A sheet not in the list is ignored.
    if (it == FPages.end()) return;
    const int index = static_cast<int>(it - FPages.begin());
    FPages.erase(it);
    // A removed sheet can no longer be the one waiting to be activated after loading.
    if (FLoadedActivePage == page) FLoadedActivePage = nullptr;
    if (FActivePage == page) {
        FActivePage = nullptr;
        if (!ComponentState().Contains(csDestroying) && !FPages.empty())
            ChangeActivePage(FPages[static_cast<size_t>(std::min(index, PageCount() - 1))]);
    }
    UpdateTabs();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    const auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    // Clamped after the erase, so an index equal to the new count appends. Moving to 10 among 3
    // pages inserts at 2, the end.
    index = std::clamp(index, 0, PageCount());
    FPages.insert(FPages.begin() + index, page);
    UpdateTabs();
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Drops a pending after-load page that is being freed, so Loaded never activates a dangling
    // sheet.
    if (operation == opRemove && component == FLoadedActivePage) FLoadedActivePage = nullptr;
}

int TPageControl::TabIndex() const { return FActivePage ? FActivePage->TabIndex() : -1; }

void TPageControl::UpdateTabs() {
    if (!HandleAllocated()) return;
    HWND h = Handle();
    // Rebuilt from scratch, so native tab positions always equal each visible page's TabIndex.
    TabCtrl_DeleteAllItems(h);
    int index = 0;
    for (TTabSheet* page : FPages) {
        if (!page->TabVisible()) continue;
        std::wstring text = Utf8ToWide(page->Caption());
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
    }
    TabCtrl_SetCurSel(h, TabIndex());
    // The tab strip's height can change with the tabs, so the sheets are resized to the new
    // display area.
    Realign();
}

TRect TPageControl::DisplayRect() {
    // Without a window this is an estimate with 4-pixel margins and a 24-pixel tab strip, held at
    // least 4 by 24 so a small control never gives negative sizes.
    if (!HandleAllocated()) return Rect(4, 24, std::max(4, Width() - 4), std::max(24, Height() - 4));
    RECT r;
    GetClientRect(Handle(), &r);
    // FALSE turns the window rectangle into the area below the tabs where pages go.
    TabCtrl_AdjustRect(Handle(), FALSE, &r);
    return FromRECT(r);
}

void TPageControl::AlignControls(TRect& rect) {
    const TRect display = DisplayRect();
    // Every sheet, hidden or not, is sized to the display area, so switching pages needs no
    // layout.
    for (TTabSheet* page : FPages) page->SetBounds(display.Left, display.Top, display.Width(), display.Height());
    rect = display;
    TWinControl::AlignControls(rect);
}

void TPageControl::ChangeActivePage(TTabSheet* page) {
    // Re-selecting the current page only resyncs the native tab selection.
    if (page == FActivePage) {
        if (HandleAllocated()) TabCtrl_SetCurSel(Handle(), TabIndex());
        return;
    }
    TCustomForm* form = GetParentForm(this);
    TTabSheet* old = FActivePage;
    // If the focused control is on the outgoing page, focus moves to the page control first, so no
    // hidden control keeps the focus.
    if (old && form && form->ActiveControl() && old->ContainsControl(form->ActiveControl()) && CanFocus()) SetFocus();
    FActivePage = page;
    if (page) {
        const TRect display = DisplayRect();
        page->SetBounds(display.Left, display.Top, display.Width(), display.Height());
        page->BringToFront();
        page->SetVisible(true);
    }
    // The new page is shown before the old one is hidden, so there is no moment with no page
    // visible. OnChanging and OnChange are not fired here; callers that want them call CanChange
    // and Change.
    if (old && old != page) old->SetVisible(false);
    if (HandleAllocated()) TabCtrl_SetCurSel(Handle(), TabIndex());
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // Pages belonging to another control are ignored.
    if (page && page->PageControl() != this) return;
    // During loading the request is only recorded and applied in Loaded.
    if (ComponentState().Contains(csLoading)) {
        FLoadedActivePage = page;
        return;
    }
    ChangeActivePage(page);
}

void TPageControl::SetActivePageIndex(int index) {
    // An out-of-range index deactivates all pages.
    SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SelectNextPage(bool forward) {
    std::vector<TTabSheet*> shown;
    for (TTabSheet* p : FPages)
        if (p->TabVisible()) shown.push_back(p);
    if (shown.empty()) return;
    const auto it = std::find(shown.begin(), shown.end(), FActivePage);
    // If the active page has no visible tab, counting starts at 0, so forward goes to the second
    // shown tab.
    int index = it == shown.end() ? 0 : static_cast<int>(it - shown.begin());
    const int n = static_cast<int>(shown.size());
    // Wraps around both ways: with 3 tabs, backward from 0 gives (0 - 1 + 3) % 3 = 2.
    index = forward ? (index + 1) % n : (index - 1 + n) % n;
    // OnChanging may veto the switch. OnChange fires only after a switch has happened.
    if (!CanChange()) return;
    ChangeActivePage(shown[static_cast<size_t>(index)]);
    Change();
}

void TPageControl::Loaded() {
    TWinControl::Loaded();
    TTabSheet* page = FLoadedActivePage;
    FLoadedActivePage = nullptr;
    // Without a recorded page, the first page with a visible tab becomes active.
    if (!page)
        for (TTabSheet* p : FPages)
            if (p->TabVisible()) {
                page = p;
                break;
            }
    ChangeActivePage(page);
    UpdateTabs();
}

bool TPageControl::CanChange() {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() {
    if (OnChange) OnChange(this);
}

void TPageControl::Dispatch(TMessage& message) {
    if (message.Msg == CN_BASE + WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        if (header->code == TCN_SELCHANGING) {
            // A TRUE result makes the native control refuse the tab change when OnChanging vetoes
            // it.
            message.Result = CanChange() ? FALSE : TRUE;
            return;
        }
        if (header->code == TCN_SELCHANGE) {
            // Maps the native tab back to a page by counting only pages with visible tabs, the
            // same order UpdateTabs used.
            const int tab = TabCtrl_GetCurSel(Handle());
            int index = 0;
            for (TTabSheet* page : FPages) {
                if (!page->TabVisible()) continue;
                if (index++ == tab) {
                    ChangeActivePage(page);
                    break;
                }
            }
            Change();
            return;
        }
        // Other reflected notifications are consumed without further handling.
        return;
    }
    if (message.Msg == WM_SIZE || message.Msg == CM_FONTCHANGED) {
        TWinControl::Dispatch(message);
        // A size or font change moves the display area, so sheets are realigned after the default
        // handling.
        Realign();
        return;
    }
    TWinControl::Dispatch(message);
}

// ======================================================================================== TStatusBar

const TMetaClass& TStatusPanel::StaticClass() {
    static const TMetaClass info = TClassDef<TStatusPanel>("TStatusPanel")
        .Prop("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, taLeftJustify)
        .Prop("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, pbLowered)
        .Prop("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle, psText)
        .Prop("Text", &TStatusPanel::Text, &TStatusPanel::SetText, std::string())
        .Prop("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, 50);
    return info;
}

const TMetaClass& TStatusBar::StaticClass() {
    static const TMetaClass info = TClassDef<TStatusBar>("TStatusBar")
        .Nested("Panels", &TStatusBar::Panels)
        .Prop("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
        .Prop("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText, std::string())
        .Prop("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true)
        .Event("OnDrawPanel", &TStatusBar::OnDrawPanel);
    return info;
}

TStatusBar::TStatusBar(TComponent* owner)
    : TCustomControl(owner),
      FPanels(MakeOwned<TCollection>([](TCollection* c) -> TCollectionItem* { return New<TStatusPanel>(c); })) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
    // Every change to the panel collection is pushed to the native window at once.
    FPanels->OnUpdate = [this](TCollectionItem*) { UpdatePanels(); };
    SetBounds(0, 0, 240, 19);
    // Default size is 240 by 19 pixels, docked to the bottom.
    SetAlign(alBottom);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TStatusBar::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.SysClassName = STATUSCLASSNAMEW;
    // The native bar must not position or size itself, because the control's own bounds and
    // alignment place it.
    params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | WS_CLIPCHILDREN;
    // The size grip is a creation-time style, which is why SetSizeGrip recreates the window.
    if (FSizeGrip) params.Style |= SBARS_SIZEGRIP;
}

void TStatusBar::CreateWnd() {
    TCustomControl::CreateWnd();
    UpdatePanels();
}

// Calls TWinControl::PaintWindow directly, skipping TCustomControl's version.
void TStatusBar::PaintWindow(HDC dc) { TWinControl::PaintWindow(dc); }

void TStatusBar::SetSimplePanel(bool v) {
    if (v == FSimplePanel) return;
    FSimplePanel = v;
    UpdatePanels();
}

void TStatusBar::SetSimpleText(const std::string& v) {
    FSimpleText = v;
    UpdatePanels();
}

void TStatusBar::SetSizeGrip(bool v) {
    if (v == FSizeGrip) return;
    FSizeGrip = v;
    RecreateWnd();
}

void TStatusBar::UpdatePanels() {
    if (!HandleAllocated()) return;
    HWND h = Handle();
    // Switches the native bar between simple mode and parts mode on every update.
    SendMessageW(h, SB_SIMPLE, FSimplePanel, 0);
    if (FSimplePanel) {
        // Part 255 is the native bar's simple-mode text. The converted string lives until the end
        // of the statement, so the pointer is valid during the send.
        SendMessageW(h, SB_SETTEXTW, 255 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(Utf8ToWide(FSimpleText).c_str()));
        return;
    }
    const int count = FPanels->Count();
    // At least one entry, so a bar with no panels still gets one part reaching the right edge.
    std::vector<int> edges(static_cast<size_t>(std::max(count, 1)), -1);
    int edge = 0;
    for (int i = 0; i < count; ++i) {
        edge += Panel(i)->Width();
        // Edges are running right-hand positions, and the last part stretches to the window's edge
        // (-1). Widths 50, 100, 80 give 50, 150, -1.
        edges[static_cast<size_t>(i)] = i == count - 1 ? -1 : edge;
    }
    SendMessageW(h, SB_SETPARTS, static_cast<WPARAM>(std::max(count, 1)), reinterpret_cast<LPARAM>(edges.data()));
    for (int i = 0; i < count; ++i) {
        TStatusPanel* panel = Panel(i);
        WPARAM flags = static_cast<WPARAM>(i);
        if (panel->Bevel() == pbNone) flags |= SBT_NOBORDERS;
        if (panel->Bevel() == pbRaised) flags |= SBT_POPOUT;
        if (panel->Style() == psOwnerDraw) {
            // Owner-drawn parts get the panel index as their data and are painted through
            // WM_DRAWITEM in Dispatch.
            SendMessageW(h, SB_SETTEXTW, flags | SBT_OWNERDRAW, static_cast<LPARAM>(i));
            continue;
        }
        std::string text = panel->Text();
        // The status control centres text after one tab and right-aligns text after two.
        if (panel->Alignment() == taCenter) text = "\t" + text;
        if (panel->Alignment() == taRightJustify) text = "\t\t" + text;
        SendMessageW(h, SB_SETTEXTW, flags, reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
    }
}

TRect TStatusBar::PanelRect(int index) {
    RECT r{};
    // Asks the native window for the rectangle of part `index`.
    SendMessageW(Handle(), SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return FromRECT(r);
}

void TStatusBar::DrawPanel(TStatusPanel* panel, const TRect& rect) {
    // Without a handler the panel is just filled with the brush, which Dispatch set to the bar's
    // colour.
    if (OnDrawPanel) OnDrawPanel(this, panel, rect);
    else Canvas()->FillRect(rect);
}

void TStatusBar::Dispatch(TMessage& message) {
    if (message.Msg == CN_BASE + WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        const int index = static_cast<int>(item->itemID);
        // itemID is the part number; parts beyond the panel list are left unpainted.
        if (index >= 0 && index < FPanels->Count()) {
            TCanvas* canvas = Canvas();
            const int saved = SaveDC(item->hDC);
            // The canvas borrows the control's DC for this paint only. It is detached and the DC
            // state restored on both the normal and the exception path, so neither keeps the
            // other's handle or settings.
            canvas->SetHandle(item->hDC);
            try {
                canvas->Font()->Assign(Font());
                canvas->Brush()->SetColor(Color());
                DrawPanel(Panel(index), FromRECT(item->rcItem));
            } catch (...) {
                canvas->SetHandle(nullptr);
                RestoreDC(item->hDC, saved);
                throw;
            }
            canvas->SetHandle(nullptr);
            RestoreDC(item->hDC, saved);
        }
        // Reports the item as drawn, whether a panel was painted or not.
        message.Result = TRUE;
        return;
    }
    TCustomControl::Dispatch(message);
}

// ======================================================================================== TProgressBar

const TMetaClass& TProgressBar::StaticClass() {
    static const TMetaClass info = TClassDef<TProgressBar>("TProgressBar")
        .Prop("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
        .Prop("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
        .Prop("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
        .Prop("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false)
        .Prop("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10);
    return info;
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    // Default size is 150 by 16 pixels.
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SysClassName = PROGRESS_CLASSW;
    // Smoothness is a creation-time style, which is why SetSmooth recreates the window.
    if (FSmooth) params.Style |= PBS_SMOOTH;
}

void TProgressBar::CreateWnd() {
    TWinControl::CreateWnd();
    // A new window starts with its own defaults, so the stored range and position are pushed into
    // it. The low bound goes in wParam and the high bound in lParam.
    SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

void TProgressBar::SetMin(int v) {
    FMin = v;
    if (HandleAllocated()) SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}

void TProgressBar::SetMax(int v) {
    FMax = v;
    if (HandleAllocated()) SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}

int TProgressBar::Position() const {
    // With a window, the position is read back from the control, not from FPosition.
    if (const_cast<TProgressBar*>(this)->HandleAllocated())
        return static_cast<int>(SendMessageW(const_cast<TProgressBar*>(this)->Handle(), PBM_GETPOS, 0, 0));
    return FPosition;
}

void TProgressBar::SetPosition(int v) {
    // Clamped into the range whichever of Min and Max is larger, e.g. 150 with Min 0 and Max 100
    // becomes 100. While loading, the value is kept as given, since Min and Max may not have been
    // read yet.
    FPosition = ComponentState().Contains(csLoading) ? v : std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax));
    if (HandleAllocated()) SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

void TProgressBar::SetSmooth(bool v) {
    if (v == FSmooth) return;
    FSmooth = v;
    RecreateWnd();
}
