// Feeds arbitrary bytes to the component registry as the user's registry file, then
// does what a program and an installer do with it: look a class up, register it, look
// it up again, unregister it. A file that is not UTF-8 text must be refused and left as
// it was; any other file must take the entry, and every line that is not the entry's
// own must come out again in its order, whatever stood around it. Registering and
// unregistering again and again (every upgrade does) must settle: no line is added each
// time.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "platform/component/ComRegistry.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

const ComGuid kClass = {
    0x35A5565A, 0xCB26, 0x4A03, {0xB1, 0x78, 0xCF, 0xE8, 0x63, 0x5D, 0x85, 0xA8}};
const char kKey[] = "Class {35A5565A-CB26-4A03-B178-CFE8635D85A8}";
const char kLibrary[] = "/fuzz/About.so";

struct Folders {
    QTemporaryDir root;
    QString user, file;
    Folders() {
        if (!root.isValid()) Fail("no temporary folder");
        user = root.filePath(QStringLiteral("user"));
        file = user + QStringLiteral("/zorvik/components.reg");
        QDir().mkpath(user + QStringLiteral("/zorvik"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(user));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("none"))));
        qunsetenv(COM_REGISTRY_DATA_DIR_VARIABLE);
    }
};

Folders& Here() {
    static Folders folders;
    return folders;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the registry file");
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The library found for the class, or "-" when none is.
QByteArray Lookup() {
    ComString path = nullptr;
    const ComStatus status = ComRegistryFindLibrary(&kClass, &path);
    if (status != COM_S_OK && status != COM_S_FALSE) Fail("lookup failed outright");
    if ((status == COM_S_OK) != (path != nullptr)) Fail("lookup status and result disagree");
    QByteArray found = "-";
    if (path) {
        found = QString::fromUtf16(reinterpret_cast<const char16_t*>(path), ComStringLength(path))
                    .toUtf8();
        ComStringFree(path);
    }
    return found;
}

// A line's text as the registry sees it: QString::fromUtf8 would drop a byte order mark
// at its start, which within a file is a character like any other (and no blank).
QString TextOf(const QByteArray& line) {
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(line);
}

bool IsOurHeader(const QByteArray& line) {
    const QString trimmed = TextOf(line).trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')) ||
        !trimmed.endsWith(QLatin1Char(']')))
        return false;
    return trimmed.mid(1, trimmed.size() - 2)
               .trimmed()
               .compare(QLatin1String(kKey), Qt::CaseInsensitive) == 0;
}

bool IsHeader(const QByteArray& line) {
    const QString trimmed = TextOf(line).trimmed();
    return trimmed.size() > 2 && trimmed.startsWith(QLatin1Char('[')) &&
           trimmed.endsWith(QLatin1Char(']')) &&
           !trimmed.mid(1, trimmed.size() - 2).trimmed().isEmpty();
}

const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

// The lines of `bytes` outside every section of our key, each as written. A byte order
// mark says how the text is written; it belongs to no line (it is checked on its own).
QList<QByteArray> ForeignLines(const QByteArray& bytes) {
    QList<QByteArray> lines =
        (bytes.startsWith(kByteOrderMark) ? bytes.mid(kByteOrderMark.size()) : bytes).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QList<QByteArray> foreign;
    bool ours = false;
    for (const QByteArray& line : lines) {
        if (IsHeader(line)) ours = IsOurHeader(line);
        if (!ours) foreign << line;
    }
    return foreign;
}

// The file's bytes with a line end after its last line, as a rewrite gives it one: the
// CR of CR LF where the first line ends so (the LF comes from the split into lines).
QByteArray WithLastLineEnded(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r')) return bytes;
    const qsizetype lf = bytes.indexOf('\n');
    return lf > 0 && bytes[lf - 1] == '\r' ? bytes + '\r' : bytes;
}

// Whether `part` stands in `whole` in the same order (other lines may come between).
bool KeptInOrder(const QList<QByteArray>& part, const QList<QByteArray>& whole) {
    qsizetype at = 0;
    for (const QByteArray& line : whole)
        if (at < part.size() && line == part[at]) ++at;
    return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folders& folders = Here();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    WriteFile(folders.file, input);

    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(input);
    const bool readable = !utf8.hasError();
    const QByteArray before = Lookup();
    if (!readable && before != "-") Fail("a file that is not UTF-8 named a library");

    const QByteArray dataFolder = folders.user.toUtf8();
    const ComRegistryValue values[] = {{"Library", kLibrary}, {"ThreadingModel", "Apartment"}};
    const ComRegistryEntry entry = {kKey, values, 2};
    const ComStatus written = ComRegistryWrite(dataFolder.constData(), &entry, 1);
    ComClearErrorInfo();
    if (!readable) {
        if (written == COM_S_OK) Fail("a file that is not UTF-8 was rewritten");
        if (ReadFile(folders.file) != input) Fail("a refused file was changed");
        return 0;
    }
    if (written != COM_S_OK) Fail("a UTF-8 file refused the entry");
    if (Lookup() != kLibrary) Fail("the entry just written is not found");
    const QList<QByteArray> foreign = ForeignLines(WithLastLineEnded(input));
    if (!KeptInOrder(foreign, ForeignLines(ReadFile(folders.file))))
        Fail("a write lost or reordered a line that was not its own");
    if (ReadFile(folders.file).startsWith(kByteOrderMark) != input.startsWith(kByteOrderMark))
        Fail("a write added or dropped the byte order mark");

    const char* keys[] = {kKey};
    if (ComRegistryRemove(dataFolder.constData(), keys, 1) != COM_S_OK)
        Fail("a readable file refused the removal");
    ComClearErrorInfo();
    if (Lookup() != "-") Fail("a removed entry is still found");
    if (!KeptInOrder(foreign, ForeignLines(ReadFile(folders.file))))
        Fail("a removal lost or reordered a line that was not its own");

    // The first round may end the last line and part what follows with a blank line; from
    // the second on, a round gives back the file it was given.
    QByteArray settled;
    for (int round = 2; round <= 3; ++round) {
        if (ComRegistryWrite(dataFolder.constData(), &entry, 1) != COM_S_OK ||
            ComRegistryRemove(dataFolder.constData(), keys, 1) != COM_S_OK)
            Fail("a file the registry wrote refused a later round");
        ComClearErrorInfo();
        const QByteArray now = ReadFile(folders.file);
        if (round == 3 && now != settled)
            Fail("each round of register and unregister grows the file");
        settled = now;
    }
    return 0;
}
