#include "bank/SaveWhole.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

// What stands in the way is looked up on the disk, since the platform's error codes do
// not tell a read-only file from a full disk, and a short write leaves none at all.
QString Reason(const QString& path, const QFileDevice& file, qint64 size) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) return QStringLiteral("a mappa nem létezik");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("a fájl írásvédett, vagy nincs jogosultság az írásához");
    if (!folder.isWritable()) return QStringLiteral("nincs jogosultság a mappába írni");
    const QStorageInfo volume(folder.absoluteFilePath());
    if (volume.isValid() && volume.bytesAvailable() < size)
        return QStringLiteral("megtelt a lemez");
    if (file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError)
        return QStringLiteral("írási hiba, például megtelt a lemez");
    return QStringLiteral("a fájl nem írható");
}

}  // namespace

QString SaveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (written && file.commit()) return {};
    QString reason = Reason(path, file, bytes.size());
    if (file.error() != QFileDevice::NoError && file.error() != QFileDevice::UnspecifiedError)
        reason += QStringLiteral(" (%1)").arg(file.errorString());
    file.cancelWriting();
    return reason;
}
