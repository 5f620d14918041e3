// The accessibility objects' common base, the list of live objects and the unit's start-up and exit steps.

#include <objbase.h>

#include <mutex>

#include "rtl/InitProc.h"
#include "toolbar/TBAcc.h"

const TMetaClass& TTBBaseAccObject::StaticClass() {
    static const TMetaClass info = TClassDef<TTBBaseAccObject>("TTBBaseAccObject");
    return info;
}

HRESULT TTBBaseAccObject::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
HRESULT TTBBaseAccObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT TTBBaseAccObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT TTBBaseAccObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

bool TTBBaseAccObject::SupportsInterface(REFIID iid) const {
    return IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIID_ITBAccessible);
}

namespace {

// Re-entrant: the exit step holds it while CoDisconnectObject frees objects whose destructors unlink
// themselves under it again.
std::recursive_mutex& LiveListLock() {
    static std::recursive_mutex lock;
    return lock;
}
TTBCustomAccObject* gNewestObject = nullptr;

TProcedure gSavedInitProc = nullptr;
bool gComInitialized = false;

// Runs on the GUI thread when the application initialises, after whatever was chained before.
void AccInitProc() {
    if (gSavedInitProc) gSavedInitProc();
    // S_FALSE (already initialised on this thread) counts too: it must be balanced as well.
    gComInitialized = SUCCEEDED(CoInitialize(nullptr));
}

}  // namespace

const TMetaClass& TTBCustomAccObject::StaticClass() {
    static const TMetaClass info = TClassDef<TTBCustomAccObject>("TTBCustomAccObject");
    return info;
}

TTBCustomAccObject::TTBCustomAccObject() {
    std::lock_guard<std::recursive_mutex> guard(LiveListLock());
    FNext = gNewestObject;
    if (FNext) FNext->FPrevious = this;
    gNewestObject = this;
}

TTBCustomAccObject::~TTBCustomAccObject() {
    std::lock_guard<std::recursive_mutex> guard(LiveListLock());
    if (FPrevious) FPrevious->FNext = FNext;
    else if (gNewestObject == this) gNewestObject = FNext;
    if (FNext) FNext->FPrevious = FPrevious;
}

void TBAccDisconnectLiveObjects() {
    std::lock_guard<std::recursive_mutex> guard(LiveListLock());
    TTBCustomAccObject* object = gNewestObject;
    while (object) {
        // Disconnecting may free the object (when remote clients held the last references): step first.
        TTBCustomAccObject* next = object->FNext;
        CoDisconnectObject(static_cast<IUnknown*>(object->Interface()), 0);
        object = next;
    }
}

int TBAccLiveObjectCount() {
    std::lock_guard<std::recursive_mutex> guard(LiveListLock());
    int count = 0;
    for (TTBCustomAccObject* object = gNewestObject; object; object = object->FNext) ++count;
    return count;
}

void TBAccInitialize() {
    LiveListLock();
    gSavedInitProc = SetInitProc(&AccInitProc);
}

void TBAccFinalize() {
    TBAccDisconnectLiveObjects();
    if (gComInitialized) {
        CoUninitialize();
        gComInitialized = false;
    }
    SetInitProc(gSavedInitProc);
    gSavedInitProc = nullptr;
}
