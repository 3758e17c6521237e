// The game's reader of question files, and the dump it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>

#include "game/tests/GameFixture.h"
#include "platform/Cp1250.h"

namespace {

// Starts a game's window on the given file text (UTF-8 here, Windows-1250 in the file).
struct Loaded {
    GameFixture game;
    TForm1& form() { return *game.form; }
    explicit Loaded(const QByteArray& bytes) {
        game.host.arguments = QStringList{game.WriteFile("in.qst", bytes)};
        game.form->FormCreate();
    }
    const std::vector<QString>& messages() const { return game.host.messages; }
};

QByteArray Win(const char* utf8) {
    return cp1250::Encode(QString::fromUtf8(utf8));
}

const char kTwoLevels[] =
    "2\r\n[Nyeremenyek]\r\n0 Ft\r\nEgy\r\nKettő\r\n"
    "[0]\r\n1\r\nRendezd!;;\r\nA;B;C;D;\r\n"
    "[1]\r\n2\r\n3;Első kérdés;második sor;\r\nv1;v2;v3;v4;\r\n1;Másik;;\r\nw1;w2;w3;w4;\r\n"
    "[2]\r\n1\r\n4;Nehéz;;\r\nx1;x2;x3;x4;\r\n";

}  // namespace

TEST(QuestionFileReader, ReadsEverySectionOfAWellFormedFile) {
    Loaded l(Win(kTwoLevels));
    EXPECT_TRUE(l.messages().empty());
    EXPECT_EQ(LevelCount, 2);
    EXPECT_EQ(l.form().Prizes[0], "0 Ft");
    EXPECT_EQ(l.form().Prizes[2], QString::fromUtf8("Kettő"));
    ASSERT_EQ(l.form().QuestionCounts[0], 1);
    EXPECT_EQ(l.form().QuestionTables[0][0].Answers[4], "D");
    EXPECT_EQ(l.form().QuestionTables[0][0].Correct, 0);
    ASSERT_EQ(l.form().QuestionCounts[1], 2);
    const TKerdes& q = l.form().QuestionTables[1][0];
    EXPECT_EQ(q.Correct, 3);
    EXPECT_EQ(q.TextLine1, QString::fromUtf8("Első kérdés"));
    EXPECT_EQ(q.TextLine2, QString::fromUtf8("második sor"));
    EXPECT_EQ(q.Answers[1], "v1");
    EXPECT_EQ(q.Answers[4], "v4");
    EXPECT_FALSE(q.Asked);
    EXPECT_EQ(l.form().QuestionTables[1][1].TextLine2, "");
    ASSERT_EQ(l.form().QuestionCounts[2], 1);
    EXPECT_EQ(l.form().QuestionTables[2][0].Correct, 4);
}

TEST(QuestionFileReader, FileNameIsAllArgumentsJoinedWithNothingBetween) {
    GameFixture game;
    const QString path = game.WriteFile("két rész.qst", Win(kTwoLevels));
    const qsizetype cut = path.indexOf(QStringLiteral("rész"));
    game.host.arguments = QStringList{path.left(cut), path.mid(cut)};  // "…két " + "rész.qst"
    game.form->FormCreate();
    EXPECT_TRUE(game.host.messages.empty());
    EXPECT_EQ(game.form->QuestionCounts[1], 2);
    EXPECT_EQ(game.host.dialogsShown, 0);
}

TEST(QuestionFileReader, WithoutArgumentsTheOpenDialogChoosesTheFile) {
    GameFixture game;
    game.host.fileToChoose = game.WriteFile("chosen.qst", Win(kTwoLevels));
    game.form->FormCreate();
    EXPECT_EQ(game.host.dialogsShown, 1);
    EXPECT_EQ(game.form->QuestionCounts[1], 2);
    EXPECT_FALSE(game.host.Terminated());
}

// Catches a device read until memory runs out (/dev/zero) or a pipe that blocks the
// start-up for ever: anything but a regular file is refused unread, with its name, and
// the game goes on to its menu as with any file it cannot open.
TEST(QuestionFileReader, ADeviceOrAPipeIsRefusedUnread) {
    GameFixture pipeFolder;
    const QString pipe = pipeFolder.WriteFile("cso.qst", {});
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& name : {QStringLiteral("/dev/zero"), pipe}) {
        GameFixture game;
        game.host.arguments = QStringList{name};
        game.form->FormCreate();
        ASSERT_EQ(game.host.messages.size(), 1u) << name.toStdString();
        EXPECT_TRUE(game.host.messages[0].contains(name)) << game.host.messages[0].toStdString();
        EXPECT_TRUE(game.host.messages[0].contains(QString::fromUtf8("nem közönséges fájl")));
        EXPECT_FALSE(game.host.Terminated());
        EXPECT_EQ(game.form->CountUnaskedInGame(), 0);
    }
}

