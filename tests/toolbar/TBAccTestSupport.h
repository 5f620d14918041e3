#pragma once
// Helpers of the accessibility tests: the client side of the accessibility library, bound at run time as
// a screen reader would (absent when the library is switched off), owned COM pointers, and variants.

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "rtl/Text.h"
#include "toolbar/TBAcc.h"

namespace tbacctest {

// An owned interface pointer.
template <class I>
class TRef {
public:
    TRef() = default;
    explicit TRef(I* p) : FP(p) {}
    ~TRef() { Reset(); }
    TRef(TRef&& other) noexcept : FP(other.FP) { other.FP = nullptr; }
    TRef& operator=(TRef&& other) noexcept {
        if (this != &other) {
            Reset();
            FP = other.FP;
            other.FP = nullptr;
        }
        return *this;
    }
    TRef(const TRef&) = delete;
    TRef& operator=(const TRef&) = delete;
    I* operator->() const { return FP; }
    I* Get() const { return FP; }
    I** Out() {
        Reset();
        return &FP;
    }
    explicit operator bool() const { return FP != nullptr; }
    void Reset() {
        if (FP) FP->Release();
        FP = nullptr;
    }

private:
    I* FP = nullptr;
};

// The accessibility library's client entries, or nulls when it cannot be loaded.
struct TOleAccClient {
    LPFNACCESSIBLEOBJECTFROMWINDOW AccessibleObjectFromWindow = nullptr;
    LPFNOBJECTFROMLRESULT ObjectFromLresult = nullptr;
    bool Present() const { return AccessibleObjectFromWindow && ObjectFromLresult; }
};
inline const TOleAccClient& OleAccClient() {
    static const TOleAccClient client = [] {
        TOleAccClient c;
        if (HMODULE lib = LoadLibraryW(L"oleacc.dll")) {
            c.AccessibleObjectFromWindow = reinterpret_cast<LPFNACCESSIBLEOBJECTFROMWINDOW>(
                reinterpret_cast<void*>(GetProcAddress(lib, "AccessibleObjectFromWindow")));
            c.ObjectFromLresult = reinterpret_cast<LPFNOBJECTFROMLRESULT>(
                reinterpret_cast<void*>(GetProcAddress(lib, "ObjectFromLresult")));
        }
        return c;
    }();
    return client;
}

// The client object of a window as a client gets it (a proxy on another apartment's thread).
inline TRef<IAccessible> ClientObjectOf(HWND wnd, HRESULT* result = nullptr) {
    TRef<IAccessible> acc;
    HRESULT hr = E_NOTIMPL;
    if (OleAccClient().Present())
        hr = OleAccClient().AccessibleObjectFromWindow(wnd, static_cast<DWORD>(OBJID_CLIENT), kIID_ITBAccessible,
                                                       reinterpret_cast<void**>(acc.Out()));
    if (result) *result = hr;
    return acc;
}

inline VARIANT Child(LONG id, VARTYPE type = VT_I4) {
    VARIANT v;
    VariantInit(&v);
    v.vt = type;
    v.lVal = id;
    return v;
}
inline VARIANT Self() { return Child(CHILDID_SELF); }

// A returned text (and frees it); "<null>" when there was none.
inline std::string Text(BSTR text) {
    if (!text) return "<null>";
    std::string utf8 = WideToUtf8(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return utf8;
}

inline TRef<IAccessible> AsAccessible(IDispatch* object) {
    TRef<IAccessible> acc;
    if (object) {
        object->QueryInterface(kIID_ITBAccessible, reinterpret_cast<void**>(acc.Out()));
        object->Release();
    }
    return acc;
}
inline TRef<IAccessible> AsAccessible(VARIANT& v) {
    if (v.vt != VT_DISPATCH) return TRef<IAccessible>();  // nothing owned to free in the answers here
    IDispatch* object = v.pdispVal;
    v.vt = VT_EMPTY;
    return AsAccessible(object);
}

inline std::string NameOf(IAccessible* acc) {
    BSTR name = nullptr;
    if (!acc || FAILED(acc->get_accName(Self(), &name))) return "<failed>";
    return Text(name);
}

// Whether the thread holds a mouse capture (asked from any thread).
inline bool ThreadHasCapture(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(thread, &info) && info.hwndCapture != nullptr;
}

}  // namespace tbacctest
