// DllRegisterServer / DllUnregisterServer: the class, its interface and its type library
// in the component registry (the user's, or the folder the registration tool names).
#include "About.h"
#include "about/com/LibraryInfo.h"
#include "platform/component/ComRegistry.h"

#define ABOUT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Turns a component id into its text form in a buffer of COM_GUID_TEXT_SIZE characters.
QByteArray GuidText(const ComGuid& guid) {
    char text[COM_GUID_TEXT_SIZE];
    ComGuidToText(&guid, text);
    return QByteArray(text);
}

const char kTypeLibVersion[] = "7.5";

// The three registry key names. They are built the same way for registering and unregistering, so
// both touch the same keys; the type library's key, for example, is "TypeLib ", its id, a space
// and 7.5.
struct Keys {
    QByteArray classKey = "Class " + GuidText(CLSID_myAbout);
    QByteArray interfaceKey = "Interface " + GuidText(IID__myAbout);
    QByteArray typeLibKey = "TypeLib " + GuidText(LIBID_About) + ' ' + kTypeLibVersion;
};

}  // namespace

// The value tables hold raw pointers into library, typeLib and keys, so these locals must live
// until ComRegistryWrite returns.
ABOUT_EXPORT ComStatus DllRegisterServer(void) {
    const QByteArray library = LibraryFilePath().toUtf8();
    // Without the library's own path there is nothing to record as the Library value.
    if (library.isEmpty()) return COM_E_FAIL;
    const QByteArray typeLib = GuidText(LIBID_About);
    const Keys keys;
    const ComRegistryValue classValues[] = {{"Name", "myAbout"},
                                            {"ProgID", "About.myAbout"},
                                            {"Library", library.constData()},
                                            {"ThreadingModel", "Apartment"},
                                            {"TypeLib", typeLib.constData()},
                                            {"Version", kTypeLibVersion}};
    const ComRegistryValue interfaceValues[] = {
        {"Name", "_myAbout"}, {"TypeLib", typeLib.constData()}, {"Version", kTypeLibVersion}};
    const ComRegistryValue typeLibValues[] = {{"Name", "About"},
                                              {"HelpString", "Zorvik Névjegy Panel (Shared File)"},
                                              {"Locale", "409"},
                                              {"Library", library.constData()}};
    // Each entry pairs a key name with its value table and that table's length; std::size keeps
    // each length in step with its table.
    const ComRegistryEntry entries[] = {
        {keys.classKey.constData(), classValues, std::size(classValues)},
        {keys.interfaceKey.constData(), interfaceValues, std::size(interfaceValues)},
        {keys.typeLibKey.constData(), typeLibValues, std::size(typeLibValues)}};
    return ComRegistryWrite(nullptr, entries, std::size(entries));
}

// Removal needs only the key names, so no library path is looked up.
ABOUT_EXPORT ComStatus DllUnregisterServer(void) {
    const Keys keys;
    const char* names[] = {keys.classKey.constData(), keys.interfaceKey.constData(),
                           keys.typeLibKey.constData()};
    return ComRegistryRemove(nullptr, names, std::size(names));
}
