#pragma once
// The properties sheet of one file: the file manager's own when one offers it on the
// session bus, otherwise a small read-only window of ours.
#include <QString>
#include <cstdint>

class QWidget;

// The desktop's file manager. True when it took the request.
class FileManagerBus {
  public:
    virtual ~FileManagerBus() = default;
    virtual bool ShowItemProperties(const QString& absolutePath) = 0;
};

// org.freedesktop.FileManager1 on the session bus.
class FreedesktopFileManager : public FileManagerBus {
  public:
    bool ShowItemProperties(const QString& absolutePath) override;
};

// This thread's file manager link.
FileManagerBus& TheFileManager();

// Shows the properties of `path` owned by `owner`. Returns a shell result: above 32 when
// a sheet is shown, 2 (file not found) or 3 (path not found) when the path names no file,
// in which case nothing is shown.
int32_t ShowFileProperties(const QString& path, QWidget* owner, FileManagerBus& fileManager);
