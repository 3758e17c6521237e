// The "about" command: the About library's window, or why it cannot be shown.
#include "editor/form/frmMain.h"
#include "editor/platform/AboutComponent.h"
#include "editor/platform/EditorHost.h"
#include "editor/record/SharedRecord.h"

namespace {

constexpr std::int32_t esFreeware = 1;

}  // namespace

void frmMain::ShowAbout() {
    // Without a loaded About library about_ is null, and the message ends with aboutError_, the
    // reason Form_Load recorded when creating it.
    if (!about_) {
        return Tell(QStringLiteral("A Névjegy panel nem jeleníthető meg, mert az About könyvtár "
                                   "nem tölthető be.\r\n\r\n") +
                        aboutError_,
                    MsgIcon::Exclamation);
    }
    // The window gets the editor's title, version parts, program folder and name, icon and
    // description, is shown modal, and has no licence file.
    AboutArguments arguments;
    arguments.lType = esFreeware;
    arguments.AppTitle = EditorTitle();
    arguments.AppMajor = AppMajor;
    arguments.AppMinor = AppMinor;
    arguments.AppRevision = AppRevision;
    arguments.AppPath = host_.ProgramFolder();
    arguments.AppEXEName = host_.ProgramName();
    arguments.AppIcon = host_.WindowIcon();
    arguments.AppDescription = AppDescription();
    arguments.fModal = true;
    arguments.LicenseFile = QString();
    // A non-empty returned string is the failure reason, appended to the fixed message.
    const QString error = about_->ShowAbout(arguments);
    if (!error.isEmpty())
        Tell(QStringLiteral("A Névjegy panel nem jeleníthető meg.\r\n\r\n") + error,
             MsgIcon::Exclamation);
}
