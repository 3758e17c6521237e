// Reads one question file with both programs' readers, the editor's and the game's,
// and says whether both take it whole: exit status 0 when they do, 1 with the reason
// when one of them does not, 2 when the file cannot be read at all.
//
//   question_file_check FILE
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "bank/EditorReader.h"
#include "bank/GameReader.h"

namespace {

int Fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: question_file_check FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 2;
    }
    const QByteArray bytes = file.readAll();

    const QuestionFileContents read = ReadQuestionFile(bytes);
    if (read.Rejected()) return Fail(QStringLiteral("editor: ") + read.error);
    if (read.leftOut || read.overLimit || read.stoppedAtLine)
        return Fail(QStringLiteral("editor: %1 left out, %2 over the limit, stopped at line %3")
                        .arg(read.leftOut)
                        .arg(read.overLimit)
                        .arg(read.stoppedAtLine));

    // As a new game window holds the bank before it reads a file: 15 levels.
    GameTables game;
    game.levelCount = MaxLevel;
    const QStringList messages = ReadGameFile(bytes, game);
    // An empty ladder is the one thing the game turns away on purpose, with its message.
    const bool emptyLadder = read.levelCount == 0 && messages.size() == 1 &&
                             messages.front() == QString::fromUtf8("Túl kevés kérdés!");
    if (!messages.empty() && !emptyLadder) return Fail(QStringLiteral("game: ") + messages.front());
    int gameRows = 0;
    for (int level = 1; level <= MaxLevel; ++level) gameRows += game.counts[size_t(level)];
    if (gameRows != int(read.questions.size()))
        return Fail(QStringLiteral("the game read %1 questions, the editor %2")
                        .arg(gameRows)
                        .arg(read.questions.size()));
    std::printf("both readers take it: %d levels, %d questions\n", read.levelCount, gameRows);
    return 0;
}
