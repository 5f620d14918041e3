/*
 * Measures, hit-tests, executes and describes one item in one view. It also handles the mouse,
 * hints and accessibility for that item. Construction and destruction move a live count up and
 * down. BeforeDestruction leaves the click queue and releases the accessibility object before the
 * base class runs. Most answers combine the view's state (toolbar, popup, orientation, modal,
 * capture) with the item's effective options and style. A press outside the button part opens the
 * child popup, a toolbar-style press inside it takes the capture, and MouseUp later decides from
 * that capture whether to execute.
 */
#include "toolbar/TBItemViewer.h"

#include "forms/Actions.h"
#include "forms/Forms.h"
#include "forms/ImgList.h"
#include "rtl/SysUtils.h"
#include "toolbar/TBAcc.h"
#include "toolbar/TBItemClickQueue.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"
#include "toolbar/Tbcommon.h"

MQ_DEFINE_CLASS(TTBItemViewer)
MQ_DEFINE_CLASS(TTBSeparatorItemViewer)

namespace {

// Accessible roles of the viewers (the system's ROLE_SYSTEM_xxx numbers).
constexpr int kRoleClient = 10;
constexpr int kRoleMenuItem = 12;
constexpr int kRoleSeparator = 21;
constexpr int kRolePushButton = 43;
constexpr int kRoleButtonMenu = 57;

// Width of a toolbar combo's drop-down arrow part.
constexpr int kComboArrowWidth = 11;
// Extra space a toolbar-style item takes in both directions.
constexpr int kToolbarExtra = 6;
// A plain drop-down arrow's share of a toolbar button.
constexpr int kDropdownArrowWidth = 8;

// The mouse handlers end the modal loop only for such a view, and AccSelect enters the toolbar
// loop only from one.
bool IsTopLevel(TTBView* view) { return !view->ParentView() && !view->IsPopup(); }

}  // namespace

TTBItemViewer::TTBItemViewer(TTBView* view, TTBCustomItem* item, int groupLevel)
    : GroupLevel(groupLevel), FItem(item), FView(view) {
    // Paired with the count down in the destructor, so the count follows the number of viewers
    // alive.
    TBItemLiveCountUp();
}

TTBItemViewer::~TTBItemViewer() { TBItemLiveCountDown(); }

void TTBItemViewer::BeforeDestruction() {
    // Takes the viewer out of the queue that PostAccSelect fills, so a pending request does not
    // run against a viewer being destroyed.
    TBItemLeaveClickQueue(this);
    ReleaseAccObject();
    TObject::BeforeDestruction();
}

// ---- simple queries ----

bool TTBItemViewer::IsToolbarSize() {
    // Toolbar size and toolbar style hold for every item on a toolbar view; elsewhere the item
    // opts in through its effective options.
    return FView->IsToolbar() || FItem->EffectiveOptions().Contains(tboToolbarSize);
}

bool TTBItemViewer::IsToolbarStyle() {
    return FView->IsToolbar() || FItem->EffectiveOptions().Contains(tboToolbarStyle);
}

std::string TTBItemViewer::GetCaptionText() {
    const std::string& caption = FItem->Caption();
    // Text from the first tab on is dropped, so "Open\tCtrl+O" gives "Open"; with no tab, find
    // gives npos and substr keeps the whole caption.
    return caption.substr(0, caption.find('\t'));
}

bool TTBItemViewer::CaptionShown() {
    // An image-above-caption item counts its caption as shown even when it is empty.
    if (FItem->EffectiveOptions().Contains(tboImageAboveCaption)) return true;
    if (GetCaptionText().empty()) return false;
    const TTBItemDisplayMode mode = FItem->DisplayMode();
    // At toolbar size an item with an image hides its caption unless its mode is text only or
    // image and text; in menus a non-empty caption is always shown.
    return !(IsToolbarSize() && FItem->ImageIndex() >= 0 && mode != nbdmTextOnly && mode != nbdmImageAndText);
}

bool TTBItemViewer::ImageShown() {
    // Default and image-and-text modes show the image everywhere, text-only-in-menus only in
    // toolbar style, and any other mode never.
    if (FItem->ImageIndex() < 0) return false;
    switch (FItem->DisplayMode()) {
        case nbdmDefault:
        case nbdmImageAndText: return true;
        case nbdmTextOnlyInMenus: return IsToolbarStyle();
        default: return false;
    }
}