// A missing file, a cancelled dialog or a folder: "Hibás fájl!" and the program ends.
TEST(QuestionFileReader, NoFileEndsTheProgram) {
    for (const QString& name :
         {QString(), QStringLiteral("nincs-ilyen.qst"), QStringLiteral(".")}) {
        GameFixture game;
        if (name.isEmpty())
            game.host.fileToChoose = QString();  // the player cancels the dialog
        else
            game.host.arguments = QStringList{name};
        game.form->FormCreate();
        ASSERT_EQ(game.host.messages.size(), 1u) << name.toStdString();
        EXPECT_EQ(game.host.messages[0], QString::fromUtf8("Hibás fájl!"));
        EXPECT_TRUE(game.host.Terminated());
        EXPECT_EQ(game.form->QuestionCounts[1], 0);
    }
}

TEST(QuestionFileReader, LevelCountAbove15IsClampedAndItsPrizeSectionTakes16Lines) {
    QByteArray text = "20\r\n[Nyeremenyek]\r\n";
    for (int i = 0; i <= 15; ++i) text += "P" + QByteArray::number(i) + "\r\n";
    text += "[1]\r\n1\r\n2;K;;\r\na;b;c;d;\r\n";
    Loaded l(text);
    EXPECT_TRUE(l.messages().empty());
    EXPECT_EQ(LevelCount, 15);
    EXPECT_EQ(l.form().Prizes[15], "P15");
    EXPECT_EQ(l.form().QuestionCounts[1], 1);
}

struct LevelCountCase {
    const char* name;
    int given;
    int expected;  // 0: "Túl kevés kérdés!" and nothing read
};
void PrintTo(const LevelCountCase& c, std::ostream* os) {
    *os << c.name;
}
class LevelCountLimits : public ::testing::TestWithParam<LevelCountCase> {};

