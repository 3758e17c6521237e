// The benchmarks' entry point. Besides running them it has two small modes for
// measuring the game's memory from outside (say, with /usr/bin/time -v):
//   vagyonka_bench --write-questions N FILE   writes a generated file of N questions
//   vagyonka_bench --hold-questions FILE      loads FILE into a game's window class and exits
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "bank/tests/QuestionGen.h"
#include "game/form/TForm1.h"
#include "game/tests/TestHost.h"

namespace {

int WriteQuestions(int count, const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    const QByteArray bytes = GenerateQuestionFile(count);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int HoldQuestions(const char* path) {
    TestHost host;
    host.arguments = QStringList{QString::fromLocal8Bit(path)};
    TForm1 form(host);
    form.LoadQuestions();
    int total = 0;
    for (int count : form.QuestionCounts) total += count;
    std::printf("%d questions on %d levels\n", total, LevelCount);
    for (const QString& message : host.messages) std::printf("message: %s\n", qPrintable(message));
    return host.messages.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write-questions") == 0)
        return WriteQuestions(std::atoi(argv[2]), argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--hold-questions") == 0) return HoldQuestions(argv[2]);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // fonts for the paint benchmarks, widgets for the list view
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
