/*
 * Reads a size-limited text file, decodes it as UTF-8 or else Windows-1250, and splits it into
 * lines.
 */
#include "about/forms/TextFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/Cp1250.h"

QStringList ReadTextLines(const QString& path, bool* ok, qint64 maxBytes) {
    if (ok) *ok = false;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    if (file.size() > maxBytes) return {};
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) return {};
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = cp1250::Decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    if (ok) *ok = true;
    // An empty file counts as read: ok is true and no lines are returned.
    if (text.isEmpty()) return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // A final line end closes the last line; it does not start another.
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}
