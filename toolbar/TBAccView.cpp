// A view's accessibility object (a toolbar, menu bar or popup menu), and the view's side: making the object
// on demand and answering WM_GETOBJECT with it.

#include <windows.h>

#include "toolbar/TBAcc.h"
#include "toolbar/TBAccCalls.h"
#include "toolbar/TBItemKinds.h"
#include "toolbar/TBItemView.h"
#include "toolbar/TBItemViewer.h"
#include "toolbar/Tbcommon.h"

using namespace tbacc;

namespace {

// Yields nullptr when the view has no window or its handle is not yet allocated. Callers below
// treat that as having no place on screen and answer S_FALSE or E_FAIL, or fall back to another
// answer.
HWND WindowOf(TTBView* view) {
    TWinControl* window = view->Window();
    return window && window->HandleAllocated() ? window->Handle() : nullptr;
}

// The n-th (1-based) viewer a client can see, or nullptr.
TTBItemViewer* AccessibleViewer(TTBView* view, int n) {
    // Counts n down only on accessible viewers, so hidden ones are skipped without shifting the
    // numbering. With viewers [A accessible, B not, C accessible], n=2 drops to 1 at A, skips B
    // and reaches 0 at C, which is returned. An n of 0 or less never reaches zero by decrement, so
    // it yields nullptr.
    for (int i = 0; i < view->ViewerCount(); ++i) {
        TTBItemViewer* v = view->Viewers(i);
        if (v->IsAccessible() && --n == 0) return v;
    }
    return nullptr;
}

// Uses the same filter as AccessibleViewer, so the child ids 1..count are exactly the ids it
// resolves.
int AccessibleViewerCount(TTBView* view) {
    int count = 0;
    for (int i = 0; i < view->ViewerCount(); ++i)
        if (view->Viewers(i)->IsAccessible()) ++count;
    return count;
}

// The viewer in the parent view whose popup this view is.
TTBItemViewer* OpenerOf(TTBView* view) {
    // The parent's open popup must be this very view. A parent whose open viewer leads to some
    // other view does not count as this view's opener.
    TTBView* parent = view->ParentView();
    return parent && parent->OpenViewerView() == view ? parent->OpenViewer() : nullptr;
}

}  // namespace

// ---- the view's side ----

IAccessible* TTBView::GetAccObject() {
    // Made on first request and cached in FAccObjectInstance. Each call adds a reference that
    // belongs to the caller, so every GetAccObject must be balanced by a Release, as
    // HandleWMGetObject does.
    if (!FAccObjectInstance) FAccObjectInstance = New<TTBViewAccObject>(this);
    FAccObjectInstance->AddRef();
    return FAccObjectInstance->Interface();
}

// Returns false when the request is not for the client object or the library is missing; false
// tells the caller that this view did not answer. True means message.Result holds the answer.
bool TTBView::HandleWMGetObject(TMessage& message) {
    // Some systems send the object id zero-extended from 32 bits: compare only those.
    if (static_cast<DWORD>(message.LParam) != static_cast<DWORD>(OBJID_CLIENT) || !InitializeOleAcc()) return false;
    // Our reference keeps the object alive across the call, and frees it when the library could not take it.
    IAccessible* object = GetAccObject();
    message.Result = TBAccLresultFromObject(message.WParam, object);
    object->Release();
    return true;
}

// The object is told through ClientIsDestroying before the view forgets it. There is no Release
// here: GetAccObject gives every reference it adds to its caller, so the view holds none of its
// own.
void TTBView::ReleaseAccObject() {
    if (!FAccObjectInstance) return;
    FAccObjectInstance->ClientIsDestroying();
    FAccObjectInstance = nullptr;
}

// ---- the object ----

const TMetaClass& TTBViewAccObject::StaticClass() {
    static const TMetaClass info = TClassDef<TTBViewAccObject>("TTBViewAccObject");
    return info;
}

// FView is the object's only link to its view. The methods below answer E_FAIL whenever it is
// null.
TTBViewAccObject::TTBViewAccObject(TTBView* view) : FView(view) {}

// Clears the view's cached pointer only while it still names this object, so a newer object the
// view has made since is left alone.
TTBViewAccObject::~TTBViewAccObject() {
    if (FView && FView->FAccObjectInstance == this) FView->FAccObjectInstance = nullptr;
}

