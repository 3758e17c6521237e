// comreg: enters a component library in the component registry, or removes it, by
// calling the library's own DllRegisterServer / DllUnregisterServer.
//
//   comreg [--data-dir FOLDER] register|unregister LIBRARY
//   comreg [--data-dir FOLDER] list
//   comreg find {CLSID}
//
// Without --data-dir the entries go to the user's registry ($XDG_DATA_HOME); installers
// pass a system-wide data folder such as /usr/share. The folder reaches the library's
// registration functions through COM_REGISTRY_DATA_DIR_VARIABLE. "list" names the
// sections of that one registry file as the runtime reads them, so that an installer can
// tell whether anything is left in it.
#include <dlfcn.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/component/ComRegistry.h"

namespace {

void Print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int Usage() {
    Print(stderr, QStringLiteral("Használat:\n"
                                 "  comreg [--data-dir MAPPA] register|unregister KÖNYVTÁR\n"
                                 "  comreg [--data-dir MAPPA] list\n"
                                 "  comreg find {OSZTÁLYAZONOSÍTÓ}"));
    return 2;
}

QString TakeErrorText() {
    ComString description = nullptr;
    ComGetErrorInfo(nullptr, &description);
    const QString text = QString(reinterpret_cast<const QChar*>(description),
                                 static_cast<qsizetype>(ComStringLength(description)));
    ComStringFree(description);
    return text;
}

int Find(const char* guidText) {
    ComGuid clsid;
    if (ComGuidFromText(guidText, &clsid) != COM_S_OK) {
        Print(stderr, QStringLiteral("Érvénytelen osztályazonosító: %1").arg(guidText));
        return 2;
    }
    ComString path = nullptr;
    if (ComRegistryFindLibrary(&clsid, &path) != COM_S_OK) {
        Print(stderr, QStringLiteral("Az osztály nincs bejegyezve."));
        return 1;
    }
    Print(stdout, QString(reinterpret_cast<const QChar*>(path),
                          static_cast<qsizetype>(ComStringLength(path))));
    ComStringFree(path);
    return 0;
}

// Every section's key on a line of its own; nothing for an empty or missing registry.
int List() {
    ComClearErrorInfo();
    const ComStatus status = ComRegistryListKeys(
        nullptr,
        [](const char* key, void*) {
            std::fputs(key, stdout);
            std::fputc('\n', stdout);
        },
        nullptr);
    if (COM_FAILED(status)) {
        Print(stderr, TakeErrorText());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Run(const QString& command, const QString& library) {
    const bool registering = command == QStringLiteral("register");
    if (!registering && command != QStringLiteral("unregister")) return Usage();
    const QString absolute = QFileInfo(library).absoluteFilePath();
    void* handle = dlopen(QFile::encodeName(absolute).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Print(stderr, QStringLiteral("A könyvtár nem tölthető be: %1").arg(why ? why : ""));
        return 1;
    }
    const char* name = registering ? "DllRegisterServer" : "DllUnregisterServer";
    auto function = reinterpret_cast<ComRegisterServerFunction>(dlsym(handle, name));
    if (!function) {
        Print(stderr, QStringLiteral("A könyvtárból hiányzik a(z) %1 belépési pont.").arg(name));
        return 1;
    }
    ComClearErrorInfo();
    const ComStatus status = function();
    if (COM_FAILED(status)) {
        Print(stderr, QStringLiteral("%1 sikertelen (0x%2): %3")
                          .arg(QString::fromLatin1(name))
                          .arg(static_cast<uint32_t>(status), 8, 16, QLatin1Char('0'))
                          .arg(TakeErrorText()));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int at = 1;
    if (at + 1 < argc && std::strcmp(argv[at], "--data-dir") == 0) {
        const QString folder = QDir(QFile::decodeName(argv[at + 1])).absolutePath();
        qputenv(COM_REGISTRY_DATA_DIR_VARIABLE, QFile::encodeName(folder));
        at += 2;
    }
    if (argc - at == 1 && std::strcmp(argv[at], "list") == 0) return List();
    if (argc - at != 2) return Usage();
    if (std::strcmp(argv[at], "find") == 0) return Find(argv[at + 1]);
    return Run(QString::fromLocal8Bit(argv[at]), QFile::decodeName(argv[at + 1]));
}
