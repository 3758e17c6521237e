#pragma once
// The properties sheet of one file: the file manager's own when one offers it on the
// session bus, otherwise a small read-only window of ours.
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// The desktop's file manager, asked without waiting for it.
class FileManagerBus {
  public:
    virtual ~FileManagerBus() = default;
    // Asks for the sheet of `absolutePath` and returns at once. `answered` is called once,
    // at once or later on this thread: true when the file manager took the request, false
    // when it refused, failed or did not answer in time.
    virtual void ShowItemProperties(const QString& absolutePath,
                                    std::function<void(bool taken)> answered) = 0;
};

// org.freedesktop.FileManager1 on a bus: the session bus unless a connection is named.
class FreedesktopFileManager : public FileManagerBus {
  public:
    explicit FreedesktopFileManager(QString connectionName = QString(), int timeoutMs = 3000);
    void ShowItemProperties(const QString& absolutePath,
                            std::function<void(bool taken)> answered) override;

  private:
    QString connectionName_;
    int timeoutMs_;
};

// This thread's file manager link.
FileManagerBus& TheFileManager();

// Shows the properties of `path` owned by `owner`, without blocking. Returns a shell
// result: above 32 when a sheet was asked for (the file manager's, or ours once it has
// failed or not answered in time: exactly one of the two), 2 (file not found) or 3 (path
// not found) when the path names no file, in which case nothing is shown.
int32_t ShowFileProperties(const QString& path, QWidget* owner, FileManagerBus& fileManager);
