// The component registry: text files of sections under the XDG data folders.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/component/ComRegistry.h"
#include "platform/component/runtime/RuntimeInternal.h"

namespace {

// A registry file larger than this is not ours to read; refusing it keeps memory bounded.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr int kLockTimeoutMs = 5000;

const QString kRegistryRelativePath = QStringLiteral("zorvik/components.reg");

QString UserDataFolder() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QStringList SystemDataFolders() {
    QStringList folders;
    const QString xdg = qEnvironmentVariable("XDG_DATA_DIRS");
    for (const QString& folder : xdg.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder)) folders << folder;
    if (folders.isEmpty())
        folders << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    return folders;
}

QString WriteFolder(const char* dataFolder) {
    if (dataFolder && *dataFolder) return QString::fromUtf8(dataFolder);
    const QString redirected = qEnvironmentVariable(COM_REGISTRY_DATA_DIR_VARIABLE);
    if (!redirected.isEmpty()) return redirected;
    return UserDataFolder();
}

QString RegistryFileIn(const QString& folder) {
    return QDir(folder).filePath(kRegistryRelativePath);
}

// One section: its key (empty for the lines before the first section) and its raw lines,
// header included, so that sections we do not touch are written back unchanged.
struct Block {
    QString key;
    QStringList lines;
};

QString SectionKeyOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')) ||
        !trimmed.endsWith(QLatin1Char(']')))
        return {};
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