TCustomImageList* TTBItemViewer::GetImageList() {
    if (FItem->Images()) return FItem->Images();
    // Walks up through the parent views; at each level the current parent item's submenu images
    // win over the parent item's, and the first list found is used.
    for (TTBView* v = FView; v; v = v->ParentView()) {
        if (v->CurParentItem() && v->CurParentItem()->SubMenuImages()) return v->CurParentItem()->SubMenuImages();
        if (v->ParentItem() && v->ParentItem()->SubMenuImages()) return v->ParentItem()->SubMenuImages();
    }
    return nullptr;
}

bool TTBItemViewer::IsRotated() {
    // Only vertical views rotate, and an item stays upright with tboNoRotation or with its image
    // above the caption.
    const TTBItemOptions options = FItem->EffectiveOptions();
    return FView->Orientation() == tbvoVertical && !options.Contains(tboNoRotation) &&
           !options.Contains(tboImageAboveCaption);
}

bool TTBItemViewer::UsesSameWidth() {
    const TTBItemOptions options = FItem->EffectiveOptions();
    return options.Contains(tboImageAboveCaption) && options.Contains(tboSameWidth) && IsToolbarSize();
}

bool TTBItemViewer::IsPtInButtonPart(int x, int y) {
    (void)y;
    // Only x matters. For a combo the button part is left of the arrow, so a 60-wide toolbar combo
    // counts x < 49. A non-combo submenu has no button part, and every other item is all button.
    const TTBItemStyle style = FItem->ItemStyle();
    if (style.Contains(tbisCombo))
        return x < BoundsRect.Width() - (IsToolbarStyle() ? kComboArrowWidth : GetSystemMetrics(SM_CXMENUCHECK));
    return !style.Contains(tbisSubmenu);
}

void TTBItemViewer::Entering(TTBItemViewer*) {
    if (FItem->OnSelect) FItem->OnSelect(FItem, this, true);
}

void TTBItemViewer::Leaving() {
    if (FItem->OnSelect) FItem->OnSelect(FItem, this, false);
}

void TTBItemViewer::KeyDown(WORD&, TShiftState) {}
void TTBItemViewer::MouseMove(int, int) {}
void TTBItemViewer::MouseWheel(int, int, int) {}
void TTBItemViewer::GetCursor(TPoint, HCURSOR&) {}
// Repaints the viewer when the view loses the capture, so it stops looking pushed.
void TTBItemViewer::LosingCapture() { FView->Invalidate(this); }
bool TTBItemViewer::GetAccValue(std::string&) { return false; }

int TTBItemViewer::GetAccRole() {
    // Order matters: a control item is a client and a separator a separator. Anything else in a
    // popup or menu bar is a menu item. On other bars, a submenu is a button menu and the rest are
    // push buttons.
    if (FItem->Is<TTBControlItem>()) return kRoleClient;
    if (FItem->ItemStyle().Contains(tbisSeparator)) return kRoleSeparator;
    if (FView->IsPopup() || FView->Style().Contains(vsMenuBar)) return kRoleMenuItem;
    if (FItem->ItemStyle().Contains(tbisSubmenu)) return kRoleButtonMenu;
    return kRolePushButton;
}

int TTBItemViewer::GetIndex() { return FView->IndexOf(this); }

// Subtracts the viewer's top-left corner from a point in the view's client coordinates: (30,12)
// over bounds starting at (20,5) gives (10,7).
TPoint TTBItemViewer::ScreenToClient(TPoint p) { return TPoint{p.X - BoundsRect.Left, p.Y - BoundsRect.Top}; }

bool TTBItemViewer::DoExecute() {
    // The base viewer ends the modal loop with itself as the clicked viewer; an override returning
    // false keeps Execute from giving it priority.
    FView->EndModalWithClick(this);
    return true;
}

void TTBItemViewer::Execute(bool givePriority) {
    if (DoExecute() && givePriority) FView->GivePriority(this);
}

