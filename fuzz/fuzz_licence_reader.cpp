// Feeds arbitrary bytes to the licence window's text file reader. Whatever the bytes,
// the reader must take them (the file is small enough), hand back lines free of line
// ends that join into the whole text, decoded as UTF-8 when the bytes are UTF-8 and as
// Windows-1250 otherwise, and refuse the same file when it is one byte over the limit.
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "about/forms/TextFile.h"
#include "platform/Cp1250.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

const QString& FilePath() {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("License.txt"));
    if (!folder.isValid()) Fail("no temporary folder");
    return path;
}

// The text the lines must make: the decoded bytes without a byte order mark, every
// line end (CR LF, LF, CR) as one LF, and no final line end.
QString ExpectedText(const QByteArray& bytes) {
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = cp1250::Decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(FilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            Fail("cannot write the file");
    }
    bool ok = false;
    const QStringList lines = ReadTextLines(FilePath(), &ok, qint64(size));
    if (!ok) Fail("a file within the limit was refused");
    for (const QString& line : lines)
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            Fail("a line holds a line end");
    const QString expected = ExpectedText(bytes);
    if (lines.join(QLatin1Char('\n')) != expected) Fail("the lines do not make the text");

    if (size > 0) {
        ok = true;
        if (!ReadTextLines(FilePath(), &ok, qint64(size) - 1).isEmpty() || ok)
            Fail("a file one byte over the limit was read");
    }
    return 0;
}
