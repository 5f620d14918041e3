// An item viewer's accessibility object, the viewer's side of it, and what a client may do with a viewer.

#include <windows.h>

#include "toolbar/TBAcc.h"
#include "toolbar/TBAccCalls.h"
#include "toolbar/TBItemCustom.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

using namespace tbacc;

namespace {

// Top level means the view has no parent view and is not a popup; only then does accSelect post
// its follow-up.
bool IsTopLevel(TTBView* view) { return !view->ParentView() && !view->IsPopup(); }
// A viewer's submenu counts as open exactly when its own view records it as the open viewer.
bool SubmenuOpen(TTBItemViewer* viewer) { return viewer->View()->OpenViewer() == viewer; }
// Either flag makes a viewer count as present. get_accState then leaves out
// STATE_SYSTEM_INVISIBLE, and accSelect accepts the viewer.
bool ShownOrClipped(TTBItemViewer* viewer) { return viewer->Show || viewer->Clipped; }

// The viewer's bounds on the screen; false while its view has no window.
bool ScreenBounds(TTBItemViewer* viewer, TRect& r) {
    // BoundsRect is in the view window's client coordinates, so the client origin's screen
    // position is added to all four edges. Bounds (10,0,50,22) in a client area whose origin lies
    // at screen (300,200) become (310,200,350,222).
    TWinControl* window = viewer->View()->Window();
    if (!window || !window->HandleAllocated()) return false;
    POINT origin{0, 0};
    ClientToScreen(window->Handle(), &origin);
    r = viewer->BoundsRect;
    r.Left += origin.x;
    r.Right += origin.x;
    r.Top += origin.y;
    r.Bottom += origin.y;
    return true;
}

// The nearest viewer a client can see before (or after) this one.
TTBItemViewer* NearestAccessible(TTBItemViewer* viewer, bool forward) {
    TTBView* view = viewer->View();
    const int step = forward ? 1 : -1;
    // Starts one step away from the viewer's own index and checks the bounds before each access,
    // so the first viewer going back, or the last going forward, yields nullptr. With viewers [A,
    // B hidden, C], going forward from A skips B and returns C.
    for (int i = view->IndexOf(viewer) + step; i >= 0 && i < view->ViewerCount(); i += step)
        if (view->Viewers(i)->IsAccessible()) return view->Viewers(i);
    return nullptr;
}

// The popup view this viewer opened, or nullptr.
TTBView* OpenPopupView(TTBItemViewer* viewer) {
    // Gives the view's open popup only when that popup was opened by this viewer, otherwise
    // nullptr.
    return SubmenuOpen(viewer) ? viewer->View()->OpenViewerView() : nullptr;
}

}  // namespace

// An item must be both enabled and selectable; failing either gets it reported unavailable, and
// TBAccIsActionable turns it down.
bool TBAccIsAvailable(TTBItemViewer* viewer) {
    return viewer->Item()->Enabled() && viewer->Item()->ItemStyle().Contains(tbisSelectable);
}

// Needs an allocated, visible window outside design mode, with every ancestor enabled. After that,
// a modal view always qualifies; otherwise the view's window must be the active window or a
// descendant of it.
bool TBAccIsFocusable(TTBView* view) {
    TWinControl* window = view->Window();
    if (!window || !window->HandleAllocated() || window->ComponentState().Contains(csDesigning)) return false;
    HWND wnd = window->Handle();
    if (!IsWindowVisible(wnd)) return false;
    const HWND desktop = GetDesktopWindow();
    // Walks up the parent chain, stopping at the desktop, so a disabled form that holds the bar
    // also blocks focus.
    for (HWND w = wnd; w && w != desktop; w = GetAncestor(w, GA_PARENT))
        if (!IsWindowEnabled(w)) return false;
    if (view->State().Contains(vsModal)) return true;
    HWND active = GetActiveWindow();
    return active && (active == wnd || IsChild(active, wnd));
}

