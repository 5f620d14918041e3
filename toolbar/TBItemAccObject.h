#pragma once
// TTBBaseAccObject: the root of the objects that show views and item viewers to assistive technology. They
// are reached through IAccessible's own members only; the late-bound dispatch side is not offered.

#include <oleacc.h>

#include "rtl/ComObj.h"

class TTBBaseAccObject : public TInterfacedObject<IAccessible> {
    MQ_CLASS(TTBBaseAccObject, TInterfacedObject<IAccessible>)
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

protected:
    bool SupportsInterface(REFIID iid) const override;
};
