/*
 * About: the shared library (About.so) that shows a program's about window and
 * licence-agreement window on its behalf. Its one public class, myAbout, is created
 * through the component runtime (Component.h) or straight from the library's
 * exported DllGetClassObject; this header is its whole binary surface.
 *
 * Exports, with C linkage: DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
 * DllUnregisterServer (see the bottom of this file).
 */
#ifndef ZORVIK_ABOUT_H
#define ZORVIK_ABOUT_H

#include "Component.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Window layouts, 32-bit signed. Any other value stores the arguments and shows nothing. */
typedef int32_t esLicenseType;
#define esFreeware ((esLicenseType)1) /* frmFree */
#define esFull ((esLicenseType)4)     /* frmFull */

/* The class's default interface. After the three slots every interface has come the
   four dispatch slots (the object has no type information: GetTypeInfoCount reports 0
   and the name-based calls answer COM_E_NOTIMPL), then the six members in this order.
   Every member returns a status; property reads deliver through an out-parameter. */
typedef struct _myAbout _myAbout;
typedef struct _myAboutVtbl {
    ComStatus (*QueryInterface)(_myAbout* self, const ComGuid* iid, void** object);
    uint32_t (*AddRef)(_myAbout* self);
    uint32_t (*Release)(_myAbout* self);

    ComStatus (*GetTypeInfoCount)(_myAbout* self, uint32_t* count);
    ComStatus (*GetTypeInfo)(_myAbout* self, uint32_t index, uint32_t locale, void** info);
    ComStatus (*GetIDsOfNames)(_myAbout* self, const ComGuid* reserved, ComChar** names,
                               uint32_t count, uint32_t locale, int32_t* ids);
    ComStatus (*Invoke)(_myAbout* self, int32_t id, const ComGuid* reserved, uint32_t locale,
                        uint16_t flags, void* arguments, void* result, void* exception,
                        uint32_t* argumentError);

    /* 1. Shows the about window of layout *lType for the calling program. Every
       parameter is passed by reference and none is written back; the callee copies
       the strings. fModal and LicenseFile may be null pointers: the caller left them
       out (modal; no licence file of its own). *AppIcon may be null (the built-in
       logo). A failure returns COM_E_EXCEPTION with this thread's error record set. */
    ComStatus (*ShowAbout)(_myAbout* self, esLicenseType* lType, ComString* AppTitle,
                           int16_t* AppMajor, int16_t* AppMinor, int16_t* AppRevision,
                           ComString* AppPath, ComString* AppEXEName, ComPicture** AppIcon,
                           ComString* AppDescription, ComBool* fModal, ComString* LicenseFile);
    /* 2. The running system's readable name; the caller frees the string. */
    ComStatus (*get_WinVersion)(_myAbout* self, ComString* value);
    /* 3. and 4. Whether the licence window leaves out the general licence text; one
       value per thread, shared by every instance on it. */
    ComStatus (*put_NoCommonEULA)(_myAbout* self, ComBool value);
    ComStatus (*get_NoCommonEULA)(_myAbout* self, ComBool* value);
    /* 5. The window that owns the about windows; null clears it. The object keeps a
       counted reference until it is replaced or the object is released. */
    ComStatus (*putref_ownerForm)(_myAbout* self, ComWindow* form);
    /* 6. The folder the library was loaded from, ending in one "/"; the caller frees it. */
    ComStatus (*get_FilePath)(_myAbout* self, ComString* value);
} _myAboutVtbl;
struct _myAbout {
    const _myAboutVtbl* vtbl;
};

/* Type library About, version 7.5, locale 0x409: {E948381E-086E-423D-847D-2F2F064BE96A} */
static const ComGuid LIBID_About = {
    0xE948381E, 0x086E, 0x423D, {0x84, 0x7D, 0x2F, 0x2F, 0x06, 0x4B, 0xE9, 0x6A}};
/* Class myAbout: {35A5565A-CB26-4A03-B178-CFE8635D85A8} */
static const ComGuid CLSID_myAbout = {
    0x35A5565A, 0xCB26, 0x4A03, {0xB1, 0x78, 0xCF, 0xE8, 0x63, 0x5D, 0x85, 0xA8}};
/* Interface _myAbout: {67E2DCFC-4CC5-46D2-BCE8-9D5F578C6F1A} */
static const ComGuid IID__myAbout = {
    0x67E2DCFC, 0x4CC5, 0x46D2, {0xBC, 0xE8, 0x9D, 0x5F, 0x57, 0x8C, 0x6F, 0x1A}};
/* Enumeration esLicenseType: {F8572BD0-E693-4403-9E19-50AEF3A7303E} */
static const ComGuid GUID_esLicenseType = {
    0xF8572BD0, 0xE693, 0x4403, {0x9E, 0x19, 0x50, 0xAE, 0xF3, 0xA7, 0x30, 0x3E}};
/* Four further identifiers of _myAbout; each yields the same interface pointer. */
static const ComGuid IID__myAbout_Alias1 = {
    0x72E93B46, 0x2C25, 0x4A58, {0xBE, 0x08, 0x7C, 0xDA, 0x5D, 0x8D, 0xF0, 0x03}};
static const ComGuid IID__myAbout_Alias2 = {
    0x1C51E860, 0xA8B5, 0x4EBD, {0x90, 0xB7, 0x1A, 0x01, 0xFE, 0x34, 0x70, 0x85}};
static const ComGuid IID__myAbout_Alias3 = {
    0x308675CA, 0x307D, 0x44C6, {0x84, 0x54, 0x46, 0x4B, 0xA5, 0x72, 0x44, 0xED}};
static const ComGuid IID__myAbout_Alias4 = {
    0x01588EE6, 0x580D, 0x452F, {0x8B, 0xD9, 0x1A, 0x09, 0xE3, 0xD4, 0x31, 0x18}};

/* The library's entry points. */
ComStatus DllGetClassObject(const ComGuid* clsid, const ComGuid* iid, void** object);
/* COM_S_OK when no object and no lock is alive, COM_S_FALSE otherwise. */
ComStatus DllCanUnloadNow(void);
/* Enter / remove the class, its interface and its type library in the component
   registry (the user's, unless the registration tool points elsewhere). */
ComStatus DllRegisterServer(void);
ComStatus DllUnregisterServer(void);

#ifdef __cplusplus
}
#endif

#endif