// The combined gate for actions: the viewer is visible to clients, its item is available, and its
// view could take focus.
bool TBAccIsActionable(TTBItemViewer* viewer) {
    return viewer->IsAccessible() && TBAccIsAvailable(viewer) && TBAccIsFocusable(viewer->View());
}

// ---- the viewer's side ----

IAccessible* TTBItemViewer::GetAccObject() {
    // Made on first request and cached; each call adds a reference that the caller must release.
    if (!FAccObjectInstance) FAccObjectInstance = New<TTBItemViewerAccObject>(this);
    FAccObjectInstance->AddRef();
    return FAccObjectInstance->Interface();
}

// There is no Release: every reference GetAccObject adds belongs to a caller, so the viewer keeps
// only the pointer.
void TTBItemViewer::ReleaseAccObject() {
    if (!FAccObjectInstance) return;
    FAccObjectInstance->ClientIsDestroying();
    FAccObjectInstance = nullptr;
}

// ---- the object ----

const TMetaClass& TTBItemViewerAccObject::StaticClass() {
    static const TMetaClass info = TClassDef<TTBItemViewerAccObject>("TTBItemViewerAccObject");
    return info;
}

// A null FViewer makes Check and the other guards answer E_FAIL.
TTBItemViewerAccObject::TTBItemViewerAccObject(TTBItemViewer* viewer) : FViewer(viewer) {}

TTBItemViewerAccObject::~TTBItemViewerAccObject() {
    // Clears the viewer's cached pointer only while it still names this object, leaving any newer
    // object alone.
    if (FViewer && FViewer->FAccObjectInstance == this) FViewer->FAccObjectInstance = nullptr;
}

// E_FAIL once the viewer is gone, and E_INVALIDARG for any child id but CHILDID_SELF, since an
// item has no simple children.
HRESULT TTBItemViewerAccObject::Check(const VARIANT& child) const {
    if (!FViewer) return E_FAIL;
    return IsSelf(child) ? S_OK : E_INVALIDARG;
}

HRESULT TTBItemViewerAccObject::Nothing(const VARIANT& child) const {
    const HRESULT hr = Check(child);
    return hr == S_OK ? S_FALSE : hr;
}

// Toggles the item. With its submenu open, it closes the child popups and, in a modal view that is
// not a popup, ends the modal state. Otherwise it selects the viewer and defers the rest through
// PostAccSelect(true). Actionability is checked first, so an item that is unavailable or cannot
// take focus gets E_FAIL.
HRESULT TTBItemViewerAccObject::accDoDefaultAction(VARIANT child) {
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        if (!TBAccIsActionable(FViewer)) return E_FAIL;
        TTBView* view = FViewer->View();
        if (SubmenuOpen(FViewer)) {
            // The action of an open submenu closes it.
            view->CloseChildPopups();
            if (view->State().Contains(vsModal) && !view->IsPopup()) view->EndModal();
        } else {
            view->Select(FViewer, false);
            view->ScrollSelectedIntoView();
            // Executing may open menus and run loops: not inside the client's call.
            FViewer->PostAccSelect(true);
        }
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::accSelect(LONG flags, VARIANT child) {
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        // Compares for equality, so SELFLAG_TAKEFOCUS combined with any other flag is rejected.
        if (flags != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
        TTBView* view = FViewer->View();
        if (!TBAccIsFocusable(view) || !ShownOrClipped(FViewer)) return E_FAIL;
        view->Select(FViewer, false);
        view->ScrollSelectedIntoView();
        // Only a view that is neither modal nor a child or popup gets the posted
        // PostAccSelect(false) follow-up; otherwise selecting and scrolling are the whole action.
        if (!view->State().Contains(vsModal) && IsTopLevel(view)) FViewer->PostAccSelect(false);
        return S_OK;
    });
}

