/* The About library's binary surface as a stranger sees it: a plain C program, no Qt,
   that loads the built library by path with the system loader and calls it only through
   its exported entry points and its interface tables. Run as:
       about_contract /path/to/About.so
   Every failed check is printed; the exit status is the number of failures. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <ftw.h>
#include <libgen.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "About.h"
#include "ComRegistry.h"

/* Counts every failed CHECK across the run, and main returns it as the exit status. */
static int gFailures = 0;

/* A failed check is printed and counted but does not stop the run, so later checks still report.
   The do/while wrapper lets it stand as the single statement of an if or a for, as in
   CheckWinVersion and CheckBadArguments. */
#define CHECK(condition)                                                                  \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            ++gFailures;                                                                  \
        }                                                                                 \
    } while (0)

/* The library is never linked; main resolves these four entry points with dlsym and stores them
   here before any check runs. */
typedef ComStatus (*CanUnloadFunction)(void);
typedef ComStatus (*RegisterFunction)(void);

static ComGetClassObjectFunction pGetClassObject;
static CanUnloadFunction pCanUnloadNow;
static RegisterFunction pRegister;
static RegisterFunction pUnregister;

/* UTF-16 string -> ASCII/UTF-8 for BMP text below U+0800, enough for the checks here. */
static void ToUtf8(ComString s, char* out, size_t size) {
    size_t at = 0;
    uint32_t length = ComStringLength(s);
    /* The bound `at + 3 < size` keeps room for a two-byte sequence plus the terminator. With size
       4, only the first character is written, because at 1 or 2 the test fails. Longer text is cut
       short, not overflowed. */
    for (uint32_t i = 0; i < length && at + 3 < size; ++i) {
        ComChar c = s[i];
        if (c < 0x80) {
            out[at++] = (char)c;
        } else {
            /* A code unit from 0x80 to 0x7FF becomes two bytes: for example, 0xE9 gives 0xC3 0xA9. */
            out[at++] = (char)(0xC0 | (c >> 6));
            out[at++] = (char)(0x80 | (c & 0x3F));
        }
    }
    out[at] = 0;
}

/* The returned string belongs to the caller, and each use here frees it with ComStringFree. */
static ComString FromAscii(const char* text) {
    return ComStringFromUtf8(text);
}

/* ---- a picture and a window of the caller's, counting their references ---------- */

typedef struct CountedPicture {
    /* The table pointer comes first, so a pointer to this struct can be passed wherever a
       ComPicture* is taken, and the methods cast it back to reach refs. */
    const ComPictureVtbl* vtbl;
    int refs;
} CountedPicture;

/* Refuses every interface and clears *out; only AddRef and Release matter to the checks. */
static ComStatus PicQuery(ComPicture* self, const ComGuid* iid, void** out) {
    (void)self;
    (void)iid;
    *out = NULL;
    return COM_E_NOINTERFACE;
}
static uint32_t PicAddRef(ComPicture* self) {
    return (uint32_t)++((CountedPicture*)self)->refs;
}
/* Only decrements, never frees: the object lives on the caller's stack, and the checks read refs
   to see what the library holds. */
static uint32_t PicRelease(ComPicture* self) {
    return (uint32_t)--((CountedPicture*)self)->refs;
}
/* A one-by-one picture, which is why PicCopy writes only pixels[0]. */
static ComStatus PicSize(ComPicture* self, int32_t* w, int32_t* h) {
    (void)self;
    *w = 1;
    *h = 1;
    return COM_S_OK;
}
static ComStatus PicCopy(ComPicture* self, uint32_t* pixels, int32_t w, int32_t h) {
    (void)self;
    (void)w;
    (void)h;
    pixels[0] = 0xFFFF0000u;
    return COM_S_OK;
}
static const ComPictureVtbl kPictureVtbl = {PicQuery, PicAddRef, PicRelease, PicSize, PicCopy};

typedef struct CountedWindow {
    const ComWindowVtbl* vtbl;
    int refs;
} CountedWindow;

