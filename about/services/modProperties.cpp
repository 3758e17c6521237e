#include "modProperties.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

#include "PropertiesWindow.h"

namespace {

constexpr int kBusTimeoutMs = 3000;
constexpr int32_t kShown = 42;
constexpr int32_t kFileNotFound = 2;
constexpr int32_t kPathNotFound = 3;

}  // namespace

bool FreedesktopFileManager::ShowItemProperties(const QString& absolutePath) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    call << QStringList{QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded)}
         << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

FileManagerBus& TheFileManager() {
    thread_local FreedesktopFileManager fileManager;
    return fileManager;
}

int32_t ShowFileProperties(const QString& path, QWidget* owner, FileManagerBus& fileManager) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? kFileNotFound : kPathNotFound;
    if (fileManager.ShowItemProperties(info.absoluteFilePath())) return kShown;
    auto* window = new PropertiesWindow(info, owner);
    window->show();
    return kShown;
}