std::vector<Block> Parse(const QString& text) {
    std::vector<Block> blocks(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // A line keeps its CR, if it has one: a file another program wrote with CR LF line
    // ends comes out of a rewrite as it went in. Keys and values are read trimmed.
    for (const QString& line : lines) {
        const QString key = SectionKeyOf(line);
        if (!key.isEmpty()) blocks.push_back(Block{key, {}});
        blocks.back().lines << line;
    }
    return blocks;
}

// What ends the lines written here before their LF: a CR when the file's first line ends
// in CR LF, so that a file written by a Windows program keeps its line ends.
QString LineEndCr(const QString& text) {
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    return lf > 0 && text[lf - 1] == QLatin1Char('\r') ? QStringLiteral("\r") : QString();
}

bool IsBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

QString Render(const std::vector<Block>& blocks) {
    QString text;
    for (const Block& block : blocks)
        for (const QString& line : block.lines) text += line + QLatin1Char('\n');
    return text;
}

// The value of `name` in a section, or a null string when the section lacks it.
QString ValueIn(const Block& block, const QString& name) {
    for (const QString& line : block.lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.trimmed().startsWith(QLatin1Char('#'))) continue;
        if (line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

Block* FindBlock(std::vector<Block>& blocks, const QString& key) {
    for (Block& block : blocks)
        if (!block.key.isEmpty() && block.key.compare(key, Qt::CaseInsensitive) == 0) return &block;
    return nullptr;
}

void Fail(const QString& description) {
    comrt::SetError(comrt::RuntimeSource(), description);
}

// Reads a registry file. A missing file is an empty registry; a file we cannot read
// safely is an error, so that a write never replaces entries it could not see.
// A byte order mark at the start is not part of the text; `byteOrderMark` (if given)
// tells whether there was one, so that a rewrite puts it back.
bool ReadRegistry(const QString& path, QString* text, QString* problem,
                  bool* byteOrderMark = nullptr) {
    text->clear();
    QFile file(path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("A komponensregiszter (%1) nem olvasható: %2")
                       .arg(path, file.errorString());
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        *problem = QStringLiteral("A komponensregiszter (%1) túl nagy.").arg(path);
        return false;
    }
    // Asking for the size it has (and a byte more, to see a file that grew) spares every
    // lookup a buffer of the largest size allowed.
    const QByteArray bytes = file.read(std::min(file.size(), kMaxFileBytes) + 1);
    // Stateless: a sequence cut off at the end is an error too, not a character dropped.
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder(bytes);
    if (byteOrderMark) *byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    if (decoder.hasError() || bytes.size() > kMaxFileBytes) {
        *problem = QStringLiteral("A komponensregiszter (%1) nem érvényes UTF-8 szöveg.").arg(path);
        return false;
    }
    return true;
}

bool ValidText(const char* text, bool allowEmpty) {
    if (!text) return false;
    const QString value = QString::fromUtf8(text);
    if (!allowEmpty && value.trimmed().isEmpty()) return false;
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

bool ValidEntry(const ComRegistryEntry& entry) {
    if (!ValidText(entry.key, false) || QString::fromUtf8(entry.key).contains(QLatin1Char(']')))
        return false;
    if (entry.count > 0 && !entry.values) return false;
    for (uint32_t i = 0; i < entry.count; ++i) {
        const ComRegistryValue& value = entry.values[i];
        if (!ValidText(value.name, false) || !ValidText(value.value, true)) return false;
        if (QString::fromUtf8(value.name).contains(QLatin1Char('='))) return false;
    }
    return true;
}

// The header and value lines of an entry, each ending in `cr` before its LF.
QStringList RenderEntry(const ComRegistryEntry& entry, const QString& cr) {
    QStringList lines{QStringLiteral("[%1]").arg(QString::fromUtf8(entry.key).trimmed()) + cr};
    for (uint32_t i = 0; i < entry.count; ++i)
        lines << QStringLiteral("%1 = %2").arg(QString::fromUtf8(entry.values[i].name).trimmed(),
                                               QString::fromUtf8(entry.values[i].value).trimmed()) +
                     cr;
    return lines;
}

bool IsValueLine(const QString& line) {
    return line.indexOf(QLatin1Char('=')) > 0 && !line.trimmed().startsWith(QLatin1Char('#'));
}

// A section's own lines are its header and its values; the blank lines and notes after
// its last value were written by someone else (or stand before the next section) and
// stay where they are.
QStringList LinesAfterSection(const Block& block) {
    qsizetype ownEnd = 1;
    for (qsizetype i = 1; i < block.lines.size(); ++i)
        if (IsValueLine(block.lines[i])) ownEnd = i + 1;
    return block.lines.mid(ownEnd);
}

void ReplaceSection(Block& block, const ComRegistryEntry& entry, const QString& cr) {
    block.lines = RenderEntry(entry, cr) + LinesAfterSection(block);
}

// Takes block `b` out; the lines after its own stay, in the block before it. The blank
// lines that parted it from what follows go with it where a blank line (or the start of
// the file) stands before it already: putting a section in and taking it out again must
// not leave a blank line behind each time.
void RemoveSection(std::vector<Block>& blocks, size_t b) {
    QStringList after = LinesAfterSection(blocks[b]);
    QStringList& before = blocks[b - 1].lines;
    if (before.isEmpty() || IsBlank(before.last()))
        while (!after.isEmpty() && IsBlank(after.first())) after.removeFirst();
    before += after;
    blocks.erase(blocks.begin() + qsizetype(b));
}

// Reads the file of `folder`, lets `change` edit its sections and writes it back
// atomically under a lock file, so two registering programs do not lose each other's
// entries. `change` is given what ends a new line before its LF (LineEndCr).
template <typename Change>
ComStatus Update(const char* dataFolder, Change change) {
    const QString folder = WriteFolder(dataFolder);
    const QString path = RegistryFileIn(folder);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        Fail(QStringLiteral("A komponensregiszter mappája (%1) nem hozható létre.")
                 .arg(QFileInfo(path).absolutePath()));
        return COM_E_FAIL;
    }
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockTimeoutMs)) {
        Fail(QStringLiteral("A komponensregisztert (%1) egy másik program használja.").arg(path));
        return COM_E_FAIL;
    }
    QString text, problem;
    bool byteOrderMark = false;
    if (!ReadRegistry(path, &text, &problem, &byteOrderMark)) {
        Fail(problem);
        return COM_E_FAIL;
    }
    const QString cr = LineEndCr(text);
    // A last line without a line end gets the file's, as lines may follow it now.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += (text.endsWith(QLatin1Char('\r')) ? QString() : cr) + QLatin1Char('\n');
    std::vector<Block> blocks = Parse(text);
    if (text.isEmpty() && !byteOrderMark)
        blocks.front().lines << QStringLiteral(
                                    "# Zorvik component registry: one section per class, interface "
                                    "and type library.")
                             << QString();
    change(blocks, cr);
    QSaveFile file(path);
    const QByteArray bytes =
        (byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + Render(blocks).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Fail(QStringLiteral("A komponensregiszter (%1) nem írható: %2")
                 .arg(path, file.errorString()));
        return COM_E_FAIL;
    }
    return COM_S_OK;
}

void EnsureBlankBeforeAppend(std::vector<Block>& blocks, const QString& cr) {
    QStringList& last = blocks.back().lines;
    if (!last.isEmpty() && !IsBlank(last.last())) last << cr;
}

}  // namespace

