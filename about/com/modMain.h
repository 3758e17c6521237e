#pragma once
// The state shared by every myAbout instance on one thread and read by the windows.
#include <QString>
#include <cstdint>

#include "ComQt.h"

struct ModMain {
    QString AppTitle;
    int16_t AppMajor = 0;
    int16_t AppMinor = 0;
    int16_t AppRevision = 0;
    QString AppPath;
    QString AppEXEName;
    comqt::ComPtr<ComPicture> AppIcon;
    QString AppDescription;
    QString LicenseFile;
    bool NoCommonEULA = false;
};

// This thread's copy.
ModMain& modMain();
