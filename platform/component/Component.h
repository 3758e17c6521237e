/*
 * The component runtime: the small in-process component model through which the
 * suite's programs create classes that live in shared libraries loaded at run time
 * (the About library's `myAbout`). Everything in this header is a binary contract,
 * usable from C or any language that can call C functions; the runtime itself is the
 * shared library libcomrt.
 *
 * Layout rules a foreign caller can rely on:
 * - ComGuid is the usual 16-byte identifier record: 32-bit, 16-bit, 16-bit, 8 bytes.
 * - ComStatus is a signed 32-bit code: 0 success, 1 "false" (success with a negative
 *   answer), negative values are failures (see the COM_E_ codes below).
 * - ComBool is 16 bits: true is -1, false is 0. Integers are 16-bit signed, Longs
 *   32-bit signed.
 * - ComString is a length-prefixed UTF-16 string: the pointer points at the first
 *   character, the 32-bit byte length (without the terminator) stands in the four
 *   bytes just before it, and a 16-bit zero follows the last character. A null
 *   pointer is the empty string. Strings cross interfaces as ComString and are made
 *   and freed only through ComStringAlloc / ComStringFree: a callee copies what it is
 *   given and keeps its own copy; a string handed back through an out-parameter
 *   belongs to the caller, who frees it.
 * - An interface pointer points at an object whose first member points at a table of
 *   functions. Every table starts with QueryInterface, AddRef and Release. Functions
 *   use the platform's C calling convention.
 */
#ifndef ZORVIK_COMPONENT_H
#define ZORVIK_COMPONENT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(COMRT_BUILDING)
#define COMRT_API __attribute__((visibility("default")))
#else
#define COMRT_API
#endif

/* ---- identifiers, status codes, scalar types ---------------------------------- */

typedef struct ComGuid {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} ComGuid;

typedef int32_t ComStatus;

#define COM_S_OK ((ComStatus)0)
#define COM_S_FALSE ((ComStatus)1)
#define COM_E_NOTIMPL ((ComStatus)0x80004001)           /* member not implemented */
#define COM_E_NOINTERFACE ((ComStatus)0x80004002)       /* object lacks the interface */
#define COM_E_POINTER ((ComStatus)0x80004003)           /* a required pointer was null */
#define COM_E_FAIL ((ComStatus)0x80004005)              /* unspecified failure */
#define COM_E_UNEXPECTED ((ComStatus)0x8000FFFF)        /* called in the wrong state */
#define COM_E_OUTOFMEMORY ((ComStatus)0x8007000E)       /* allocation failed */
#define COM_E_INVALIDARG ((ComStatus)0x80070057)        /* an argument is out of range */
#define COM_E_MODNOTFOUND ((ComStatus)0x8007007E)       /* the library could not be loaded */
#define COM_E_PROCNOTFOUND ((ComStatus)0x8007007F)      /* the library lacks an entry point */
#define COM_E_EXCEPTION ((ComStatus)0x80020009)         /* failed; the error record says why */
#define COM_E_NOAGGREGATION ((ComStatus)0x80040110)     /* the class cannot be aggregated */
#define COM_E_CLASSNOTAVAILABLE ((ComStatus)0x80040111) /* the library does not serve the class */
#define COM_E_CLASSNOTREG ((ComStatus)0x80040154)       /* the class is not in the registry */

#define COM_SUCCEEDED(status) ((ComStatus)(status) >= 0)
#define COM_FAILED(status) ((ComStatus)(status) < 0)

typedef int16_t ComBool;
#define COM_TRUE ((ComBool)-1)
#define COM_FALSE ((ComBool)0)

typedef uint16_t ComChar; /* one UTF-16 code unit */
typedef ComChar* ComString;

/* ---- length-prefixed strings ----------------------------------------------------- */

/* A new string of `length` characters copied from `text` (or zero-filled when `text`
   is null). Null when out of memory. */
COMRT_API ComString ComStringAlloc(const ComChar* text, uint32_t length);
/* A new string from zero-terminated UTF-8 text. */
COMRT_API ComString ComStringFromUtf8(const char* text);
/* Frees a string made by ComStringAlloc or handed out by a component; null is fine. */
COMRT_API void ComStringFree(ComString text);
/* The length in characters (the byte length halved); 0 for null. */
COMRT_API uint32_t ComStringLength(ComString text);

/* ---- interfaces ------------------------------------------------------------------- */

typedef struct ComUnknown ComUnknown;
typedef struct ComUnknownVtbl {
    ComStatus (*QueryInterface)(ComUnknown* self, const ComGuid* iid, void** object);
    uint32_t (*AddRef)(ComUnknown* self);
    uint32_t (*Release)(ComUnknown* self);
} ComUnknownVtbl;
struct ComUnknown {
    const ComUnknownVtbl* vtbl;
};

