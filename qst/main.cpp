// qst: the question bank authors' tool. Checks question files as the game and the
// editor read them, counts what they hold, tells what changed between two, and moves
// them to and from spreadsheets.
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qst/Commands.h"

namespace {

// The status to exit with once the output is out: a status that says all went well
// must not hide output lost on the way (a full disk, a closed pipe).
int Finished(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno;
    std::fputs(qUtf8Printable(QStringLiteral("qst: a kimenet nem írható: %1\n")
                                  .arg(QString::fromLocal8Bit(std::strerror(error)))),
               stderr);
    return 2;
}

// qst speaks for itself: the toolkit's warnings (a missing runtime folder, a font
// cache) are no output of the tool's.
void QuietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) return;
    std::fputs(qUtf8Printable(QStringLiteral("qst: %1\n").arg(message)), stderr);
    std::abort();
}

int Run(int argc, char** argv) {
    const auto out = [](const QString& text) { std::fputs(qUtf8Printable(text), stdout); };
    // Help and version need no font and no runtime folder: answered before Qt starts, so
    // they work (and stay quiet) wherever a terminal does.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        out(HelpText());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        out(VersionText());
        return 0;
    }

    qInstallMessageHandler(QuietToolkit);
    // The check and the statistics measure texts with the game's font, which needs a
    // GUI application but no screen; the other commands need neither.
    const bool measures =
        argc > 1 && (std::strcmp(argv[1], "check") == 0 || std::strcmp(argv[1], "stats") == 0);
    if (measures && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        measures ? std::make_unique<QGuiApplication>(argc, argv)
                 : std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = app->arguments();
    args.removeFirst();

    if (args.isEmpty()) {
        std::fputs(qUtf8Printable(QStringLiteral("qst: hiányzik a parancs\nTovábbi információ: "
                                                 "„qst --help”.\n")),
                   stderr);
        return 2;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out(HelpText());
        return 0;
    }
    if (command == QLatin1String("--version")) {
        out(VersionText());
        return 0;
    }
    if (command == QLatin1String("check")) return RunCheck(args);
    if (command == QLatin1String("stats")) return RunStats(args);
    if (command == QLatin1String("export")) return RunExport(args);
    if (command == QLatin1String("import")) return RunImport(args);
    if (command == QLatin1String("diff")) return RunDiff(args);
    if (command == QLatin1String("show")) return RunShow(args);
    std::fputs(qUtf8Printable(QStringLiteral("qst: ismeretlen parancs: „%1”\nTovábbi információ: "
                                             "„qst --help”.\n")
                                  .arg(command)),
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    return Finished(Run(argc, argv));
}
