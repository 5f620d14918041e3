#pragma once
// TInterfacedObject<I>: an object handed to COM clients through interface I (IAccessible, for instance).
//
// It lives by its reference count: made with New<T>() it starts at 0, the first AddRef (QueryInterface or
// the caller's own) takes it to 1, and the Release that brings it back to 0 frees it through Free(), so
// BeforeDestruction runs as for every object; freeing it any other way while clients hold it raises
// EInvalidOperation. Clients may call from other threads (through COM proxies):
// the count changes atomically. QueryInterface answers IUnknown and every id the class accepts in
// SupportsInterface; the base accepts none besides IUnknown, a class adds its own:
//
//   class TAccObject : public TInterfacedObject<IAccessible> {
//       bool SupportsInterface(REFIID iid) const override {
//           return IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIID_IAccessible);
//       }
//   };

#include <objbase.h>
#include <unknwn.h>

#include <type_traits>

#include "rtl/ClassDef.h"

template <class I>
class TInterfacedObject : public TObject, public I {
    static_assert(std::is_base_of_v<IUnknown, I>);

public:
    using inherited = TObject;
    using Self = TInterfacedObject;
    static const TMetaClass& StaticClass() {
        static const TMetaClass info = [] {
            TMetaClass m;
            m.Name = "TInterfacedObject";
            m.Parent = &TObject::StaticClass();
            return m;
        }();
        return info;
    }
    const TMetaClass* ClassType() const override { return &StaticClass(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || SupportsInterface(iid)) {
            *out = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FRefCount)); }

    ULONG STDMETHODCALLTYPE Release() override {
        const LONG count = InterlockedDecrement(&FRefCount);
        if (count == 0) {
            // No exception may cross back into the COM caller.
            try {
                Free();
            } catch (...) {
            }
        }
        return static_cast<ULONG>(count);
    }

    // Freeing an object that clients still hold would leave them a dangling pointer: refused.
    void BeforeDestruction() override {
        if (FRefCount != 0) throw EInvalidOperation("Invalid pointer operation");
        TObject::BeforeDestruction();
    }

    LONG RefCount() const { return FRefCount; }
    // This object as its interface (no reference taken).
    I* Interface() { return static_cast<I*>(this); }

protected:
    virtual bool SupportsInterface(REFIID iid) const {
        (void)iid;
        return false;
    }

private:
    volatile LONG FRefCount = 0;
};
