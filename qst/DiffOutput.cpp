/*
 * Renders a BankDiff for people as one text line per change, and for scripts as one indented JSON
 * document that also carries the caller's exit status. Both forms name the old file for a change
 * marked inOld and the new file otherwise.
 */
#include "qst/DiffOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString Where(const BankChange& c, const QString& oldName, const QString& newName) {
    const QString& file = c.inOld ? oldName : newName;
    return c.line > 0 ? QStringLiteral("%1:%2").arg(file).arg(c.line) : file;
}

}  // namespace

QString DiffLines(const BankDiff& diff, const QString& oldName, const QString& newName) {
    QString out;
    for (const BankChange& c : diff.changes)
        out += QStringLiteral("%1: %2: %3\n")
                   .arg(Where(c, oldName, newName), ChangeWord(c.kind), ChangeMessage(c));
    return out;
}

QByteArray DiffJson(const BankDiff& diff, const QString& oldName, const QString& newName,
                    int status) {
    QJsonArray changes;
    for (const BankChange& c : diff.changes) {
        QJsonObject o;
        o[QStringLiteral("kind")] = ChangeCode(c.kind);
        o[QStringLiteral("file")] = c.inOld ? oldName : newName;
        // The JSON keeps the line even when it is 0, unlike the text form, which drops it.
        o[QStringLiteral("line")] = c.line;
        o[QStringLiteral("oldLevel")] = c.oldLevel;
        o[QStringLiteral("newLevel")] = c.newLevel;
        o[QStringLiteral("question")] = c.question;
        o[QStringLiteral("field")] = c.field;
        o[QStringLiteral("old")] = c.oldText;
        o[QStringLiteral("new")] = c.newText;
        o[QStringLiteral("message")] = ChangeMessage(c);
        changes.append(o);
    }
    QJsonObject doc;
    doc[QStringLiteral("status")] = status;
    // Taken from the diff itself, so it does not follow from the status passed in.
    doc[QStringLiteral("equal")] = diff.Equal();
    doc[QStringLiteral("old")] = oldName;
    doc[QStringLiteral("new")] = newName;
    doc[QStringLiteral("changes")] = changes;
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}
