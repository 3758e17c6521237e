// Vagyonka: starts the game's window with the question file named on the command
// line (or chosen in a dialog) and runs it until the window closes. The launcher asks
// with "--can-continue FILE" whether a file still holds a whole game. "--host" before
// the file opens the host's console beside the players' screen.
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <memory>

#include "game/console/HostConsole.h"
#include "game/form/TForm1.h"
#include "game/platform/MediaPlayer.h"
#include "game/window/ContinueCheck.h"
#include "game/window/GameAccessible.h"
#include "game/window/GameWindow.h"
#include "platform/ProgramInfo.h"

namespace {
const ProgramInfo kGameInfo{
    "vagyonka", "Vagyonka", VAGYONKA_VERSION,
    "A Vagyonka televíziós kvízjáték: tizenöt négyválaszos kérdés a\n"
    "nyereménylétrán, három segítséggel. A megadott kérdésfájlt (.qst) játssza;\n"
    "fájl nélkül a telepített játék a beépített kérdéseket. A még fel nem tett\n"
    "kérdéseket az A.qst fájlba menti: ezzel a fájllal a következő játék\n"
    "ismétlés nélkül folytatódik.\n"
    "\n"
    "      --host     műsorvezetői mód (a kérdésfájl előtt): a játékosok teljes\n"
    "                 képernyője mellett a műsorvezető ablaka a helyes válasszal,\n"
    "                 a létrával és a játék irányításával\n"};
}  // namespace

int main(int argc, char** argv) {
    // Answered on the terminal, before any window: every other argument is a file name.
    if (const InfoRequest request = RequestedInfo(argc, argv); request != InfoRequest::None)
        return WriteInfo(request, kGameInfo, stdout);

    // The launcher's question, answered by exit status: 0 when the file holds a whole game.
    if (argc == 3 && qstrcmp(argv[1], "--can-continue") == 0) {
        QCoreApplication app(argc, argv);
        return CanContinueWith(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    QApplication app(argc, argv);
    QAccessible::installFactory(GameAccessibleFactory);
    QApplication::setApplicationName(QStringLiteral("Vagyonka"));
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zorvik.Vagyonka"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const bool hostConsole = !arguments.isEmpty() && arguments.first() == QLatin1String("--host");
    if (hostConsole) arguments.removeFirst();
    GameWindow window(arguments);
    TForm1 form(window);
    form.Randomize(unsigned(QDateTime::currentMSecsSinceEpoch()));
    window.SetForm(&form);

    form.FormCreate();
    int code = 0;
    if (!window.Terminated()) {
        std::unique_ptr<HostConsole> console;
        if (hostConsole) console = std::make_unique<HostConsole>(form, window);
        form.FormShow();
        if (console)
            console->ShowWithPlayers(window);
        else
            window.ShowFullScreen();
        code = app.exec();
    }

    MediaPlayer& player = window.Player();
    if (player.Mode() != MediaMode::NotReady) {
        player.Stop();
        player.Close();
    }
    window.SetForm(nullptr);
    form.FormDestroy();
    return code;
}