std::string TTBItemViewer::GetHintText() {
    // The short part of the item's hint comes first. The caption stands in only for a non-submenu,
    // a combo or an item with a hidden caption. A plain submenu showing its caption therefore gets
    // no caption hint.
    std::string hint = GetShortHint(FItem->Hint());
    const TTBItemStyle style = FItem->ItemStyle();
    if (hint.empty() && (!style.Contains(tbisSubmenu) || style.Contains(tbisCombo) || !CaptionShown()))
        hint = StripAccelChars(StripTrailingPunctuation(GetCaptionText()));
    if (auto* action = dynamic_cast<TCustomAction*>(FItem->Action()))
        if (!action->DoHint(hint)) hint.clear();
    if (!hint.empty() && FItem->ShortCut() != scNone && Application->HintShortCuts())
        hint = Format("%s (%s)", hint.c_str(), ShortCutToText(FItem->ShortCut()).c_str());
    return hint;
}

// Posted by an accessibility client's select or default action; by now the viewer may no longer qualify.
void TTBItemViewer::AccSelect(bool execute) {
    // Executing requires an actionable viewer, while selecting only requires a view that can take
    // the focus.
    if (execute ? !TBAccIsActionable(this) : !TBAccIsFocusable(FView)) return;
    FView->Select(this, false);
    FView->ScrollSelectedIntoView();
    // In a modal loop, selecting is enough (executing too if asked). A top-level view without the
    // capture instead enters the toolbar loop, flagged as coming from accessibility, with
    // execution passed as an option.
    if (FView->State().Contains(vsModal)) {
        if (execute) FView->ExecuteSelected(false);
    } else if (IsTopLevel(FView) && !FView->Capture()) {
        FView->EnterToolbarLoop(execute ? TTBEnterToolbarLoopOptions{tbetExecuteSelected, tbetFromMSAA}
                                        : TTBEnterToolbarLoopOptions{tbetFromMSAA});
    }
}

// Queues 1 for execute and 0 for select.
void TTBItemViewer::PostAccSelect(bool execute) { TBItemQueueClick(this, execute ? 1 : 0); }

// ---- size ----

void TTBItemViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    const bool toolbarStyle = IsToolbarStyle();
    // Toolbar style starts both sizes at a 6-pixel margin; menu style starts at 0.
    width = height = toolbarStyle ? kToolbarExtra : 0;
    HDC dc = canvas->HandleWithFont();
    // Menu lines always measure their caption, toolbar items only when it is shown.
    if (!toolbarStyle || CaptionShown()) {
        const std::string text = GetCaptionText();
        if (IsRotated()) {
            // Rotated text swaps the axes, so the line height adds to the width and the text
            // length to the height. The rotated font is selected only while measuring; if it can't
            // be made, the current font measures instead.
            HFONT rotated = CreateRotatedFont(dc);
            HGDIOBJ old = rotated ? SelectObject(dc, rotated) : nullptr;
            width += GetTextHeight(dc);
            height += GetTextWidth(dc, text, true) + (toolbarStyle ? kToolbarExtra : 0);
            if (rotated) {
                SelectObject(dc, old);
                DeleteObject(rotated);
            }
        } else {
            height += GetTextHeight(dc);
            width += GetTextWidth(dc, text, true) + (toolbarStyle ? kToolbarExtra : 0);
        }
    }
    TCustomImageList* images = GetImageList();
    if (toolbarStyle) {
        if (ImageShown() && images) {
            // Stacked image and caption add heights and keep the width at least image width plus
            // 7. Side by side, they add image width plus 1 and keep height at least image height
            // plus 6, so 16x16 images give at least 22.
            if (IsRotated() || FItem->EffectiveOptions().Contains(tboImageAboveCaption)) {
                height += images->Height();
                width = Max(width, images->Width() + 7);
            } else {
                width += images->Width() + 1;
                height = Max(height, images->Height() + 6);
            }
        }
        // A combo adds its 11-pixel arrow column. A plain drop-down arrow adds 8 pixels along the
        // bar: to the height in a vertical view, otherwise to the width.
        if (FItem->ItemStyle().Contains(tbisSubmenu)) {
            if (FItem->ItemStyle().Contains(tbisCombo)) width += kComboArrowWidth;
            else if (FItem->EffectiveOptions().Contains(tboDropdownArrow)) {
                if (FView->Orientation() == tbvoVertical) height += kDropdownArrowWidth;
                else width += kDropdownArrowWidth;
            }
        }
        return;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    height += metrics.tmExternalLeading + 4;
    // The image column is square at the line height; with a list it keeps the list's proportions,
    // each side plus 3. For 16x16 images and an 18-pixel line, the height becomes 19 and the
    // column 19.
    int imageAreaWidth = height;
    if (images) {
        height = Max(height, images->Height() + 3);
        imageAreaWidth = MulDiv(images->Width() + 3, height, images->Height() + 3);
    }
    width += imageAreaWidth + 6;
    const std::string shortCut = FItem->GetShortCutText();
    // The shortcut gap is the line height minus 6. The final addition reserves a square column at
    // the right, where Paint ends the shortcut and draws the submenu arrow.
    if (!shortCut.empty()) width += GetTextWidth(dc, shortCut, false) + height - 6;
    width += height;
}