// Shared gate for the child-taking methods: E_FAIL once the view is gone, and E_INVALIDARG for any
// child id but CHILDID_SELF. Items are reached as separate objects, never as simple child ids.
HRESULT TTBViewAccObject::Check(const VARIANT& child) const {
    if (!FView) return E_FAIL;
    return IsSelf(child) ? S_OK : E_INVALIDARG;
}

// For a popup the parent is the opening item's object; otherwise it is the system's standard
// object for the view's window. A view with no opener and no window yields E_UNEXPECTED, with
// *parent left null.
HRESULT TTBViewAccObject::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    return Guarded([&]() -> HRESULT {
        if (!FView) return E_FAIL;
        if (TTBItemViewer* opener = OpenerOf(FView)) {
            *parent = opener->GetAccObject();
            return S_OK;
        }
        HWND wnd = WindowOf(FView);
        *parent = wnd ? TBAccStandardWindowObject(wnd) : nullptr;
        return *parent ? S_OK : E_UNEXPECTED;
    });
}

// Counts only viewers that IsAccessible accepts, matching the 1-based ids that get_accChild and
// accNavigate resolve.
HRESULT TTBViewAccObject::get_accChildCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return Guarded([&]() -> HRESULT {
        if (!FView) return E_FAIL;
        *count = AccessibleViewerCount(FView);
        return S_OK;
    });
}

// Id 0 returns this object with a reference added, and ids 1..count map through AccessibleViewer.
// A non-VT_I4 variant or an id past the end is E_INVALIDARG: with three accessible viewers, lVal 4
// resolves to nullptr and fails.
HRESULT TTBViewAccObject::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return Guarded([&]() -> HRESULT {
        if (!FView) return E_FAIL;
        if (child.vt != VT_I4 || child.lVal < 0) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) {
            *object = NewReference(this);
            return S_OK;
        }
        TTBItemViewer* viewer = AccessibleViewer(FView, child.lVal);
        if (!viewer) return E_INVALIDARG;
        // A control in the bar is its own window, which the system describes.
        if (auto* controlItem = dynamic_cast<TTBControlItem*>(viewer->Item()))
            if (auto* control = dynamic_cast<TWinControl*>(controlItem->Control()); control && control->HandleAllocated()) {
                *object = TBAccStandardWindowObject(control->Handle());
                return *object ? S_OK : E_UNEXPECTED;
            }
        *object = viewer->GetAccObject();
        return S_OK;
    });
}

HRESULT TTBViewAccObject::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        // A popup is named after the item that opened it.
        if (TTBItemViewer* opener = OpenerOf(FView)) return ReturnText(name, StripAccelChars(opener->GetCaptionText()));
        HWND wnd = WindowOf(FView);
        if (!wnd) return S_FALSE;
        // Sizes the buffer for the caption plus its terminator, then trims it to the count
        // GetWindowTextW actually copied, which can be shorter than the measured length.
        const int length = GetWindowTextLengthW(wnd);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(wnd, text.data(), length + 1)));
        return ReturnText(name, WideToUtf8(text));
    });
}

// Popup is tested first, so a popup reports a menu popup even if its style also holds vsMenuBar.
// Every other view counts as a toolbar.
HRESULT TTBViewAccObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    SetEmpty(role);
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        LONG value = ROLE_SYSTEM_TOOLBAR;
        if (FView->IsPopup()) value = ROLE_SYSTEM_MENUPOPUP;
        else if (FView->Style().Contains(vsMenuBar)) value = ROLE_SYSTEM_MENUBAR;
        SetInt(role, value);
        return S_OK;
    });
}

// The view itself reports no state flags; state is reported per item by the viewer objects.
HRESULT TTBViewAccObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    SetEmpty(state);
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        SetInt(state, 0);
        return S_OK;
    });
}

// Only a menu bar answers, and it answers with the layout's name for the Alt key. Any other live
// view gets S_FALSE.
HRESULT TTBViewAccObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        if (!FView->Style().Contains(vsMenuBar)) return S_FALSE;
        return ReturnText(shortcut, TBAccAltKeyName());
    });
}

// Uses the whole window rectangle in screen coordinates and turns its edges into a width and
// height.
HRESULT TTBViewAccObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(child); hr != S_OK) return hr;
        HWND wnd = WindowOf(FView);
        RECT r{};
        if (!wnd || !GetWindowRect(wnd, &r)) return E_FAIL;
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    });
}