// Takes no child argument. Left and top edges are inclusive, right and bottom exclusive, so screen
// bounds (310,200,350,222) contain x 310..349 and y 200..221. A hit answers CHILDID_SELF, and a
// miss answers S_FALSE with an empty variant.
HRESULT TTBItemViewerAccObject::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_POINTER;
    SetEmpty(child);
    return Guarded([&]() -> HRESULT {
        TRect r;
        if (!FViewer || !ScreenBounds(FViewer, r)) return E_FAIL;
        if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return S_FALSE;
        SetInt(child, CHILDID_SELF);
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        TRect r;
        // E_FAIL while the view has no window, leaving all four outputs at zero.
        if (!ScreenBounds(FViewer, r)) return E_FAIL;
        *left = r.Left;
        *top = r.Top;
        *width = r.Width();
        *height = r.Height();
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    SetEmpty(end);
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(start); hr != S_OK) return hr;
        IAccessible* target = nullptr;
        // First and last child both mean the open popup's view object. Up, left and previous all
        // go to the nearest accessible earlier viewer, and down, right and next to the later one,
        // whatever the layout. Unknown directions give S_FALSE.
        switch (direction) {
            case NAVDIR_FIRSTCHILD:
            case NAVDIR_LASTCHILD:
                if (TTBView* popup = OpenPopupView(FViewer)) target = popup->GetAccObject();
                break;
            case NAVDIR_UP:
            case NAVDIR_LEFT:
            case NAVDIR_PREVIOUS:
                if (TTBItemViewer* v = NearestAccessible(FViewer, false)) target = v->GetAccObject();
                break;
            case NAVDIR_DOWN:
            case NAVDIR_RIGHT:
            case NAVDIR_NEXT:
                if (TTBItemViewer* v = NearestAccessible(FViewer, true)) target = v->GetAccObject();
                break;
            default:
                break;
        }
        if (!target) return S_FALSE;
        SetDispatch(end, target);
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return Guarded([&]() -> HRESULT {
        if (!FViewer) return E_FAIL;
        TTBView* popup = OpenPopupView(FViewer);
        // The only child is the open popup, as id 1. CHILDID_SELF is rejected here, unlike in the
        // view object.
        if (child.vt != VT_I4 || child.lVal != 1 || !popup) return E_INVALIDARG;
        *object = popup->GetAccObject();
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::get_accChildCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return Guarded([&]() -> HRESULT {
        if (!FViewer) return E_FAIL;
        *count = OpenPopupView(FViewer) ? 1 : 0;
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        if (!TBAccIsActionable(FViewer)) return S_FALSE;
        // Checked in this order, so an open submenu item reads Close even inside a popup, and a
        // submenu item on a toolbar reads Open rather than Press.
        TTBView* view = FViewer->View();
        if (SubmenuOpen(FViewer)) return ReturnText(action, "Close");
        if (FViewer->Item()->ItemStyle().Contains(tbisSubmenu)) return ReturnText(action, "Open");
        if (view->IsPopup() || view->Style().Contains(vsMenuBar)) return ReturnText(action, "Execute");
        return ReturnText(action, "Press");
    });
}

HRESULT TTBItemViewerAccObject::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    SetEmpty(focus);
    return Guarded([&]() -> HRESULT {
        if (!FViewer) return E_FAIL;
        TTBView* view = FViewer->View();
        // Focus is reported only while the view is modal and this viewer is selected, the same
        // case in which get_accState sets STATE_SYSTEM_FOCUSED.
        if (!view->State().Contains(vsModal) || view->Selected() != FViewer) return S_FALSE;
        SetInt(focus, CHILDID_SELF);
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        if (!FViewer->CaptionShown()) return S_FALSE;
        const char32_t accel = FindAccelChar(FViewer->GetCaptionText());
        // 0 means the caption holds no accelerator, so no shortcut is reported.
        if (accel == 0) return S_FALSE;
        std::string key;
        AppendUtf8(key, accel);
        if (FViewer->View()->IsPopup()) {
            std::wstring wide = Utf8ToWide(key);
            // Lowers in place over the string's exact length, so no terminator is needed. Outside
            // popups the key keeps its case after the Alt key's name and a plus sign.
            CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
            return ReturnText(shortcut, WideToUtf8(wide));
        }
        return ReturnText(shortcut, TBAccAltKeyName() + "+" + key);
    });
}

HRESULT TTBItemViewerAccObject::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        // Accelerator marks are stripped. Outside toolbar style, a non-empty shortcut text follows
        // after a tab, giving for example Open, a tab, then Ctrl+O.
        std::string text = StripAccelChars(FViewer->GetCaptionText());
        const std::string shortCut = FViewer->Item()->GetShortCutText();
        if (!FViewer->IsToolbarStyle() && !shortCut.empty()) text += "\t" + shortCut;
        return ReturnText(name, text);
    });
}