static ComStatus WinQuery(ComWindow* self, const ComGuid* iid, void** out) {
    (void)self;
    (void)iid;
    *out = NULL;
    return COM_E_NOINTERFACE;
}
static uint32_t WinAddRef(ComWindow* self) {
    return (uint32_t)++((CountedWindow*)self)->refs;
}
static uint32_t WinRelease(ComWindow* self) {
    return (uint32_t)--((CountedWindow*)self)->refs;
}
/* Reports no native id and no widget: a window with nothing behind it, used only to count
   references. */
static ComStatus WinNative(ComWindow* self, uint64_t* id) {
    (void)self;
    *id = 0;
    return COM_S_OK;
}
static ComStatus WinWidget(ComWindow* self, void** widget) {
    (void)self;
    *widget = NULL;
    return COM_S_OK;
}
static const ComWindowVtbl kWindowVtbl = {WinQuery, WinAddRef, WinRelease, WinNative, WinWidget};

/* ---- the checks ---------------------------------------------------------------------- */

static _myAbout* Create(ComClassFactory* factory) {
    /* Stays NULL when creation fails, and main stops if either instance is NULL. */
    void* object = NULL;
    /* A NULL outer object means no aggregation; main checks separately that a non-null outer is
       refused. */
    CHECK(factory->vtbl->CreateInstance(factory, NULL, &IID__myAbout, &object) == COM_S_OK);
    return (_myAbout*)object;
}

static void CheckInterfaces(_myAbout* about) {
    const ComGuid* ids[] = {&IID__myAbout,        &IID__myAbout_Alias1, &IID__myAbout_Alias2,
                            &IID__myAbout_Alias3, &IID__myAbout_Alias4, &IID_ComUnknown,
                            &IID_ComDispatch};
    /* Each identifier must yield the very same pointer. A successful query adds a reference, so it
       is released at once to keep the count balanced. */
    for (size_t i = 0; i < sizeof ids / sizeof ids[0]; ++i) {
        void* same = NULL;
        CHECK(about->vtbl->QueryInterface(about, ids[i], &same) == COM_S_OK);
        CHECK(same == about);
        if (same) about->vtbl->Release(about);
    }
    /* The non-null start value shows whether a refused query really clears *out. */
    void* other = (void*)1;
    CHECK(about->vtbl->QueryInterface(about, &IID_ComPicture, &other) == COM_E_NOINTERFACE);
    CHECK(other == NULL);
    /* Starts at 7 so that a call returning success without writing the count is caught. */
    uint32_t count = 7;
    CHECK(about->vtbl->GetTypeInfoCount(about, &count) == COM_S_OK && count == 0);
    CHECK(about->vtbl->GetIDsOfNames(about, NULL, NULL, 0, 0x409, NULL) == COM_E_NOTIMPL);
    CHECK(about->vtbl->Invoke(about, 1, NULL, 0x409, 1, NULL, NULL, NULL, NULL) == COM_E_NOTIMPL);
}

static void CheckFilePath(_myAbout* about, const char* libraryPath) {
    char real[PATH_MAX], expected[PATH_MAX + 2], got[PATH_MAX * 2];
    CHECK(realpath(libraryPath, real) != NULL);
    /* The expected value is the folder of the resolved library path with a trailing slash:
       "/build/lib/About.so" expects "/build/lib/". realpath resolves links first, so a library
       loaded through a symlink still matches. */
    snprintf(expected, sizeof expected, "%s/", dirname(real));
    ComString path = NULL;
    CHECK(about->vtbl->get_FilePath(about, &path) == COM_S_OK);
    ToUtf8(path, got, sizeof got);
    /* Printed before the check so that a mismatch shows both strings. */
    if (strcmp(got, expected) != 0) fprintf(stderr, "FilePath %s, expected %s\n", got, expected);
    CHECK(strcmp(got, expected) == 0);
    ComStringFree(path);
}

static void CheckWinVersion(_myAbout* about) {
    char expected[256] = "", got[512];
    FILE* release = fopen("/etc/os-release", "r");
    if (release) {
        char line[512];
        /* The last PRETTY_NAME line wins. Its value is taken up to the closing quote or newline
           and cut to 255 bytes: `PRETTY_NAME="Example Linux 1.0"` gives "Example Linux 1.0". */
        while (fgets(line, sizeof line, release))
            if (strncmp(line, "PRETTY_NAME=\"", 13) == 0) {
                size_t length = strcspn(line + 13, "\"\n");
                if (length >= sizeof expected) length = sizeof expected - 1;
                memcpy(expected, line + 13, length);
                expected[length] = 0;
            }
        fclose(release);
    }
    ComString name = NULL;
    CHECK(about->vtbl->get_WinVersion(about, &name) == COM_S_OK);
    ToUtf8(name, got, sizeof got);
    CHECK(got[0] != 0);
    /* Without /etc/os-release or a PRETTY_NAME line, only a non-empty name is required. */
    if (expected[0]) CHECK(strcmp(got, expected) == 0);
    ComStringFree(name);
}

