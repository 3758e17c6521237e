#pragma once
// The editor's view of the about class: an owner window for its windows and
// ShowAbout with the caller's details. The real one is the About library's
// myAbout, created through the component runtime; tests use a recorder.
#include <QIcon>
#include <QString>
#include <cstdint>

class QWidget;

struct AboutArguments {
    std::int32_t lType = 0;  // 1 is esFreeware
    QString AppTitle;
    std::int16_t AppMajor = 0;
    std::int16_t AppMinor = 0;
    std::int16_t AppRevision = 0;
    QString AppPath;
    QString AppEXEName;
    QIcon AppIcon;
    QString AppDescription;
    bool fModal = true;
    QString LicenseFile;
};

class AboutComponent {
  public:
    virtual ~AboutComponent() = default;
    // The window that owns the about windows; null clears it.
    virtual void SetOwnerForm(QWidget* form) = 0;
    // Shows the about window; returns when a modal one has closed. Empty on
    // success, otherwise what went wrong.
    virtual QString ShowAbout(const AboutArguments& arguments) = 0;
};