extern "C" {

void ComGuidToText(const ComGuid* guid, char text[COM_GUID_TEXT_SIZE]) {
    if (!text) return;
    if (!guid) {
        text[0] = 0;
        return;
    }
    std::snprintf(text, COM_GUID_TEXT_SIZE, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  guid->Data1, guid->Data2, guid->Data3, guid->Data4[0], guid->Data4[1],
                  guid->Data4[2], guid->Data4[3], guid->Data4[4], guid->Data4[5], guid->Data4[6],
                  guid->Data4[7]);
}

ComStatus ComGuidFromText(const char* text, ComGuid* guid) {
    if (!text || !guid) return COM_E_POINTER;
    const QByteArray input(text);
    // Braces, 32 hex digits and four dashes at their places.
    static const int kDashes[] = {9, 14, 19, 24};
    if (input.size() != COM_GUID_TEXT_SIZE - 1 || input.front() != '{' || input.back() != '}')
        return COM_E_INVALIDARG;
    QByteArray hex;
    for (int i = 1; i < input.size() - 1; ++i) {
        const bool dashPlace =
            std::find(std::begin(kDashes), std::end(kDashes), i) != std::end(kDashes);
        const char c = input[i];
        if (dashPlace != (c == '-')) return COM_E_INVALIDARG;
        if (dashPlace) continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return COM_E_INVALIDARG;
        hex += c;
    }
    const QByteArray bytes = QByteArray::fromHex(hex);
    auto be = [&](int at, int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    guid->Data1 = be(0, 4);
    guid->Data2 = static_cast<uint16_t>(be(4, 2));
    guid->Data3 = static_cast<uint16_t>(be(6, 2));
    for (int i = 0; i < 8; ++i) guid->Data4[i] = static_cast<uint8_t>(bytes[8 + i]);
    return COM_S_OK;
}

ComStatus ComRegistryWrite(const char* dataFolder, const ComRegistryEntry* entries,
                           uint32_t count) {
    if (count > 0 && !entries) return COM_E_POINTER;
    for (uint32_t i = 0; i < count; ++i) {
        if (ValidEntry(entries[i])) continue;
        Fail(QStringLiteral("Érvénytelen komponensregiszter-bejegyzés."));
        return COM_E_INVALIDARG;
    }
    return Update(dataFolder, [&](std::vector<Block>& blocks, const QString& cr) {
        for (uint32_t i = 0; i < count; ++i) {
            const QString key = QString::fromUtf8(entries[i].key).trimmed();
            if (Block* existing = FindBlock(blocks, key)) {
                ReplaceSection(*existing, entries[i], cr);
                continue;
            }
            EnsureBlankBeforeAppend(blocks, cr);
            blocks.push_back(Block{key, RenderEntry(entries[i], cr) << cr});
        }
    });
}

ComStatus ComRegistryRemove(const char* dataFolder, const char* const* keys, uint32_t count) {
    if (count > 0 && !keys) return COM_E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
        if (!keys[i]) return COM_E_POINTER;
    return Update(dataFolder, [&](std::vector<Block>& blocks, const QString&) {
        for (uint32_t i = 0; i < count; ++i) {
            const QString key = QString::fromUtf8(keys[i]).trimmed();
            // The first block holds the lines before any section and is never removed, so
            // what follows a removed section always has a block to stay in.
            for (size_t b = blocks.size() - 1; b > 0; --b)
                if (blocks[b].key.compare(key, Qt::CaseInsensitive) == 0) RemoveSection(blocks, b);
        }
    });
}

ComStatus ComRegistryListKeys(const char* dataFolder, ComRegistryKeyFunction each, void* context) {
    if (!each) return COM_E_POINTER;
    QString text, problem;
    if (!ReadRegistry(RegistryFileIn(WriteFolder(dataFolder)), &text, &problem)) {
        Fail(problem);
        return COM_E_FAIL;
    }
    for (const Block& block : Parse(text))
        if (!block.key.isEmpty()) each(block.key.toUtf8().constData(), context);
    return COM_S_OK;
}

ComStatus ComRegistryFindLibrary(const ComGuid* clsid, ComString* libraryPath) {
    if (!clsid || !libraryPath) return COM_E_POINTER;
    *libraryPath = nullptr;
    char guidText[COM_GUID_TEXT_SIZE];
    ComGuidToText(clsid, guidText);
    const QString key = QStringLiteral("Class ") + QString::fromLatin1(guidText);
    const QStringList folders = QStringList{UserDataFolder()} + SystemDataFolders();
    for (const QString& folder : folders) {
        QString text, problem;
        // An unreadable file of one folder must not hide the entries of the next.
        if (!ReadRegistry(RegistryFileIn(folder), &text, &problem)) continue;
        std::vector<Block> blocks = Parse(text);
        const Block* block = FindBlock(blocks, key);
        if (!block) continue;
        const QString library = ValueIn(*block, QStringLiteral("Library"));
        if (library.isEmpty()) continue;
        *libraryPath = comrt::NewString(library);
        return COM_S_OK;
    }
    return COM_S_FALSE;
}

}  // extern "C"