static void CheckNoCommonEula(_myAbout* first, _myAbout* second) {
    /* Starts at 5, neither true nor false, so a getter that does not write is caught. */
    ComBool value = 5;
    CHECK(first->vtbl->get_NoCommonEULA(first, &value) == COM_S_OK && value == COM_FALSE);
    CHECK(first->vtbl->put_NoCommonEULA(first, COM_TRUE) == COM_S_OK);
    /* A value put through the first instance is read back through the second, so the flag is
       shared between instances. The last step puts it back to false for the later checks. */
    CHECK(second->vtbl->get_NoCommonEULA(second, &value) == COM_S_OK && value == COM_TRUE);
    CHECK(second->vtbl->put_NoCommonEULA(second, COM_FALSE) == COM_S_OK);
    CHECK(first->vtbl->get_NoCommonEULA(first, &value) == COM_S_OK && value == COM_FALSE);
}

static ComStatus Show(_myAbout* about, esLicenseType type, ComPicture* icon, ComBool* modal,
                      int withTitle) {
    ComString title = FromAscii("Quizwright"), path = FromAscii("/opt/zorvik/"),
              exe = FromAscii("quizwright"), description = FromAscii("Question editor.");
    int16_t major = 1, minor = 5, revision = 12;
    /* ShowAbout takes the icon by reference, so a local copy is passed and the caller's pointer is
       never written through. */
    ComPicture* iconRef = icon;
    ComStatus status =
        about->vtbl->ShowAbout(about, &type, withTitle ? &title : NULL, &major, &minor, &revision,
                               &path, &exe, &iconRef, &description, modal, NULL);
    /* The strings are freed right after the call whatever the status, so anything the object keeps
       from them must be its own copy. */
    ComStringFree(title);
    ComStringFree(path);
    ComStringFree(exe);
    ComStringFree(description);
    return status;
}

static void CheckShowAbout(_myAbout* about) {
    CountedPicture icon = {&kPictureVtbl, 1};
    ComBool modeless = COM_FALSE;
    ComString source = NULL, description = NULL;
    char text[512];

    /* Type 0 stores the arguments and shows nothing; the icon is held, counted. */
    CHECK(Show(about, 0, (ComPicture*)&icon, NULL, 1) == COM_S_OK);
    /* The caller's one reference plus the one the object now holds. The next type-0 call stores a
       NULL icon and must drop it again, back to 1. */
    CHECK(icon.refs == 2);
    CHECK(Show(about, 7, NULL, &modeless, 1) == COM_S_OK);
    CHECK(icon.refs == 1);

    /* No QApplication in this process: a window cannot be shown, and the caller learns why. */
    ComClearErrorInfo();
    /* The error info must name the source exactly and carry a non-empty description; both returned
       strings are freed here. */
    CHECK(Show(about, esFreeware, NULL, NULL, 1) == COM_E_EXCEPTION);
    CHECK(ComGetErrorInfo(&source, &description) == COM_S_OK);
    ToUtf8(source, text, sizeof text);
    CHECK(strcmp(text, "About.myAbout") == 0);
    CHECK(ComStringLength(description) > 0);
    ComStringFree(source);
    ComStringFree(description);
    CHECK(Show(about, esFull, NULL, &modeless, 1) == COM_E_EXCEPTION);
    ComClearErrorInfo();

    /* A required parameter left out. */
    CHECK(Show(about, 0, NULL, NULL, 0) == COM_E_POINTER);
    ComClearErrorInfo();
}

/* A caller's bad arguments: null pointers fail with COM_E_POINTER, layouts other than 1 and
   4 are stored and show nothing, whatever their value. */
