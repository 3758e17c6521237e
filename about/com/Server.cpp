// The in-process server's entry points: the class factory of myAbout and the count of
// live objects and locks behind DllCanUnloadNow.
#include <atomic>
#include <cstring>

#include "About.h"
#include "about/com/myAbout.h"

#define ABOUT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<int> gLiveObjects{0};
std::atomic<int> gLocks{0};

// A null id never matches.
bool Same(const ComGuid* a, const ComGuid& b) {
    return a && std::memcmp(a, &b, sizeof b) == 0;
}

// One factory for the library's lifetime; references to it count as live objects.
ComStatus FactoryQuery(ComClassFactory* self, const ComGuid* iid, void** object);
// Factory references add to and take from the live-object count, not a count of their own, so
// DllCanUnloadNow answers no while one is held. The returned counts are fixed values.
uint32_t FactoryAddRef(ComClassFactory*) {
    ServerObjectCreated();
    return 2;
}
uint32_t FactoryRelease(ComClassFactory*) {
    ServerObjectReleased();
    return 1;
}
// Aggregation is refused; otherwise the interface check and the creation are left to
// CreateMyAbout.
ComStatus FactoryCreate(ComClassFactory*, ComUnknown* outer, const ComGuid* iid, void** object) {
    if (!object) return COM_E_POINTER;
    *object = nullptr;
    if (outer) return COM_E_NOAGGREGATION;
    return CreateMyAbout(iid, object);
}
// An unlock with no lock held is ignored, so extra unlocks cannot push the count below zero.
ComStatus FactoryLock(ComClassFactory*, int32_t lock) {
    if (lock)
        ++gLocks;
    else if (gLocks.load() > 0)
        --gLocks;
    return COM_S_OK;
}

const ComClassFactoryVtbl kFactoryVtbl = {FactoryQuery, FactoryAddRef, FactoryRelease,
                                          FactoryCreate, FactoryLock};
ComClassFactory gFactory = {&kFactoryVtbl};

// Only the two factory interfaces are answered, both with the same static factory.
ComStatus FactoryQuery(ComClassFactory* self, const ComGuid* iid, void** object) {
    if (!object) return COM_E_POINTER;
    *object = nullptr;
    if (!Same(iid, IID_ComUnknown) && !Same(iid, IID_ComClassFactory)) return COM_E_NOINTERFACE;
    FactoryAddRef(self);
    *object = self;
    return COM_S_OK;
}

}  // namespace

void ServerObjectCreated() {
    ++gLiveObjects;
}

void ServerObjectReleased() {
    --gLiveObjects;
}

// Only the myAbout class is served, always through the static gFactory.
ABOUT_EXPORT ComStatus DllGetClassObject(const ComGuid* clsid, const ComGuid* iid, void** object) {
    if (!object) return COM_E_POINTER;
    *object = nullptr;
    if (!Same(clsid, CLSID_myAbout)) return COM_E_CLASSNOTAVAILABLE;
    return FactoryQuery(&gFactory, iid, object);
}

// Unloading is allowed only when no object, factory reference or lock remains.
ABOUT_EXPORT ComStatus DllCanUnloadNow(void) {
    return gLiveObjects.load() == 0 && gLocks.load() == 0 ? COM_S_OK : COM_S_FALSE;
}
