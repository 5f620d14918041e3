// The reference-counted COM object base.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <oaidl.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "rtl/ComObj.h"

namespace {

// Shared by every test here, so each one clears it first; the destructor and BeforeDestruction
// append to it, which shows whether the object was torn down and in what order.
std::vector<std::string> gComLog;

// A dispatch object that implements nothing of its dispatch methods, as the accessibility objects' base.
class TTestDispatch : public TInterfacedObject<IDispatch> {
public:
    ~TTestDispatch() override { gComLog.push_back("deleted"); }
    // The base call runs before the log entry; the first test expects "before destruction" ahead
    // of "deleted", so teardown calls this hook before the destructor runs.
    void BeforeDestruction() override {
        TInterfacedObject::BeforeDestruction();
        gComLog.push_back("before destruction");
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

protected:
    // Only IID_IDispatch is named here; the test also gets IID_IUnknown answered and sees
    // IID_IClassFactory refused.
    bool SupportsInterface(REFIID iid) const override { return IsEqualIID(iid, IID_IDispatch); }
};

}  // namespace

TEST(ComObject, LivesByItsReferenceCount) {
    gComLog.clear();
    // A newly made object holds no reference: its count is 0 until the first successful
    // QueryInterface.
    TTestDispatch* object = New<TTestDispatch>();
    EXPECT_EQ(object->RefCount(), 0);
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    EXPECT_EQ(static_cast<void*>(dispatch), static_cast<void*>(object->Interface()));
    IUnknown* unknown = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // Each successful QueryInterface added one reference: 0, then 1, then 2.
    EXPECT_EQ(object->RefCount(), 2);

    // A non-null starting value lets the test see that a refused query writes nullptr into the out
    // pointer.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(dispatch->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // A null out pointer is answered with E_POINTER, not written through.
    EXPECT_EQ(dispatch->QueryInterface(IID_IDispatch, nullptr), E_POINTER);

    // The count goes from 2 to 1; the object must survive, so nothing is logged yet.
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_TRUE(gComLog.empty());
    // From 1 to 0: the last release frees the object.
    EXPECT_EQ(dispatch->Release(), 0u);
    // Freed through the object's own teardown.
    EXPECT_THAT(gComLog, ::testing::ElementsAre("before destruction", "deleted"));
}

TEST(ComObject, CanBeDisconnectedFromClients) {
    // CoDisconnectObject needs COM initialised on this thread, so it is paired with CoUninitialize
    // at the end.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    gComLog.clear();
    TTestDispatch* object = New<TTestDispatch>();
    object->AddRef();
    // Disconnecting while a reference is held must not free the object, so the log stays empty.
    EXPECT_EQ(CoDisconnectObject(object->Interface(), 0), S_OK);
    EXPECT_TRUE(gComLog.empty());
    // Releasing the last reference after the disconnect still runs both teardown steps.
    object->Release();
    EXPECT_EQ(gComLog.size(), 2u);
    CoUninitialize();
}

TEST(ComObject, RefusesToBeFreedWhileHeld) {
    gComLog.clear();
    TTestDispatch* object = New<TTestDispatch>();
    object->AddRef();
    // Free refuses while the count is 1 and leaves the object alive; only the Release below frees
    // it.
    EXPECT_THROW(object->Free(), EInvalidOperation);
    EXPECT_TRUE(gComLog.empty());
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(gComLog.size(), 2u);
}
