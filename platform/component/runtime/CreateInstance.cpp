// Creating a class: find its library in the registry (or take the caller's fallback),
// load it, ask its class factory for an instance.
#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/component/ComRegistry.h"
#include "platform/component/runtime/RuntimeInternal.h"

namespace {

// ComGuidToText fills the 39-byte buffer with braces, hex digits and dashes only, so Latin-1
// decoding reads it exactly.
QString GuidText(const ComGuid* guid) {
    char text[COM_GUID_TEXT_SIZE];
    ComGuidToText(guid, text);
    return QString::fromLatin1(text);
}

// Stores the description under the runtime's source name in this thread's error record and passes
// the status through, so each failure path is a single return.
ComStatus Fail(ComStatus status, const QString& description) {
    comrt::SetError(comrt::RuntimeSource(), description);
    return status;
}

// dlerror reports the most recent loader error and clears it; when there is none the text is
// empty.
QString LoaderMessage() {
    const char* message = dlerror();
    return message ? QString::fromLocal8Bit(message) : QString();
}

// Libraries are never closed again: one that uses Qt may have left objects, timers or
// resources behind that would point into unmapped code.
ComStatus LoadEntryPoint(const QString& library, ComGetClassObjectFunction* entry) {
    // RTLD_NOW resolves every symbol during the load, so unresolved ones fail here and not at a
    // later call; RTLD_LOCAL keeps the library's symbols out of lookups for libraries loaded
    // later.
    void* handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Fail(COM_E_MODNOTFOUND,
                    QStringLiteral("A(z) „%1” komponenskönyvtár nem tölthető be. %2")
                        .arg(library, LoaderMessage()));
    *entry = reinterpret_cast<ComGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    if (!*entry)
        return Fail(COM_E_PROCNOTFOUND,
                    QStringLiteral("A(z) „%1” könyvtár nem komponenskönyvtár: hiányzik belőle "
                                   "a DllGetClassObject belépési pont.")
                        .arg(library));
    return COM_S_OK;
}

// Loads the library, asks it for a class factory, then asks the factory for an instance; the
// factory's reference is released right after CreateInstance, whatever its result.
ComStatus CreateFrom(const QString& library, const ComGuid* clsid, const ComGuid* iid,
                     void** object) {
    ComGetClassObjectFunction entry = nullptr;
    const ComStatus loaded = LoadEntryPoint(library, &entry);
    if (COM_FAILED(loaded)) return loaded;

    ComClassFactory* factory = nullptr;
    const ComStatus served = entry(clsid, &IID_ComClassFactory, reinterpret_cast<void**>(&factory));
    // A call that succeeds but returns no factory becomes COM_E_CLASSNOTAVAILABLE; a failing
    // status is passed on unchanged.
    if (COM_FAILED(served) || !factory)
        return Fail(COM_FAILED(served) ? served : COM_E_CLASSNOTAVAILABLE,
                    QStringLiteral("A(z) „%1” könyvtár nem szolgálja ki a(z) %2 osztályt.")
                        .arg(library, GuidText(clsid)));

    // Cleared first so any record found afterwards came from CreateInstance, not from earlier
    // calls on this thread.
    ComClearErrorInfo();
    const ComStatus created = factory->vtbl->CreateInstance(factory, nullptr, iid, object);
    factory->vtbl->Release(factory);
    // Success needs both a success status and a non-null object; COM_S_FALSE with an object is
    // reported as COM_S_OK.
    if (COM_SUCCEEDED(created) && *object) return COM_S_OK;
    *object = nullptr;
    // A factory that explained its failure keeps its own description.
    ComString source = nullptr, description = nullptr;
    // The factory's own source and description are stored again through SetError; a success status
    // that brought no object becomes COM_E_FAIL.
    if (ComGetErrorInfo(&source, &description) == COM_S_OK) {
        comrt::SetError(comrt::ToQString(source), comrt::ToQString(description));
        ComStringFree(source);
        ComStringFree(description);
        return COM_FAILED(created) ? created : COM_E_FAIL;
    }
    // Without a record from the factory, the message carries the raw code, for example 0x80004005.
    return Fail(COM_FAILED(created) ? created : COM_E_FAIL,
                QStringLiteral("A(z) %1 osztály egy példánya nem hozható létre a(z) „%2” "
                               "könyvtárból (hibakód 0x%3).")
                    .arg(GuidText(clsid), library)
                    .arg(static_cast<uint32_t>(created), 8, 16, QLatin1Char('0')));
}

}  // namespace

extern "C" {

// The registry is asked first; the fallback library is tried only when no registry names the
// class.
ComStatus ComCreateInstance(const ComGuid* clsid, const ComGuid* iid, const char* fallbackLibrary,
                            void** object) {
    // The error record is set here as well, so even a missing out-pointer leaves a readable
    // description.
    if (!object) return Fail(COM_E_POINTER, QStringLiteral("Hiányzó kimeneti mutató."));
    *object = nullptr;
    if (!clsid || !iid)
        return Fail(COM_E_POINTER, QStringLiteral("Hiányzó osztály- vagy felületazonosító."));

    ComString registered = nullptr;
    // Any answer other than COM_S_OK, whether COM_S_FALSE or a failure, moves on to the fallback.
    if (ComRegistryFindLibrary(clsid, &registered) == COM_S_OK) {
        const QString library = comrt::ToQString(registered);
        ComStringFree(registered);
        // A relative entry would depend on the caller's working folder.
        if (!QDir::isAbsolutePath(library))
            return Fail(COM_E_MODNOTFOUND,
                        QStringLiteral("A(z) %1 osztály bejegyzése nem teljes elérési utat ad "
                                       "meg: „%2”.")
                            .arg(GuidText(clsid), library));
        // Once the registry names a library, its load or creation failure is returned as it is and
        // the fallback is not tried.
        return CreateFrom(library, clsid, iid, object);
    }
    // An absolute path keeps the loader from searching its own folders for the name.
    if (fallbackLibrary && *fallbackLibrary)
        return CreateFrom(QFileInfo(QFile::decodeName(fallbackLibrary)).absoluteFilePath(), clsid,
                          iid, object);
    // Reached when the class is not registered and the fallback is null or an empty string.
    return Fail(COM_E_CLASSNOTREG,
                QStringLiteral("A(z) %1 osztály nincs bejegyezve a komponensregiszterben.")
                    .arg(GuidText(clsid)));
}

}  // extern "C"
