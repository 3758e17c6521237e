#pragma once
// The state shared by every myAbout instance on one thread and read by the windows.
#include <QString>
#include <cstdint>

#include "platform/component/qt/ComQt.h"

// The caller's icon, a counted reference (or none). While one is held the library keeps
// from being unloaded: letting it go calls into the caller's object from our code.
class HeldIcon {
  public:
    HeldIcon() = default;
    HeldIcon(comqt::ComPtr<ComPicture> icon) { Set(std::move(icon)); }
    HeldIcon(const HeldIcon& other) { Set(other.icon_); }
    HeldIcon& operator=(const HeldIcon& other) {
        Set(other.icon_);
        return *this;
    }
    ~HeldIcon() { Set({}); }

    ComPicture* get() const { return icon_.get(); }
    explicit operator bool() const { return bool(icon_); }

  private:
    void Set(comqt::ComPtr<ComPicture> icon);
    comqt::ComPtr<ComPicture> icon_;
};

struct ModMain {
    QString AppTitle;
    int16_t AppMajor = 0;
    int16_t AppMinor = 0;
    int16_t AppRevision = 0;
    QString AppPath;
    QString AppEXEName;
    HeldIcon AppIcon;
    QString AppDescription;
    QString LicenseFile;
    bool NoCommonEULA = false;
};

// This thread's copy.
ModMain& modMain();
