/*
 * Asks the desktop's file manager over D-Bus to show a file's properties, and opens a local
 * PropertiesWindow when it does not take the request. ShowFileProperties checks the path, then
 * hands the absolute path to a FileManagerBus. FreedesktopFileManager sends an asynchronous
 * ShowItemProperties call and reports back through the callback once a reply, an error or the
 * timeout arrives. That callback runs later from the event loop, so it captures its own copy of
 * the file info and a guarded pointer to the owner.
 */
#include "about/services/modProperties.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "about/com/ServerUse.h"
#include "about/services/PropertiesWindow.h"

namespace {

constexpr int32_t kShown = 42;
constexpr int32_t kFileNotFound = 2;
constexpr int32_t kPathNotFound = 3;

}  // namespace

FreedesktopFileManager::FreedesktopFileManager(QString connectionName, int timeoutMs)
    : connectionName_(std::move(connectionName)), timeoutMs_(timeoutMs) {}

void FreedesktopFileManager::ShowItemProperties(const QString& absolutePath,
                                                std::function<void(bool taken)> answered) {
    // An empty connection name selects the session bus.
    QDBusConnection bus = connectionName_.isEmpty() ? QDBusConnection::sessionBus()
                                                    : QDBusConnection(connectionName_);
    // A bus that is not connected answers false before returning, so the caller falls back at
    // once.
    if (!bus.isConnected()) {
        answered(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    // The method takes a list of file URIs and a startup id. The path goes in as a fully encoded
    // file URL, and the startup id is left empty.
    call << QStringList{QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded)}
         << QString();
    // The answer comes back through the event loop; until then the library stays loaded,
    // since the code that takes it is ours.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs_));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [answered = std::move(answered), inUse = ServerUse()](QDBusPendingCallWatcher* finished) {
            // The watcher is the sender of the signal being handled, so it is deleted only after
            // this slot returns.
            finished->deleteLater();
            // isError covers a refused call, a missing service and a timeout alike.
            answered(!finished->isError());
        });
}

FileManagerBus& TheFileManager() {
    // Each thread gets its own instance on its first call, using the session bus and the 3000 ms
    // default.
    thread_local FreedesktopFileManager fileManager;
    return fileManager;
}

int32_t ShowFileProperties(const QString& path, QWidget* owner, FileManagerBus& fileManager) {
    const QFileInfo info(path);
    // If the parent folder exists the result is file not found. For example, /tmp/nope gives 2
    // when /tmp exists, while /nodir/x gives 3.
    if (path.isEmpty() || !info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? kFileNotFound : kPathNotFound;
    // The owner may close while the file manager thinks; our sheet then stands alone.
    fileManager.ShowItemProperties(info.absoluteFilePath(),
                                   [info, owner = QPointer<QWidget>(owner)](bool taken) {
                                       // Taken means the file manager shows its own sheet, so only
                                       // one sheet ever appears.
                                       if (taken) return;
                                       // If the owner has been destroyed, data() is null and the
                                       // window opens without a parent.
                                       auto* window = new PropertiesWindow(info, owner.data());
                                       window->show();
                                   });
    // This is returned before anyone knows which of the two sheets will appear.
    return kShown;
}
