// The launcher's question "does this file still hold a game?" (--can-continue), asked of
// the same files the game then plays: the answer must be what "Új játék" does with them.
#include <gtest/gtest.h>

#include "game/window/ContinueCheck.h"
#include "platform/Cp1250.h"
#include "game/tests/GameScript.h"

namespace {

// A bank of `levels` levels of one question each, but none at `emptyLevel`; `extra`
// entries (two lines each) stand first in level `extraAt`.
QByteArray Bank(int levels = 15, int emptyLevel = 0, int extraAt = 0,
                const QByteArray& extra = {}) {
    QByteArray bytes = QByteArray::number(levels) + "\r\n[0]\r\n0\r\n";
    for (int level = 1; level <= levels; ++level) {
        const int good = level == emptyLevel ? 0 : 1;
        const int extras = level == extraAt ? int(extra.count("\r\n") / 2) : 0;
        bytes +=
            "[" + QByteArray::number(level) + "]\r\n" + QByteArray::number(good + extras) + "\r\n";
        if (extras) bytes += extra;
        if (good)
            bytes += "1;Kerdes " + QByteArray::number(level) + ";;\r\nJo;Rossz;Rossz;Rossz;\r\n";
    }
    return bytes;
}

// Reading stops at a count that is not a number, in the section of `level`.
QByteArray StoppedAt(int level) {
    const QByteArray bank = Bank(15);
    const QByteArray header = "[" + QByteArray::number(level) + "]\r\n";
    const qsizetype at = bank.indexOf(header);
    return (at < 0 ? bank : bank.left(at)) + header + "sok\r\n";
}

const QByteArray kBadAnswerNumber = "7;Rossz sorszam;;\r\nA;B;C;D;\r\n";

struct ContinueCase {
    const char* name;
    QByteArray bytes;  // null: no such file
    bool holdsAGame;
};
void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.name;
}

class ContinueCheck : public ::testing::TestWithParam<ContinueCase> {};

// Catches a check that refuses a file the game plays (a message about an entry left out
// made the launcher start the bundled questions over the player's A.qst), or accepts one
// on which "Új játék" asks nothing.
TEST_P(ContinueCheck, AnswersWhatNewGameDoes) {
    const ContinueCase& c = GetParam();
    GameFixture game;
    const QString path = c.bytes.isNull() ? game.PathOf(QStringLiteral("none.qst"))
                                          : game.WriteFile(QStringLiteral("bank.qst"), c.bytes);

    // The game itself on the file, as a process of its own would start: its menu, "Új
    // játék", and whether a question comes.
    game.host.arguments = QStringList{path};
    game.form->Randomize(1);
    game.form->FormCreate();
    bool asked = false;
    if (!game.host.Terminated()) {
        game.form->FormShow();
        GameScript script(game);
        script.UntilMenu();
        game.host.Click(game.NewGame());
        script.Then([&] {
            asked = game.host.Waiting() && game.form->ScreenMode == 1;
            if (game.host.Waiting()) game.form->FormKeyPress(' ');
        });
        script.Run();
    }
    EXPECT_EQ(asked, c.holdsAGame) << "the game itself disagrees with the table";
    // Asking a question is what writes the dump over A.qst.
    EXPECT_EQ(!game.ReadFile(QStringLiteral("A.qst")).isEmpty(), c.holdsAGame);

    EXPECT_EQ(CanContinueWith(path), c.holdsAGame);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContinueCheck,
    ::testing::Values(
        ContinueCase{"WholeBank", Bank(), true},
        // The entry is left out with a message; fifteen good levels remain.
        ContinueCase{"EntryWithABadAnswerNumber", Bank(15, 0, 1, kBadAnswerNumber), true},
        ContinueCase{"ReadingStoppedAfterTheLastLevel", StoppedAt(16), true},
        ContinueCase{"ANegativeCountAfterTheLastLevel", Bank() + "[16]\r\n-3\r\n", true},
        ContinueCase{"ThreeLevelGame", Bank(3), true},
        // Level 7 holds only an entry that is left out: fourteen questions, fifteen levels.
        ContinueCase{"LevelEmptiedByABadAnswerNumber", Bank(15, 7, 7, kBadAnswerNumber), false},
        ContinueCase{"OneLevelShort", Bank(15, 15), false},
        ContinueCase{"ReadingStoppedBeforeTheLastLevel", StoppedAt(9), false},
        ContinueCase{"NoLevels", "0\r\n", false}, ContinueCase{"EmptyFile", "", false},
        ContinueCase{"NotAQuestionFile", cp1250::Encode(QStringLiteral("ez nem kérdésfájl\r\n")),
                     false},
        ContinueCase{"MissingFile", QByteArray(), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