static void CheckBadArguments(_myAbout* about) {
    void* out = (void*)1;
    /* A NULL interface id is refused like an unknown one, and *out is still cleared. */
    CHECK(about->vtbl->QueryInterface(about, NULL, &out) == COM_E_NOINTERFACE && out == NULL);
    CHECK(about->vtbl->QueryInterface(about, &IID__myAbout, NULL) == COM_E_POINTER);
    CHECK(about->vtbl->GetTypeInfoCount(about, NULL) == COM_E_POINTER);
    CHECK(about->vtbl->get_WinVersion(about, NULL) == COM_E_POINTER);
    CHECK(about->vtbl->get_NoCommonEULA(about, NULL) == COM_E_POINTER);
    CHECK(about->vtbl->get_FilePath(about, NULL) == COM_E_POINTER);
    out = (void*)1;
    /* A NULL class id is refused with COM_E_CLASSNOTAVAILABLE and the non-null start value
       cleared, while a NULL out pointer gives COM_E_POINTER. */
    CHECK(pGetClassObject(NULL, &IID_ComClassFactory, &out) == COM_E_CLASSNOTAVAILABLE);
    CHECK(out == NULL);
    CHECK(pGetClassObject(&CLSID_myAbout, &IID_ComClassFactory, NULL) == COM_E_POINTER);

    ComString text = FromAscii("x");
    int16_t number = 1;
    ComPicture* icon = NULL;
    esLicenseType type = 0;
    /* Each round nulls exactly one of the nine required pointer parameters in order. The last two
       are NULL in every round, so they must be optional. The message numbers the parameter from 1. */
    for (int missing = 0; missing < 9; ++missing) {
        ComStatus status = about->vtbl->ShowAbout(
            about, missing == 0 ? NULL : &type, missing == 1 ? NULL : &text,
            missing == 2 ? NULL : &number, missing == 3 ? NULL : &number,
            missing == 4 ? NULL : &number, missing == 5 ? NULL : &text, missing == 6 ? NULL : &text,
            missing == 7 ? NULL : &icon, missing == 8 ? NULL : &text, NULL, NULL);
        if (status != COM_E_POINTER) fprintf(stderr, "parameter %d left out\n", missing + 1);
        CHECK(status == COM_E_POINTER);
        ComClearErrorInfo();
    }
    /* Both extremes of the type's range and values next to 1 and 4, all expected to succeed. */
    const esLicenseType layouts[] = {INT32_MIN, -4, -1, 2, 3, 5, 0x10001, INT32_MAX};
    for (size_t i = 0; i < sizeof layouts / sizeof layouts[0]; ++i)
        CHECK(Show(about, layouts[i], NULL, NULL, 1) == COM_S_OK);
    ComStringFree(text);
}

static void CheckOwnerReference(_myAbout* about) {
    CountedWindow window = {&kWindowVtbl, 1};
    CHECK(about->vtbl->putref_ownerForm(about, (ComWindow*)&window) == COM_S_OK);
    /* Putting the owner adds one reference, and putting NULL must release it again. */
    CHECK(window.refs == 2);
    CHECK(about->vtbl->putref_ownerForm(about, NULL) == COM_S_OK);
    CHECK(window.refs == 1);
    CHECK(about->vtbl->putref_ownerForm(about, (ComWindow*)&window) == COM_S_OK);
    /* The AddRef and Release pair shows that only the caller's reference is left. The following
       Release destroys the object, which must drop the owner it holds, bringing window.refs back
       to 1. This releases the caller's last reference to the instance, so main calls this check
       after every other use of it. */
    about->vtbl->AddRef(about);
    CHECK(about->vtbl->Release(about) == 1);
    CHECK(about->vtbl->Release(about) == 0);
    CHECK(window.refs == 1);
}

static void CheckUnload(void) {
    ComClassFactory* factory = NULL;
    /* No objects are alive here, so unloading is allowed. A live factory alone must make it
       refuse. */
    CHECK(pCanUnloadNow() == COM_S_OK);
    CHECK(pGetClassObject(&CLSID_myAbout, &IID_ComClassFactory, (void**)&factory) == COM_S_OK);
    CHECK(pCanUnloadNow() == COM_S_FALSE);
    /* The lock keeps the library loaded after the factory's last reference is released, until
       LockServer(0). */
    CHECK(factory->vtbl->LockServer(factory, 1) == COM_S_OK);
    factory->vtbl->Release(factory);
    CHECK(pCanUnloadNow() == COM_S_FALSE);
    CHECK(factory->vtbl->LockServer(factory, 0) == COM_S_OK);
    CHECK(pCanUnloadNow() == COM_S_OK);
}

