#pragma once
// What every accessibility call shares: out-arguments are cleared before anything can fail, the child
// argument is checked, and no C++ exception ever crosses back into the COM caller.

#include <oleacc.h>

#include <string>

#include "rtl/Text.h"

namespace tbacc {

// Runs `body`; any exception becomes E_UNEXPECTED.
template <class F>
HRESULT Guarded(F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// Whether a child argument names the object itself: a 4-byte integer 0, nothing else.
inline bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

inline void SetEmpty(VARIANT* v) {
    if (v) VariantInit(v);
}
inline void SetInt(VARIANT* v, LONG value) {
    v->vt = VT_I4;
    v->lVal = value;
}
// Hands over a reference the caller already owns.
inline void SetDispatch(VARIANT* v, IDispatch* object) {
    v->vt = VT_DISPATCH;
    v->pdispVal = object;
}
inline HRESULT ReturnText(BSTR* out, const std::string& text) {
    const std::wstring wide = Utf8ToWide(text);
    *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}
// The object as a dispatch pointer with a reference for the caller.
inline IDispatch* NewReference(IAccessible* object) {
    object->AddRef();
    return object;
}

}  // namespace tbacc