void TTBSeparatorItemViewer::CalcSize(TCanvas* canvas, int& width, int& height) {
    if (IsToolbarStyle()) {
        // In toolbar style the separator is 6 by 6 whatever was passed in.
        width = height = kToolbarExtra;
        return;
    }
    // In menus, two thirds of the text height, rounded up, is added to the height passed in (16
    // gives 11); the width is left alone.
    height += DivRoundUp(GetTextHeight(canvas->HandleWithFont()) * 2, 3);
}

// ---- mouse ----

void TTBItemViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    // A disabled item does nothing except end the modal loop on a top-level bar.
    if (!FItem->Enabled()) {
        if (IsTopLevel(FView)) FView->EndModal();
        return;
    }
    if (!IsPtInButtonPart(x, y)) {
        // Remembers which viewer had its popup open, so a second press on an open top-level item
        // can be told apart.
        TTBItemViewer* wasOpen = FView->OpenViewer();
        FView->OpenChildPopup(false);
        if (!FView->OpenViewer()) return;
        // This flag reaches MouseUp, which then ends the modal loop, so a second press on an open
        // menu closes it on release.
        if (wasOpen == this && IsTopLevel(FView)) mouseDownOnMenu = true;
        const TTBItemStyle style = FItem->ItemStyle();
        // On a double click on a non-combo submenu, the first qualifying popup item runs: a
        // default item that is shown or clipped, selectable, enabled and visible.
        if (shift.Contains(ssDouble) && style.Contains(tbisSubmenu) && !style.Contains(tbisCombo))
            if (TTBView* popupView = FView->OpenViewerView())
                for (int i = 0; i < popupView->ViewerCount(); ++i) {
                    TTBItemViewer* v = popupView->Viewers(i);
                    TTBCustomItem* sub = v->Item();
                    if ((v->Show || v->Clipped) && sub->EffectiveOptions().Contains(tboDefault) &&
                        sub->ItemStyle().Contains(tbisSelectable) && sub->Enabled() && sub->Visible()) {
                        v->Execute(true);
                        break;
                    }
                }
        return;
    }
    // In the button part a toolbar-style item closes child popups, takes the capture and repaints
    // as pushed; MouseUp executes it only if that capture is still held.
    if (IsToolbarStyle()) {
        FView->CloseChildPopups();
        FView->SetCapture();
        FView->Invalidate(this);
    }
}

void TTBItemViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    // Read before CancelCapture, because it decides below whether a toolbar-style item executes.
    const bool hadCapture = FView->Capture();
    FView->CancelCapture();
    const TTBItemStyle style = FItem->ItemStyle();
    // Execution needs the pointer still over this viewer as the selected one, an enabled item and
    // a style that does not pass clicks through.
    if (FView->MouseOverSelected() && FView->Selected() == this && FItem->Enabled() &&
        !style.Contains(tbisClicksTransparent)) {
        if (!style.Contains(tbisSubmenu) || IsPtInButtonPart(x, y)) {
            // Menu-style items execute on release alone; toolbar-style items execute only after
            // holding the capture from their press.
            if (hadCapture || !IsToolbarStyle()) {
                Execute(true);
                return;
            }
        } else {
            // A release on the arrow part keeps the popup open unless it is a second press on an
            // already open top-level item.
            if (mouseWasDownOnMenu && IsTopLevel(FView)) FView->EndModal();
            return;
        }
    }
    // Every remaining release on a top-level bar ends the modal loop.
    if (IsTopLevel(FView)) FView->EndModal();
}