typedef struct ComClassFactory ComClassFactory;
typedef struct ComClassFactoryVtbl {
    ComStatus (*QueryInterface)(ComClassFactory* self, const ComGuid* iid, void** object);
    uint32_t (*AddRef)(ComClassFactory* self);
    uint32_t (*Release)(ComClassFactory* self);
    /* `outer` must be null: no aggregation. */
    ComStatus (*CreateInstance)(ComClassFactory* self, ComUnknown* outer, const ComGuid* iid,
                                void** object);
    /* A non-zero `lock` keeps the library loaded; zero gives one such lock back. */
    ComStatus (*LockServer)(ComClassFactory* self, int32_t lock);
} ComClassFactoryVtbl;
struct ComClassFactory {
    const ComClassFactoryVtbl* vtbl;
};

/* A picture handed from a program to a component (a program's icon, for instance). */
typedef struct ComPicture ComPicture;
typedef struct ComPictureVtbl {
    ComStatus (*QueryInterface)(ComPicture* self, const ComGuid* iid, void** object);
    uint32_t (*AddRef)(ComPicture* self);
    uint32_t (*Release)(ComPicture* self);
    /* Size in pixels of the picture's largest image. */
    ComStatus (*GetSize)(ComPicture* self, int32_t* width, int32_t* height);
    /* Copies that image into `pixels`, `width` x `height` 32-bit values 0xAARRGGBB (not
       premultiplied), rows top to bottom with no padding. The size must be GetSize's. */
    ComStatus (*CopyPixels)(ComPicture* self, uint32_t* pixels, int32_t width, int32_t height);
} ComPictureVtbl;
struct ComPicture {
    const ComPictureVtbl* vtbl;
};

/* One of a program's windows, handed to a component that shows windows owned by it.
   The reference stays valid after the window itself is destroyed: it then answers
   with 0 and null. */
typedef struct ComWindow ComWindow;
typedef struct ComWindowVtbl {
    ComStatus (*QueryInterface)(ComWindow* self, const ComGuid* iid, void** object);
    uint32_t (*AddRef)(ComWindow* self);
    uint32_t (*Release)(ComWindow* self);
    /* The window system's id of the window (an X11 window, say); 0 when it has none or
       is gone. */
    ComStatus (*GetNativeId)(ComWindow* self, uint64_t* id);
    /* The QWidget behind the window when the program is a Qt Widgets program in this
       process; null otherwise, and null once the window is destroyed. */
    ComStatus (*GetWidget)(ComWindow* self, void** widget);
} ComWindowVtbl;
struct ComWindow {
    const ComWindowVtbl* vtbl;
};

/* {00000000-0000-0000-C000-000000000046} */
static const ComGuid IID_ComUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
/* {00000001-0000-0000-C000-000000000046} */
static const ComGuid IID_ComClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
/* {00020400-0000-0000-C000-000000000046}: the four dispatch slots */
static const ComGuid IID_ComDispatch = {
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
/* {E1189257-0D9A-47B8-BC8D-65EC48C0143E} */
static const ComGuid IID_ComPicture = {
    0xE1189257, 0x0D9A, 0x47B8, {0xBC, 0x8D, 0x65, 0xEC, 0x48, 0xC0, 0x14, 0x3E}};
/* {DFAB3BC7-C58F-4599-96BB-BEF5C121D3C6} */
static const ComGuid IID_ComWindow = {
    0xDFAB3BC7, 0xC58F, 0x4599, {0x96, 0xBB, 0xBE, 0xF5, 0xC1, 0x21, 0xD3, 0xC6}};

/* ---- the per-thread error record -------------------------------------------------- */

/* Replaces this thread's error record with copies of `source` and `description`. */
COMRT_API void ComSetErrorInfo(const ComChar* source, uint32_t sourceLength,
                               const ComChar* description, uint32_t descriptionLength);
/* Hands this thread's error record to the caller (who frees both strings) and clears it:
   COM_S_OK, or COM_S_FALSE with two null strings when there is none. Either pointer may
   be null when that part is not wanted. */
COMRT_API ComStatus ComGetErrorInfo(ComString* source, ComString* description);
COMRT_API void ComClearErrorInfo(void);

/* ---- creating a class ------------------------------------------------------------- */

/* Entry points every component library exports, with C linkage. */
typedef ComStatus (*ComGetClassObjectFunction)(const ComGuid* clsid, const ComGuid* iid,
                                               void** object);
typedef ComStatus (*ComCanUnloadNowFunction)(void);
typedef ComStatus (*ComRegisterServerFunction)(void);

/* Creates an instance of the class `clsid` and asks it for `iid`. The class's library is
   found in the component registry (the user's entries first, then the system's); when the
   class is not registered and `fallbackLibrary` is not null, that library file is tried
   instead (a program passes the library that stands beside it, so a build tree works
   without registering). Libraries once loaded stay loaded. On failure `*object` is null,
   the status says what kind of failure it was and this thread's error record holds a
   readable Hungarian description; nothing is shown to the user. */
COMRT_API ComStatus ComCreateInstance(const ComGuid* clsid, const ComGuid* iid,
                                      const char* fallbackLibrary, void** object);

#ifdef __cplusplus
}
#endif

#endif
