/*
 * Creates the About library's myAbout through comqt::CreateInstance, naming About.so in the
 * program folder, and wraps it in AboutObject, which implements AboutComponent by calling through
 * the object's vtbl. SetOwnerForm first wraps the Qt widget as a ComWindow. ShowAbout copies each
 * argument into a local or an owned string so the class can be handed pointers, and turns a failed
 * status into its error message.
 */
#include "editor/window/AboutLibrary.h"

#include <QDir>

#include "About.h"
#include "platform/component/qt/ComQt.h"

namespace {

// The About library's myAbout behind the editor's about interface. Every argument of
// ShowAbout goes by reference, as the class expects; it keeps its own copies.
class AboutObject : public AboutComponent {
  public:
    explicit AboutObject(comqt::ComPtr<_myAbout> about) : about_(std::move(about)) {}

    void SetOwnerForm(QWidget* form) override {
        const comqt::ComPtr<ComWindow> window = comqt::MakeComWindow(form);
        about_->vtbl->putref_ownerForm(about_.get(), window.get());
    }

    QString ShowAbout(const AboutArguments& arguments) override {
        esLicenseType lType = arguments.lType;
        comqt::OwnedComString title(arguments.AppTitle);
        std::int16_t major = arguments.AppMajor;
        std::int16_t minor = arguments.AppMinor;
        std::int16_t revision = arguments.AppRevision;
        comqt::OwnedComString path(arguments.AppPath);
        comqt::OwnedComString exeName(arguments.AppEXEName);
        const comqt::ComPtr<ComPicture> icon = comqt::MakeComPicture(arguments.AppIcon);
        // The call takes the address of a picture pointer, so a local holds it, while icon keeps
        // the picture alive until the call returns.
        ComPicture* iconReference = icon.get();
        comqt::OwnedComString description(arguments.AppDescription);
        ComBool modal = arguments.fModal ? COM_TRUE : COM_FALSE;
        comqt::OwnedComString licenseFile(arguments.LicenseFile);
        const ComStatus status = about_->vtbl->ShowAbout(
            about_.get(), &lType, title.Ptr(), &major, &minor, &revision, path.Ptr(), exeName.Ptr(),
            &iconReference, description.Ptr(), &modal, licenseFile.Ptr());
        // An empty string means the dialog was shown without error.
        return COM_FAILED(status) ? comqt::TakeErrorMessage(status) : QString();
    }

  private:
    comqt::ComPtr<_myAbout> about_;
};

}  // namespace

std::unique_ptr<AboutComponent> CreateAboutComponent(const QString& programFolder, QString* error) {
    comqt::ComPtr<_myAbout> about;
    const QString beside = QDir(programFolder).filePath(QStringLiteral("About.so"));
    const ComStatus status = comqt::CreateInstance(CLSID_myAbout, IID__myAbout, beside, &about);
    if (COM_FAILED(status) || !about) {
        // A status that succeeded with no object still reports a failure, through COM_E_FAIL.
        if (error) *error = comqt::TakeErrorMessage(COM_FAILED(status) ? status : COM_E_FAIL);
        return nullptr;
    }
    return std::make_unique<AboutObject>(std::move(about));
}