static char* ReadFile(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file) return NULL;
    /* A fixed 64 KiB buffer: at most 65535 bytes are read, leaving room for the terminator, and a
       longer file is cut short. The caller frees the result, and NULL means the file could not be
       opened. */
    char* text = calloc(1, 65536);
    size_t read = fread(text, 1, 65535, file);
    text[read] = 0;
    fclose(file);
    return text;
}

static void WriteFile(const char* path, const char* text) {
    FILE* file = fopen(path, "wb");
    CHECK(file != NULL);
    if (!file) return;
    fputs(text, file);
    fclose(file);
}

static void CheckRegistration(const char* libraryPath, const char* root) {
    char user[PATH_MAX], system[PATH_MAX], folder[PATH_MAX + 16], file[PATH_MAX + 48];
    char real[PATH_MAX];
    char line[PATH_MAX + 32];
    const char* foreign =
        "[Class {AAAAAAAA-0000-0000-0000-000000000001}]\nLibrary = /opt/Other.so\n";
    /* Both XDG data locations point into the run's temporary root. The data-directory variable is
       removed so that registration falls back to the user location. */
    snprintf(user, sizeof user, "%s/user", root);
    snprintf(system, sizeof system, "%s/system", root);
    setenv("XDG_DATA_HOME", user, 1);
    setenv("XDG_DATA_DIRS", system, 1);
    unsetenv(COM_REGISTRY_DATA_DIR_VARIABLE);
    snprintf(folder, sizeof folder, "%s/zorvik", user);
    /* mkdir results are ignored; a folder that already exists is fine. */
    mkdir(user, 0700);
    mkdir(folder, 0700);
    snprintf(file, sizeof file, "%s/components.reg", folder);
    /* A foreign entry is written first. Registering and unregistering must both leave it intact at
       the start of the file. */
    WriteFile(file, foreign);
    CHECK(realpath(libraryPath, real) != NULL);

    CHECK(pRegister() == COM_S_OK);
    char* text = ReadFile(file);
    CHECK(text != NULL);
    if (text) {
        CHECK(strstr(text, foreign) == text);
        CHECK(strstr(text, "[Class {35A5565A-CB26-4A03-B178-CFE8635D85A8}]") != NULL);
        snprintf(line, sizeof line, "Library = %s\n", real);
        CHECK(strstr(text, line) != NULL);
        CHECK(strstr(text, "ThreadingModel = Apartment") != NULL);
        CHECK(strstr(text, "[Interface {67E2DCFC-4CC5-46D2-BCE8-9D5F578C6F1A}]") != NULL);
        CHECK(strstr(text, "[TypeLib {E948381E-086E-423D-847D-2F2F064BE96A} 7.5]") != NULL);
        CHECK(strstr(text, "HelpString = Zorvik N\xC3\xA9vjegy Panel (Shared File)") != NULL);
        free(text);
    }

    /* Created through the registry, without a fallback. */
    void* object = NULL;
    /* This creation goes through the registry entry just written, not through the loaded library's
       exported function. */
    CHECK(ComCreateInstance(&CLSID_myAbout, &IID__myAbout, NULL, &object) == COM_S_OK);
    if (object) ((_myAbout*)object)->vtbl->Release((_myAbout*)object);

    CHECK(pUnregister() == COM_S_OK);
    text = ReadFile(file);
    CHECK(text != NULL);
    if (text) {
        CHECK(strstr(text, foreign) == text);
        /* After unregistering, none of the class, interface or type-library identifiers may remain
           anywhere in the file. */
        CHECK(strstr(text, "35A5565A") == NULL);
        CHECK(strstr(text, "67E2DCFC") == NULL);
        CHECK(strstr(text, "E948381E") == NULL);
        free(text);
    }
    object = (void*)1;
    CHECK(ComCreateInstance(&CLSID_myAbout, &IID__myAbout, NULL, &object) == COM_E_CLASSNOTREG);
    CHECK(object == NULL);
    ComClearErrorInfo();

    /* An installer points the registration at a system-wide folder. */
    setenv(COM_REGISTRY_DATA_DIR_VARIABLE, system, 1);
    CHECK(pRegister() == COM_S_OK);
    ComString found = NULL;
    CHECK(ComRegistryFindLibrary(&CLSID_myAbout, &found) == COM_S_OK);
    ToUtf8(found, line, sizeof line);
    CHECK(strcmp(line, real) == 0);
    ComStringFree(found);
    CHECK(pUnregister() == COM_S_OK);
    unsetenv(COM_REGISTRY_DATA_DIR_VARIABLE);
}

