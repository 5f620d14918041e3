#pragma once
// Accessibility objects: views (toolbars, menu bars, popup menus) and their item viewers as IAccessible
// objects for screen readers and other assistive clients. A view's window answers WM_GETOBJECT with its
// view object; each viewer gets its own object on demand. The accessibility library is loaded only when a
// client asks, every live object is kept in one list so that remote clients can be cut off at exit, and
// the unit initialises COM for the program.
//
// Objects live by their reference count; the view or viewer they describe only points at them. When the
// view or viewer goes first, the object is told (ClientIsDestroying) and from then on answers E_FAIL.
// Clients on other threads reach the objects through COM proxies, so every call runs on the GUI thread;
// only the live list is shared, under a re-entrant lock.

#include <oleacc.h>

#include <string>

#include "toolbar/TBItemAccObject.h"

class TTBView;
class TTBItemViewer;

// The accessible-object interface the objects implement.
using ITBAccessible = IAccessible;
// IAccessible's interface id, defined here so that the accessibility library need not be linked.
inline constexpr GUID kIID_ITBAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Loads "oleacc.dll" and its two entries once; whether both are there (later calls repeat the answer).
bool InitializeOleAcc();
// Raises a WinEvent when the system has NotifyWinEvent; otherwise nothing.
void CallNotifyWinEvent(DWORD event, HWND wnd, LONG objectId, LONG childId);
// The system's standard accessible object of a window (a new reference), or nullptr without the library
// or when the call fails.
IDispatch* TBAccStandardWindowObject(HWND wnd);
// The keyboard's name of the Alt key ("Alt" when it has none).
std::string TBAccAltKeyName();
// The library's answer to WM_GETOBJECT for `object` (only once InitializeOleAcc said yes).
LRESULT TBAccLresultFromObject(WPARAM wParam, IUnknown* object);

// An object of the live list: linked in at the head when made, unlinked when freed.
class TTBCustomAccObject : public TTBBaseAccObject {
    MQ_CLASS(TTBCustomAccObject, TTBBaseAccObject)
public:
    TTBCustomAccObject();
    ~TTBCustomAccObject() override;
    TTBCustomAccObject(const TTBCustomAccObject&) = delete;
    TTBCustomAccObject& operator=(const TTBCustomAccObject&) = delete;

    // The view or viewer described is being destroyed: forget it.
    virtual void ClientIsDestroying() = 0;

private:
    friend void TBAccDisconnectLiveObjects();
    friend int TBAccLiveObjectCount();
    TTBCustomAccObject* FPrevious = nullptr;
    TTBCustomAccObject* FNext = nullptr;
};

// The object of a view.
class TTBViewAccObject : public TTBCustomAccObject {
    MQ_CLASS(TTBViewAccObject, TTBCustomAccObject)
public:
    explicit TTBViewAccObject(TTBView* view);
    ~TTBViewAccObject() override;
    void ClientIsDestroying() override { FView = nullptr; }
    TTBView* View() const { return FView; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    // S_OK, or why the call cannot be answered: E_FAIL (the view is gone), E_INVALIDARG (not the object
    // itself).
    HRESULT Check(const VARIANT& child) const;
    // S_FALSE (nothing to tell) when the call is valid.
    HRESULT Nothing(const VARIANT& child) const;
    TTBView* FView;
};

// The object of an item viewer.
class TTBItemViewerAccObject : public TTBCustomAccObject {
    MQ_CLASS(TTBItemViewerAccObject, TTBCustomAccObject)
public:
    explicit TTBItemViewerAccObject(TTBItemViewer* viewer);
    ~TTBItemViewerAccObject() override;
    void ClientIsDestroying() override { FViewer = nullptr; }
    TTBItemViewer* Viewer() const { return FViewer; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    HRESULT Check(const VARIANT& child) const;
    HRESULT Nothing(const VARIANT& child) const;
    TTBItemViewer* FViewer;
};

// What an accessibility client may do with a viewer. Available: the item is enabled and selectable.
// Focusable: the view's window is not being designed, is visible, it and its ancestors are enabled, and
// the view runs its modal loop or its window is (inside) the active window. Actionable: accessible,
// available and focusable.
bool TBAccIsAvailable(TTBItemViewer* viewer);
bool TBAccIsFocusable(TTBView* view);
bool TBAccIsActionable(TTBItemViewer* viewer);

// Unit steps: the start-up chains COM's initialisation into the program's init procedure; the exit cuts
// every live object off from its remote clients and balances that initialisation.
void TBAccInitialize();
void TBAccFinalize();
// Cuts every live object, newest first, off from its remote clients (CoDisconnectObject), which may free it.
void TBAccDisconnectLiveObjects();
// How many objects are alive.
int TBAccLiveObjectCount();