HRESULT TTBItemViewerAccObject::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    return Guarded([&]() -> HRESULT {
        if (!FViewer) return E_FAIL;
        *parent = FViewer->View()->GetAccObject();
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    SetEmpty(role);
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        SetInt(role, FViewer->GetAccRole());
        return S_OK;
    });
}

// A selected viewer is hot-tracked; it is also focused when the view is modal, and pressed when
// the mouse is over it and the view holds capture. Invisible and focusable never come together: a
// viewer neither shown nor clipped is invisible and is not tested for focus.
HRESULT TTBItemViewerAccObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    SetEmpty(state);
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        TTBView* view = FViewer->View();
        TTBCustomItem* item = FViewer->Item();
        LONG flags = 0;
        if (view->Selected() == FViewer) {
            flags |= STATE_SYSTEM_HOTTRACKED;
            if (view->State().Contains(vsModal)) flags |= STATE_SYSTEM_FOCUSED;
            if (view->MouseOverSelected() && view->Capture()) flags |= STATE_SYSTEM_PRESSED;
        }
        if (item->ItemStyle().Contains(tbisSubmenu)) flags |= STATE_SYSTEM_HASPOPUP;
        if (!ShownOrClipped(FViewer)) flags |= STATE_SYSTEM_INVISIBLE;
        else if (TBAccIsFocusable(view)) flags |= STATE_SYSTEM_FOCUSABLE;
        if (!TBAccIsAvailable(FViewer)) flags |= STATE_SYSTEM_UNAVAILABLE;
        if (item->Checked()) flags |= STATE_SYSTEM_CHECKED;
        SetInt(state, flags);
        return S_OK;
    });
}

HRESULT TTBItemViewerAccObject::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        std::string text;
        // S_FALSE with *value still null when the viewer reports no value.
        if (!FViewer->GetAccValue(text)) return S_FALSE;
        return ReturnText(value, text);
    });
}

// ---- what a viewer does not offer ----

HRESULT TTBItemViewerAccObject::get_accDescription(VARIANT child, BSTR* description) {
    // Description, help and help topic are never supplied: a valid self request answers S_FALSE
    // with its outputs cleared.
    if (!description) return E_POINTER;
    *description = nullptr;
    return Nothing(child);
}

HRESULT TTBItemViewerAccObject::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    return Nothing(child);
}

HRESULT TTBItemViewerAccObject::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) {
    if (!helpFile || !topic) return E_POINTER;
    *helpFile = nullptr;
    *topic = 0;
    return Nothing(child);
}

HRESULT TTBItemViewerAccObject::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    SetEmpty(selection);
    // An item never reports a selection: S_FALSE, or E_FAIL once the viewer is gone.
    return FViewer ? S_FALSE : E_FAIL;
}

// Writes store nothing: a valid self request just gets S_FALSE.
HRESULT TTBItemViewerAccObject::put_accName(VARIANT child, BSTR) { return Nothing(child); }
HRESULT TTBItemViewerAccObject::put_accValue(VARIANT child, BSTR) { return Nothing(child); }