/* Called by nftw for each entry. With FTW_DEPTH a folder's contents are visited before the folder
   itself, so remove() finds it empty. A nonzero result stops the walk. */
static int RemoveEntry(const char* path, const struct stat* info, int kind, struct FTW* walk) {
    (void)info;
    (void)kind;
    (void)walk;
    return remove(path);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s About.so\n", argv[0]);
        return 2;
    }
    /* mkdtemp replaces the trailing XXXXXX in place, so the array must be writable. */
    char root[] = "/tmp/about-contract-XXXXXX";
    CHECK(mkdtemp(root) != NULL);
    /* Both data locations are aimed at the temporary folder before the library is loaded, so
       registry files the run writes or reads stay inside it. */
    setenv("XDG_DATA_HOME", root, 1);
    setenv("XDG_DATA_DIRS", root, 1);

    /* RTLD_NOW resolves every symbol at load time, so a missing dependency fails here and not
       midway through a check. */
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    pGetClassObject = (ComGetClassObjectFunction)dlsym(library, "DllGetClassObject");
    pCanUnloadNow = (CanUnloadFunction)dlsym(library, "DllCanUnloadNow");
    pRegister = (RegisterFunction)dlsym(library, "DllRegisterServer");
    pUnregister = (RegisterFunction)dlsym(library, "DllUnregisterServer");
    CHECK(pGetClassObject && pCanUnloadNow && pRegister && pUnregister);
    /* Stops before any call if an entry point is missing, since each one is called through its
       pointer. */
    if (gFailures) return gFailures;

    void* none = (void*)1;
    /* An interface id passed as a class id must be refused, and the out pointer cleared. */
    CHECK(pGetClassObject(&IID__myAbout, &IID_ComClassFactory, &none) == COM_E_CLASSNOTAVAILABLE);
    CHECK(none == NULL);
    CHECK(pCanUnloadNow() == COM_S_OK);

    ComClassFactory* factory = NULL;
    CHECK(pGetClassObject(&CLSID_myAbout, &IID_ComClassFactory, (void**)&factory) == COM_S_OK);
    if (!factory) return gFailures;
    void* aggregated = (void*)1;
    /* A non-null outer object asks for aggregation, which the factory must refuse. */
    CHECK(factory->vtbl->CreateInstance(factory, (ComUnknown*)factory, &IID__myAbout,
                                        &aggregated) == COM_E_NOAGGREGATION);
    _myAbout* first = Create(factory);
    _myAbout* second = Create(factory);
    /* Once the factory is released, only the two instances keep the library busy. */
    factory->vtbl->Release(factory);
    if (!first || !second) return gFailures;
    CHECK(pCanUnloadNow() == COM_S_FALSE);

    CheckInterfaces(first);
    CheckFilePath(first, argv[1]);
    CheckWinVersion(first);
    CheckNoCommonEula(first, second);
    CheckShowAbout(first);
    CheckBadArguments(first);
    /* Releasing the second instance still leaves the first one alive, so unloading stays refused
       until CheckOwnerReference destroys it. */
    second->vtbl->Release(second);
    CHECK(pCanUnloadNow() == COM_S_FALSE);
    CheckOwnerReference(first);
    CHECK(pCanUnloadNow() == COM_S_OK);
    CheckUnload();
    CheckRegistration(argv[1], root);

    /* FTW_PHYS removes symbolic links themselves instead of following them out of the temporary
       root. */
    nftw(root, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    if (gFailures == 0) printf("About.so binary surface: all checks passed\n");
    return gFailures;
}
