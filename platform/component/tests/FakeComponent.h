/* The test component's identifiers and its one interface. */
#ifndef FAKE_COMPONENT_H
#define FAKE_COMPONENT_H

#include "Component.h"

/* Class identifiers with internal linkage, so each file that includes this header gets its own
   copy. */
static const ComGuid CLSID_FakeWorking = {
    0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x01}};
static const ComGuid CLSID_FakeFailing = {
    0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x02}};
static const ComGuid CLSID_FakeUnknown = {
    0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x03}};
static const ComGuid IID_FakeAnswer = {
    0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x10}};

typedef struct FakeAnswer FakeAnswer;
/* The first three slots are QueryInterface, AddRef and Release, in that order; Answer comes after
   them. */
typedef struct FakeAnswerVtbl {
    ComStatus (*QueryInterface)(FakeAnswer* self, const ComGuid* iid, void** object);
    uint32_t (*AddRef)(FakeAnswer* self);
    uint32_t (*Release)(FakeAnswer* self);
    ComStatus (*Answer)(FakeAnswer* self, int32_t* value);
} FakeAnswerVtbl;
/* Its only member is the table pointer, so every call goes through self->vtbl. */
struct FakeAnswer {
    const FakeAnswerVtbl* vtbl;
};

#endif
