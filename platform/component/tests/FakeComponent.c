/* A component library written in plain C for the runtime's tests: it serves one class
   whose object answers 42, and one class whose factory fails with a description. */
#include "platform/component/tests/FakeComponent.h"

#include <stdlib.h>
#include <string.h>

#include "Component.h"

/* The vtable pointer comes first, so a FakeAnswer* and a FakeObject* address the same object;
   `refs` frees it on reaching zero. */
typedef struct FakeObject FakeObject;
struct FakeObject {
    const FakeAnswerVtbl* vtbl;
    uint32_t refs;
};

/* False for a null `a`; `b` is always one of the static GUIDs. */
static int Same(const ComGuid* a, const ComGuid* b) {
    return a && memcmp(a, b, sizeof *b) == 0;
}

static uint32_t ObjectAddRef(FakeAnswer* self) {
    return ++((FakeObject*)self)->refs;
}
static uint32_t ObjectRelease(FakeAnswer* self) {
    FakeObject* object = (FakeObject*)self;
    uint32_t left = --object->refs;
    if (left == 0) free(object);
    return left;
}
/* On success the caller gets a reference of its own, added here. */
static ComStatus ObjectQuery(FakeAnswer* self, const ComGuid* iid, void** out) {
    if (!out) return COM_E_POINTER;
    *out = NULL;
    if (!Same(iid, &IID_ComUnknown) && !Same(iid, &IID_FakeAnswer)) return COM_E_NOINTERFACE;
    ObjectAddRef(self);
    *out = self;
    return COM_S_OK;
}
static ComStatus ObjectAnswer(FakeAnswer* self, int32_t* value) {
    (void)self;
    *value = 42;
    return COM_S_OK;
}
static const FakeAnswerVtbl kObjectVtbl = {ObjectQuery, ObjectAddRef, ObjectRelease, ObjectAnswer};

/* Both classes share one vtable; `failing` alone decides whether creation fails. */
typedef struct Factory {
    const ComClassFactoryVtbl* vtbl;
    int failing;
} Factory;

static ComStatus FactoryQuery(ComClassFactory* self, const ComGuid* iid, void** out) {
    if (!out) return COM_E_POINTER;
    *out = NULL;
    if (!Same(iid, &IID_ComUnknown) && !Same(iid, &IID_ComClassFactory)) return COM_E_NOINTERFACE;
    *out = self;
    return COM_S_OK;
}
/* The factories are static and never freed, so their counts are fixed numbers. */
static uint32_t FactoryAddRef(ComClassFactory* self) {
    (void)self;
    return 2;
}
static uint32_t FactoryRelease(ComClassFactory* self) {
    (void)self;
    return 1;
}
static ComStatus FactoryCreate(ComClassFactory* self, ComUnknown* outer, const ComGuid* iid,
                               void** out) {
    /* Counted UTF-16 without terminators; the lengths 4 and 6 passed to ComSetErrorInfo match
       these arrays. */
    static const ComChar source[] = {'F', 'a', 'k', 'e'};
    static const ComChar description[] = {'n', 'o', ' ', 'w', 'a', 'y'};
    FakeObject* object;
    ComStatus status;
    if (!out) return COM_E_POINTER;
    *out = NULL;
    if (outer) return COM_E_NOAGGREGATION;
    if (((Factory*)self)->failing) {
        ComSetErrorInfo(source, 4, description, 6);
        return COM_E_FAIL;
    }
    /* Created with one reference, then ObjectQuery adds the caller's and ObjectRelease drops the
       first. For example, success goes 1, 2, 1; an unknown interface goes 1, 0 and frees the
       object. */
    object = (FakeObject*)malloc(sizeof *object);
    object->vtbl = &kObjectVtbl;
    object->refs = 1;
    status = ObjectQuery((FakeAnswer*)object, iid, out);
    ObjectRelease((FakeAnswer*)object);
    return status;
}
static ComStatus FactoryLock(ComClassFactory* self, int32_t lock) {
    (void)self;
    (void)lock;
    return COM_S_OK;
}
static const ComClassFactoryVtbl kFactoryVtbl = {FactoryQuery, FactoryAddRef, FactoryRelease,
                                                 FactoryCreate, FactoryLock};
static Factory gWorking = {&kFactoryVtbl, 0};
static Factory gFailing = {&kFactoryVtbl, 1};

/* Exported by name for the runtime to find. Any other class gives COM_E_CLASSNOTAVAILABLE, which
   the "ClassNotServed" case relies on. */
__attribute__((visibility("default"))) ComStatus DllGetClassObject(const ComGuid* clsid,
                                                                   const ComGuid* iid, void** out) {
    if (!out) return COM_E_POINTER;
    *out = NULL;
    if (Same(clsid, &CLSID_FakeWorking)) return FactoryQuery((ComClassFactory*)&gWorking, iid, out);
    if (Same(clsid, &CLSID_FakeFailing)) return FactoryQuery((ComClassFactory*)&gFailing, iid, out);
    return COM_E_CLASSNOTAVAILABLE;
}