// Only first and last child are served; every other direction gives S_FALSE with *end empty. With
// no accessible viewers, count is 0 and AccessibleViewer returns nullptr for both. The dispatch
// handed back carries the reference GetAccObject added.
HRESULT TTBViewAccObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    SetEmpty(end);
    return Guarded([&]() -> HRESULT {
        if (HRESULT hr = Check(start); hr != S_OK) return hr;
        const int count = AccessibleViewerCount(FView);
        TTBItemViewer* viewer = nullptr;
        if (direction == NAVDIR_FIRSTCHILD) viewer = AccessibleViewer(FView, 1);
        else if (direction == NAVDIR_LASTCHILD) viewer = AccessibleViewer(FView, count);
        if (!viewer) return S_FALSE;
        SetDispatch(end, viewer->GetAccObject());
        return S_OK;
    });
}

// Checked in order: a point outside the window gives S_FALSE; a visible child window under the
// point is described by the system; next comes an item viewer at that point; anything else inside
// the window is the view itself, as CHILDID_SELF.
HRESULT TTBViewAccObject::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_POINTER;
    SetEmpty(child);
    return Guarded([&]() -> HRESULT {
        if (!FView) return E_FAIL;
        HWND wnd = WindowOf(FView);
        RECT r{};
        const POINT screen{x, y};
        if (!wnd || !GetWindowRect(wnd, &r) || !PtInRect(&r, screen)) return S_FALSE;
        POINT local = screen;
        ScreenToClient(wnd, &local);
        // A hidden child (a control parked off the bar) is not what lies at the point.
        HWND under = ChildWindowFromPointEx(wnd, local, CWP_SKIPINVISIBLE);
        // under == wnd means the point fell on the view's own client area rather than on a child
        // window.
        if (under && under != wnd) {
            IDispatch* object = TBAccStandardWindowObject(under);
            if (!object) return E_UNEXPECTED;
            SetDispatch(child, object);
            return S_OK;
        }
        // ViewerFromPoint takes client coordinates, hence the conversion to local above.
        if (TTBItemViewer* viewer = FView->ViewerFromPoint(TPoint{local.x, local.y})) {
            SetDispatch(child, viewer->GetAccObject());
            return S_OK;
        }
        SetInt(child, CHILDID_SELF);
        return S_OK;
    });
}

// ---- what a view does not offer ----

HRESULT TTBViewAccObject::Nothing(const VARIANT& child) const {
    // The shared answer for properties a view lacks: S_FALSE for a valid self request, otherwise
    // the error from Check.
    const HRESULT hr = Check(child);
    return hr == S_OK ? S_FALSE : hr;
}

HRESULT TTBViewAccObject::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Nothing(child);
}

HRESULT TTBViewAccObject::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    return Nothing(child);
}

HRESULT TTBViewAccObject::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    return Nothing(child);
}

HRESULT TTBViewAccObject::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) {
    if (!helpFile || !topic) return E_POINTER;
    *helpFile = nullptr;
    *topic = 0;
    return Nothing(child);
}

// The view never reports focus or selection for itself: S_FALSE with an empty variant, while a
// view that is gone still fails.
HRESULT TTBViewAccObject::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    SetEmpty(focus);
    return FView ? S_FALSE : E_FAIL;
}

HRESULT TTBViewAccObject::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    SetEmpty(selection);
    return FView ? S_FALSE : E_FAIL;
}

HRESULT TTBViewAccObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    return Nothing(child);
}

// A live view reports selection as unsupported with DISP_E_MEMBERNOTFOUND rather than S_FALSE.
HRESULT TTBViewAccObject::accSelect(LONG, VARIANT child) {
    const HRESULT hr = Check(child);
    return hr == S_OK ? DISP_E_MEMBERNOTFOUND : hr;
}

HRESULT TTBViewAccObject::accDoDefaultAction(VARIANT child) {
    return Nothing(child);
}

// Writes store nothing: a valid self request just gets S_FALSE.
HRESULT TTBViewAccObject::put_accName(VARIANT child, BSTR) {
    return Nothing(child);
}

HRESULT TTBViewAccObject::put_accValue(VARIANT child, BSTR) {
    return Nothing(child);
}