// Catches either end of the ladder's limits off by one: 1 level is enough and 0 is
// too few; 15 levels are kept as they are and 16 read as 15.
TEST_P(LevelCountLimits, ExactlyAtAndBesideEachLimit) {
    const LevelCountCase& c = GetParam();
    QByteArray text = QByteArray::number(c.given) + "\r\n[Nyeremenyek]\r\n";
    for (int i = 0; i <= std::min(c.given, 15); ++i) text += "P" + QByteArray::number(i) + "\r\n";
    text += "[1]\r\n1\r\n2;K;;\r\na;b;c;d;\r\n";
    Loaded l(text);
    if (c.expected == 0) {
        ASSERT_EQ(l.messages().size(), 1u);
        EXPECT_EQ(l.messages()[0], QString::fromUtf8("Túl kevés kérdés!"));
        EXPECT_EQ(l.form().QuestionCounts[1], 0);
        return;
    }
    EXPECT_TRUE(l.messages().empty());
    EXPECT_EQ(LevelCount, c.expected);
    EXPECT_EQ(l.form().Prizes[c.expected], "P" + QString::number(c.expected));
    EXPECT_EQ(l.form().QuestionCounts[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, LevelCountLimits,
                         ::testing::Values(LevelCountCase{"Zero", 0, 0},
                                           LevelCountCase{"One", 1, 1}, LevelCountCase{"Two", 2, 2},
                                           LevelCountCase{"Fourteen", 14, 14},
                                           LevelCountCase{"Fifteen", 15, 15},
                                           LevelCountCase{"Sixteen", 16, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionFileReader, LevelCountBelowOneStopsReading) {
    for (const QByteArray& text :
         {QByteArray("0\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n"),
          QByteArray("-3\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n"), QByteArray("")}) {
        const QByteArray first = text.left(2);
        Loaded l(text);
        ASSERT_EQ(l.messages().size(), 1u) << first.constData();
        EXPECT_EQ(l.messages()[0], QString::fromUtf8("Túl kevés kérdés!"));
        EXPECT_LT(LevelCount, 1);
        EXPECT_EQ(l.form().QuestionCounts[1], 0);
        EXPECT_FALSE(l.game.host.Terminated());
    }
}

TEST(QuestionFileReader, PrizeSectionMayComeLastOrBeMissing) {
    Loaded last("2\r\n[1]\r\n0\r\n[Nyeremenyek]\r\nsemmi\r\negy\r\nketto\r\n");
    EXPECT_EQ(last.form().Prizes[0], "semmi");
    EXPECT_EQ(last.form().Prizes[2], "ketto");

    Loaded none("15\r\n[1]\r\n0\r\n");
    EXPECT_EQ(none.form().Prizes[0], "0 Ft");
    EXPECT_EQ(none.form().Prizes[1], "1 000 000 Ft");
    EXPECT_EQ(none.form().Prizes[15], "15 000 000 Ft");
}

// Header lines that select level 0: a prize header with a trailing space, no
// closing bracket, or no number between the brackets.
TEST(QuestionFileReader, OddHeadersSelectLevelZero) {
    for (const char* header : {"[Nyeremenyek] ", "[5", "[abc]"}) {
        Loaded l(QByteArray("5\r\n") + header + "\r\n1\r\nSor;;\r\na;b;c;d;\r\n");
        EXPECT_TRUE(l.messages().empty()) << header;
        ASSERT_EQ(l.form().QuestionCounts[0], 1) << header;
        EXPECT_EQ(l.form().QuestionTables[0][0].TextLine1, "Sor");
        EXPECT_EQ(l.form().Prizes[0], "0 Ft") << "not read as the prize section";
    }
}

TEST(QuestionFileReader, FieldRuleForMissingSemicolons) {
    struct Case {
        const char* lineA;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"1;szoveg", "", ""},
        {"1;szoveg;", "szoveg", ""},
        {"1;egy;ketto;harom;", "egy", "ketto"},
    };
    for (const Case& c : cases) {
        Loaded l(QByteArray("1\r\n[1]\r\n1\r\n") + c.lineA + "\r\na;b;c;d;\r\n");
        ASSERT_EQ(l.form().QuestionCounts[1], 1) << c.lineA;
        EXPECT_EQ(l.form().QuestionTables[1][0].TextLine1, c.line1) << c.lineA;
        EXPECT_EQ(l.form().QuestionTables[1][0].TextLine2, c.line2) << c.lineA;
    }
    Loaded answers("1\r\n[1]\r\n1\r\n1;K;;\r\na;b\r\n");
    EXPECT_EQ(answers.form().QuestionTables[1][0].Answers[1], "a");
    EXPECT_EQ(answers.form().QuestionTables[1][0].Answers[2], "");
    EXPECT_EQ(answers.form().QuestionTables[1][0].Answers[4], "");
}

// Catches a field taken from the wrong place of its line: each field must come out as
// the line's ';'s cut it, wherever the entries stand in the file and wherever the file
// ends within the last one.
TEST(QuestionFileReader, FieldsAreCutAtTheirSemicolonsWhereverTheFileEnds) {
    // What a line's first `count` fields are: each ends at a ';'.
    const auto fieldsOf = [](const QByteArray& line, int count) {
        QList<QByteArray> parts = line.split(';');
        parts.removeLast();  // not ended by a ';'
        parts.resize(std::min<qsizetype>(parts.size(), count));
        while (parts.size() < count) parts.append(QByteArray());
        return parts;
    };
    const QByteArray line1 = "3;" + QByteArray(70, 'k') + "?;masodik;sor;";
    const QByteArray line2 = "a;" + QByteArray(63, 'b') + ";;" + QByteArray(65, 'd') + ";e;";
    const QList<QByteArray> first = fieldsOf(line1, 3);
    GameFixture game;  // each file read replaces the level read before
    for (int shift = 0; shift < 600; ++shift) {
        // Blanks before the count move the entries along the file.
        const QByteArray head = "1\r\n[1]\r\n" + QByteArray(shift, ' ') + "2\r\n";
        const QByteArray whole = head + line1 + "\r\n" + line2 + "\r\n" + line1 + "\r\n";
        // The second entry's answers, cut off after every length.
        for (qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(shift % 64),
                              qsizetype(66), qsizetype(67), line2.size() - 1, line2.size()}) {
            const QByteArray last = line2.left(cut);
            game.form->ReadQuestions(whole + last);
            const auto& table = game.form->QuestionTables[1];
            // An entry whose answers' line is not there at all is left out.
            const size_t entries = cut > 0 ? 2 : 1;
            ASSERT_EQ(table.size(), entries) << shift << " " << cut;
            for (const TKerdes& q : table) {
                EXPECT_EQ(q.Correct, 3);
                EXPECT_EQ(q.TextLine1, QString::fromLatin1(first[1])) << shift << " " << cut;
                EXPECT_EQ(q.TextLine2, QString::fromLatin1(first[2])) << shift << " " << cut;
            }
            for (size_t e = 0; e < entries; ++e) {
                const QList<QByteArray> answers = fieldsOf(e == 0 ? line2 : last, 4);
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(table[e].Answers[k + 1], QString::fromLatin1(answers[k]))
                        << shift << " " << cut << " entry " << e << " answer " << k + 1;
            }
        }
    }
}

TEST(QuestionFileReader, CountZeroLeavesTheLevelEmpty) {
    Loaded l("3\r\n[1]\r\n0\r\n[2]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n");
    EXPECT_EQ(l.form().QuestionCounts[1], 0);
    EXPECT_TRUE(l.form().QuestionTables[1].empty());
    EXPECT_EQ(l.form().QuestionCounts[2], 1);
}

// A bad count ends reading with the platform's text; what was read stays.
TEST(QuestionFileReader, InvalidCountKeepsWhatWasRead) {
    struct Case {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"not a number", "3\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n[2]\r\nketto\r\n"},
        {"trailing letters", "3\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n[2]\r\n2x\r\n"},
        {"too big for an integer", "3\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n[2]\r\n99999999999\r\n"},
        // level 12 of a 10-level file is not read, so its first entry line is met as a count
        {"section above the level count",
         "10\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n[12]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n"},
    };
    for (const Case& c : cases) {
        Loaded l(c.text);
        ASSERT_EQ(l.messages().size(), 1u) << c.name;
        EXPECT_EQ(l.messages()[0], "Invalid numeric input") << c.name;
        EXPECT_EQ(l.form().QuestionCounts[1], 1) << c.name;
        EXPECT_EQ(l.form().QuestionTables[1][0].TextLine1, "K") << c.name;
    }
}

TEST(QuestionFileReader, InvalidFirstNumberKeepsTheDefaultLevelCount) {
    Loaded l("tizenöt\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n");
    ASSERT_EQ(l.messages().size(), 1u);
    EXPECT_EQ(l.messages()[0], "Invalid numeric input");
    EXPECT_EQ(LevelCount, 15);
    EXPECT_EQ(l.form().QuestionCounts[1], 0);
}

// Line ends: CR ends a line and an LF after it is skipped; a lone LF stays in
// the line; blanks and line ends before a count are skipped; Ctrl-Z ends the file.
TEST(QuestionFileReader, LineEndsAndEndOfFile) {
    Loaded crOnly("1\r[1]\r1\r1;Csak CR;;\ra;b;c;d;\r");
    ASSERT_EQ(crOnly.form().QuestionCounts[1], 1);
    EXPECT_EQ(crOnly.form().QuestionTables[1][0].TextLine1, "Csak CR");

    Loaded loneLf("1\r\n[1]\r\n1\r\n1;egy\nketto;;\r\na;b;c;d;\r\n");
    ASSERT_EQ(loneLf.form().QuestionCounts[1], 1);
    EXPECT_EQ(loneLf.form().QuestionTables[1][0].TextLine1, "egy\nketto");

    Loaded blanks("  1 \r\n[1]\r\n\r\n \t 1\r\n1;K;;\r\na;b;c;d;\r\n");
    EXPECT_TRUE(blanks.messages().empty());
    EXPECT_EQ(blanks.form().QuestionCounts[1], 1);

    Loaded ctrlZ("2\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n\x1a[2]\r\n1\r\n1;L;;\r\na;b;c;d;\r\n");
    EXPECT_TRUE(ctrlZ.messages().empty());
    EXPECT_EQ(ctrlZ.form().QuestionCounts[1], 1);
    EXPECT_EQ(ctrlZ.form().QuestionCounts[2], 0);
}

TEST(QuestionFileReader, DecodesWindows1250) {
    Loaded l(Win("1\r\n[1]\r\n1\r\n2;Árvíztűrő tükörfúrógép;ŐŰőű;\r\ná;é;ő;ű;\r\n"));
    ASSERT_EQ(l.form().QuestionCounts[1], 1);
    EXPECT_EQ(l.form().QuestionTables[1][0].TextLine1, QString::fromUtf8("Árvíztűrő tükörfúrógép"));
    EXPECT_EQ(l.form().QuestionTables[1][0].TextLine2, QString::fromUtf8("ŐŰőű"));
    EXPECT_EQ(l.form().QuestionTables[1][0].Answers[4], QString::fromUtf8("ű"));
}

TEST(QuestionFileReader, TheEditorsOrderingSectionGivesOneOrderingQuestion) {
    Loaded l(
        Win("15\r\n[0]\r\n1\r\nÁllítsd születésük sorrendjébe az alábbi matematikusokat!;;\r\n"
            "Thalesz;Pithagorasz;Arisztotelész;Eukleidész;\r\n"));
    ASSERT_EQ(l.form().QuestionCounts[0], 1);
    const TKerdes& q = l.form().QuestionTables[0][0];
    EXPECT_EQ(q.TextLine2, "");
    EXPECT_EQ(q.Answers[1], "Thalesz");
    EXPECT_EQ(q.Answers[2], "Pithagorasz");
    EXPECT_EQ(q.Answers[3], QString::fromUtf8("Arisztotelész"));
    EXPECT_EQ(q.Answers[4], QString::fromUtf8("Eukleidész"));
}

// Faults in a file must never reach outside the tables or blow up memory.
TEST(QuestionFileReader, SectionsOutsideTheTablesAreNotStored) {
    for (const char* header : {"[16]", "[-1]", "[99999999999]"}) {
        Loaded l(QByteArray("15\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n") + header +
                 "\r\n0\r\n[2]\r\n1\r\n"
                 "2;L;;\r\na;b;c;d;\r\n");
        EXPECT_TRUE(l.messages().empty()) << header;
        EXPECT_EQ(l.form().QuestionCounts[1], 1) << header;
        EXPECT_EQ(l.form().QuestionCounts[2], 1) << header;
    }
}

TEST(QuestionFileReader, AnswerNumbersOutside1To4AreLeftOutWithAMessage) {
    Loaded l(
        "1\r\n[1]\r\n4\r\n0;Nulla;;\r\na;b;c;d;\r\n2;Jo;;\r\na;b;c;d;\r\n5;Ot;;\r\na;b;c;d;\r\n"
        "x;Betu;;\r\na;b;c;d;\r\n");
    ASSERT_EQ(l.form().QuestionCounts[1], 1);
    EXPECT_EQ(l.form().QuestionTables[1][0].TextLine1, "Jo");
    ASSERT_EQ(l.messages().size(), 1u);
    EXPECT_TRUE(l.messages()[0].startsWith("3 "));
}

TEST(QuestionFileReader, CountsBeyondTheFileHoldOnlyWhatIsThere) {
    Loaded huge("1\r\n[1]\r\n2000000000\r\n1;K;;\r\na;b;c;d;\r\n2;L;;\r\na;b;c;d;\r\n");
    EXPECT_TRUE(huge.messages().empty());
    EXPECT_EQ(huge.form().QuestionCounts[1], 2);
    EXPECT_EQ(huge.form().QuestionTables[1].size(), 2u);

    Loaded cut("1\r\n[1]\r\n2\r\n1;K;;\r\na;b;c;d;\r\n2;Csonka;;\r\n");
    EXPECT_EQ(cut.form().QuestionCounts[1], 1) << "an entry without its answer line is dropped";

    Loaded negative("2\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n[2]\r\n-4\r\n");
    ASSERT_EQ(negative.messages().size(), 1u);
    EXPECT_EQ(negative.form().QuestionCounts[1], 1);
    EXPECT_EQ(negative.form().QuestionCounts[2], 0);
}

// An empty line after the last entry must not wipe the level read before it.
TEST(QuestionFileReader, TrailingEmptyLinesKeepTheLastLevel) {
    Loaded l("1\r\n[1]\r\n1\r\n1;K;;\r\na;b;c;d;\r\n\r\n\r\n");
    EXPECT_TRUE(l.messages().empty());
    EXPECT_EQ(l.form().QuestionCounts[1], 1);
}

// The dump holds every level 0..N with its unasked questions, byte for byte.
TEST(QuestionDump, ExactBytesAfterAPick) {
    Loaded l(Win(kTwoLevels));
    l.form().QuestionTables[1][0].Asked = true;
    const QByteArray expected =
        Win("2\r\n[Nyeremenyek]\r\n0 Ft\r\nEgy\r\nKettő\r\n"
            "[0]\r\n1\r\nRendezd!;;\r\nA;B;C;D;\r\n"
            "[1]\r\n1\r\n1;Másik;;\r\nw1;w2;w3;w4;\r\n"
            "[2]\r\n1\r\n4;Nehéz;;\r\nx1;x2;x3;x4;\r\n");
    EXPECT_EQ(l.form().DumpBytes(), expected);

    l.form().QuestionTables[2][0].Asked = true;
    EXPECT_TRUE(l.form().DumpBytes().endsWith("[2]\r\n0\r\n"))
        << "a used-up level keeps its header";
}

TEST(QuestionDump, ReadingTheDumpBackGivesTheSameBank) {
    Loaded first(Win(kTwoLevels));
    first.form().QuestionTables[1][1].Asked = true;
    const QByteArray dump = first.form().DumpBytes();

    Loaded second(dump);
    EXPECT_TRUE(second.messages().empty());
    EXPECT_EQ(LevelCount, 2);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(second.form().Prizes[i], first.form().Prizes[i]);
    ASSERT_EQ(second.form().QuestionCounts[1], 1);
    EXPECT_EQ(second.form().QuestionTables[1][0].TextLine1, QString::fromUtf8("Első kérdés"));
    EXPECT_EQ(second.form().DumpBytes(), dump);
}

namespace {

// Files whose fields end where the file does, or that hold no questions at all: the
// questions keep places in the file's text, so the text's ends must hold them.
struct DumpEdgeCase {
    const char* name;
    QByteArray file;
    QByteArray dump;  // "%0" stands for the level-0 prize the game starts with
};

class DumpEdges : public ::testing::TestWithParam<DumpEdgeCase> {};

const DumpEdgeCase kDumpEdges[] = {
    {"last_line_without_line_end",
     "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[1]\r\n1\r\n2;K;L;\r\na;b;c;d;",
     "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[0]\r\n0\r\n[1]\r\n1\r\n2;K;L;\r\na;b;c;d;\r\n"},
    {"last_field_cut_by_the_end", "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[1]\r\n1\r\n2;K;L;\r\na;b;c;d",
     "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[0]\r\n0\r\n[1]\r\n1\r\n2;K;L;\r\na;b;c;;\r\n"},
    {"end_of_file_mark_after_a_field",
     "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[1]\r\n1\r\n2;K;;\r\na;b;c;d;\x1A;x;y;\r\n",
     "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[0]\r\n0\r\n[1]\r\n1\r\n2;K;;\r\na;b;c;d;\r\n"},
    {"empty_fields_in_the_middle", "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[1]\r\n1\r\n3;;;\r\n;;;;\r\n",
     "1\r\n[Nyeremenyek]\r\nP0\r\nP1\r\n[0]\r\n0\r\n[1]\r\n1\r\n3;;;\r\n;;;;\r\n"},
    {"empty_file", "", "0\r\n[Nyeremenyek]\r\n%0\r\n[0]\r\n0\r\n"},
    {"lowest_level_count", "-2147483648\r\n", "-2147483648\r\n[Nyeremenyek]\r\n"},
};

}  // namespace

// Catches places that run past the end of a file's text, and a dump that writes
// outside its buffer when the file held nothing it could read.
TEST_P(DumpEdges, DumpWritesExactlyWhatWasRead) {
    const DumpEdgeCase& c = GetParam();
    Loaded l(c.file);
    QByteArray expected = c.dump;
    expected.replace("%0", cp1250::Encode(l.form().Prizes[0]));
    EXPECT_EQ(l.form().DumpBytes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DumpEdges, ::testing::ValuesIn(kDumpEdges),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches the dump's runs of unchanged fields swallowing a field set since.
TEST(QuestionDump, WritesFieldsSetAfterReading) {
    Loaded l(Win(kTwoLevels));
    l.form().QuestionTables[1][0].TextLine2 = QStringLiteral("új második");
    l.form().QuestionTables[1][0].Answers[3] = QStringLiteral("új");
    EXPECT_TRUE(l.form().DumpBytes().contains(
        Win("[1]\r\n2\r\n3;Első kérdés;új második;\r\nv1;v2;új;v4;\r\n1;Másik;;\r\n")));
}

namespace {

// A bank of `perLevel[j]` questions at each level 1..15, each with texts of its own;
// `written(j, n)` tells whether the n-th question of level j is in the dump expected.
struct LargeBank {
    QByteArray file;
    QByteArray expectedDump;
};

template <typename Written>
LargeBank MakeLargeBank(const std::array<int, 16>& perLevel, Written written) {
    QString file = QStringLiteral("15\r\n[Nyeremenyek]\r\n");
    for (int i = 0; i <= 15; ++i) file += QString::number(i * 1000) + " Ft\r\n";
    QString dump = file + "[0]\r\n1\r\nRendezd!;;\r\nA;B;C;D;\r\n";
    file += "[0]\r\n1\r\nRendezd!;;\r\nA;B;C;D;\r\n";
    for (int j = 1; j <= 15; ++j) {
        QString entries;
        int kept = 0;
        file += "[" + QString::number(j) + "]\r\n" + QString::number(perLevel[size_t(j)]) + "\r\n";
        for (int n = 0; n < perLevel[size_t(j)]; ++n) {
            const QString id = QString::number(j) + "." + QString::number(n);
            const QString entry = QString::number(n % 4 + 1) + ";Kérdés " + id +
                                  ";második sor;\r\n" + "első " + id + ";ő " + id + ";ű " + id +
                                  ";á" + id + ";\r\n";
            file += entry;
            if (written(j, n)) {
                entries += entry;
                ++kept;
            }
        }
        dump += "[" + QString::number(j) + "]\r\n" + QString::number(kept) + "\r\n" + entries;
    }
    return {cp1250::Encode(file), cp1250::Encode(dump)};
}

}  // namespace

// Catches the two halves of a large bank's dump overlapping, leaving a gap or out of
// order, or the asked questions of either half written.
TEST(QuestionDump, ALargeBankByteForByte) {
    for (const std::array<int, 16>& perLevel :
         {std::array<int, 16>{0, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300,
                              300, 300},
          std::array<int, 16>{0, 4000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4000},
          std::array<int, 16>{0, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}) {
        const auto asked = [](int j, int n) { return (j * 31 + n) % 7 == 0; };
        const LargeBank bank = MakeLargeBank(perLevel, [&](int j, int n) { return !asked(j, n); });
        Loaded l(bank.file);
        ASSERT_TRUE(l.messages().empty()) << l.messages().front().toStdString();
        for (int j = 1; j <= 15; ++j)
            for (size_t n = 0; n < l.form().QuestionTables[size_t(j)].size(); ++n)
                l.form().QuestionTables[size_t(j)][n].Asked = asked(j, int(n));
        const QByteArray dump = l.form().DumpBytes();
        ASSERT_EQ(dump.size(), bank.expectedDump.size()) << perLevel[1];
        EXPECT_TRUE(dump == bank.expectedDump) << perLevel[1];
    }
}

// Catches the room of a large bank's dump reckoned from the file's text alone: texts
// set since, longer than they were, in both halves, must fit.
TEST(QuestionDump, ALargeBankWithTextsSetSince) {
    std::array<int, 16> perLevel{};
    perLevel.fill(400);
    perLevel[0] = 0;
    const LargeBank bank = MakeLargeBank(perLevel, [](int, int) { return true; });
    Loaded l(bank.file);
    const QString longer = QString(3000, QLatin1Char('x'));
    for (int j : {1, 15}) {
        TKerdes& q = l.form().QuestionTables[size_t(j)].back();
        q.TextLine1 = longer;
        q.Answers[4] = longer;
    }
    const QByteArray dump = l.form().DumpBytes();
    EXPECT_EQ(dump.count(cp1250::Encode(longer)), 4);
    Loaded again(dump);
    EXPECT_TRUE(again.messages().empty());
    EXPECT_EQ(again.form().QuestionTables[15].back().TextLine1, longer);
    EXPECT_EQ(again.form().QuestionTables[1].back().Answers[4], longer);
}
