// Quizwright: sets the start-up prize ladder, shows the main window (opening the
// question file named on the command line, if any) and runs until it closes.
#include <QApplication>
#include <QTranslator>
#include <string>

#include "editor/form/frmMain.h"
#include "editor/record/SharedRecord.h"
#include "editor/window/MainWindow.h"
#include "editor/window/Translations.h"
#include "platform/ProgramInfo.h"

int main(int argc, char** argv) {
    // Answered on the terminal, before any window: every other argument is a file name.
    if (const InfoRequest request = RequestedInfo(argc, argv); request != InfoRequest::None) {
        const std::string version = std::to_string(frmMain::AppMajor) + "." +
                                    std::to_string(frmMain::AppMinor) + "." +
                                    std::to_string(frmMain::AppRevision);
        const ProgramInfo info{
            "quizwright", "Vagyonka", version.c_str(),
            "Quizwright, a Vagyonka kvízjáték kérdésfájljainak (.qst) szerkesztője.\n"
            "A megadott kérdésfájlt induláskor megnyitja; fájl nélkül üres\n"
            "kérdéssorral indul.\n"};
        return WriteInfo(request, info, stdout);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizwright"));
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zorvik.Quizwright"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(frmMain::AppMajor)
                                            .arg(frmMain::AppMinor)
                                            .arg(frmMain::AppRevision));
    QTranslator translator;
    LoadHungarianTranslations(app, translator);

    SetDefaultLevels();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    MainWindow window(arguments);
    frmMain form(window);
    window.SetForm(&form);
    form.Form_Load();
    window.ShowCentred();
    form.OpenCommandLineFile();
    const int code = app.exec();
    window.SetForm(nullptr);
    return code;
}
