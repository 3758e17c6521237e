// The question file shipped with the game, read by the game's own reader: its
// ladder, its size, the shape of every question, and its bytes.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

#include "game/platform/Canvas.h"
#include "game/tests/GameFixture.h"
#include "platform/Cp1250.h"

namespace {

constexpr int kMinQuestionsPerLevel = 25;
constexpr int kMinOrderingQuestions = 10;

QByteArray BundledBytes() {
    QFile file(QStringLiteral(BUNDLED_QUESTION_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The game started on the bundled file, as the player starts it.
struct Bundled {
    GameFixture game;
    Bundled() {
        game.host.arguments = QStringList{QStringLiteral(BUNDLED_QUESTION_FILE)};
        game.form->FormCreate();
    }
    const TForm1& form() const { return *game.form; }
};

QString Label(int level, size_t index) {
    return QStringLiteral("level %1, question %2").arg(level).arg(index + 1);
}

}  // namespace

// Catches a file the game reads only in part (a wrong count line ends in a message) and a lost
// ladder.
TEST(BundledBank, GameReadsItWithoutAMessageAndFindsTheLadder) {
    Bundled bank;
    const QStringList messages(bank.game.host.messages.begin(), bank.game.host.messages.end());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(bank.game.host.Terminated());
    EXPECT_EQ(LevelCount, 15);
    const std::vector<QString> ladder = StandardPrizes();
    for (int level = 0; level <= 15; ++level)
        EXPECT_EQ(bank.form().Prizes[size_t(level)], ladder[size_t(level)]) << "level " << level;
}

// Catches a level that would make repeats come too soon.
TEST(BundledBank, EveryLevelHasEnoughQuestions) {
    Bundled bank;
    EXPECT_GE(bank.form().QuestionCounts[0], kMinOrderingQuestions);
    for (int level = 1; level <= 15; ++level) {
        EXPECT_GE(bank.form().QuestionCounts[size_t(level)], kMinQuestionsPerLevel)
            << "level " << level;
        EXPECT_EQ(size_t(bank.form().QuestionCounts[size_t(level)]),
                  bank.form().QuestionTables[size_t(level)].size());
    }
}

// Catches an empty, padded or repeated answer (a lost ";"), a blank question, a position off 1-4.
TEST(BundledBank, EveryQuestionHasTextAndFourDistinctAnswers) {
    Bundled bank;
    for (int level = 0; level <= 15; ++level) {
        const std::vector<TKerdes>& table = bank.form().QuestionTables[size_t(level)];
        for (size_t i = 0; i < table.size(); ++i) {
            const TKerdes& q = table[i];
            const QString where = Label(level, i) + ": " + q.TextLine1;
            EXPECT_FALSE(q.TextLine1.trimmed().isEmpty()) << where.toStdString();
            if (level == 0)
                EXPECT_EQ(q.Correct, 0) << where.toStdString();
            else
                EXPECT_TRUE(q.Correct >= 1 && q.Correct <= 4) << where.toStdString();
            QSet<QString> seen;
            for (int k = 1; k <= 4; ++k) {
                const QString& answer = q.Answers[size_t(k)];
                EXPECT_FALSE(answer.isEmpty()) << where.toStdString() << ", answer " << k;
                EXPECT_EQ(answer, answer.trimmed()) << where.toStdString() << ", answer " << k;
                seen.insert(answer.toCaseFolded());
            }
            EXPECT_EQ(seen.size(), 4) << where.toStdString();
        }
    }
}

// Catches the same question put twice into the bank, on one level or on two.
TEST(BundledBank, NoQuestionTextIsRepeated) {
    Bundled bank;
    QHash<QString, QString> first;
    for (int level = 0; level <= 15; ++level) {
        const std::vector<TKerdes>& table = bank.form().QuestionTables[size_t(level)];
        for (size_t i = 0; i < table.size(); ++i) {
            const QString text =
                (table[i].TextLine1 + ' ' + table[i].TextLine2).simplified().toCaseFolded();
            const QString where = Label(level, i);
            EXPECT_FALSE(first.contains(text))
                << where.toStdString() << " repeats " << first.value(text).toStdString() << ": "
                << text.toStdString();
            first.insert(text, where);
        }
    }
}

// Catches a bank whose correct answers pile up on one stored position.
TEST(BundledBank, CorrectAnswersAreSpreadOverTheFourPositions) {
    Bundled bank;
    std::array<int, 5> count{};
    int total = 0;
    for (int level = 1; level <= 15; ++level)
        for (const TKerdes& q : bank.form().QuestionTables[size_t(level)]) {
            if (q.Correct < 1 || q.Correct > 4) continue;  // reported by another test
            ++count[size_t(q.Correct)];
            ++total;
        }
    ASSERT_GT(total, 0);
    for (int position = 1; position <= 4; ++position) {
        const double share = double(count[size_t(position)]) / total;
        EXPECT_NEAR(share, 0.25, 0.03)
            << "position " << position << ": " << count[size_t(position)] << " of " << total;
    }
}

// The index of the first byte for which `bad` holds, or -1.
template <typename Pred>
qsizetype FirstBad(const QByteArray& bytes, Pred bad) {
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bad(i, static_cast<unsigned char>(bytes[i]))) return i;
    return -1;
}

// Catches a file saved in another encoding or with other line ends, or with a stray control byte.
TEST(BundledBank, FileIsWindows1250WithCrLfLineEnds) {
    const QByteArray bytes = BundledBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "a UTF-8 signature";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(FirstBad(bytes,
                       [&](qsizetype i, unsigned char b) {
                           return b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
                       }),
              -1)
        << "a CR without its LF";
    EXPECT_EQ(FirstBad(bytes,
                       [&](qsizetype i, unsigned char b) {
                           return b == '\n' && (i == 0 || bytes[i - 1] != '\r');
                       }),
              -1)
        << "an LF without its CR";
    EXPECT_EQ(FirstBad(bytes,
                       [](qsizetype, unsigned char b) {
                           return (b < 0x20 && b != '\r' && b != '\n') || b == 0x7F;
                       }),
              -1)
        << "a control byte";
    // Bytes the code page leaves undefined.
    EXPECT_EQ(FirstBad(bytes,
                       [](qsizetype, unsigned char b) {
                           return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
                       }),
              -1)
        << "a byte undefined in Windows-1250";

    // Read as Windows-1250, a UTF-8 file shows each accented letter as two
    // characters, the second of them a symbol (á as "Ăˇ", é as "Ă©", ő as "Ĺ‘").
    const QString text = cp1250::Decode(bytes);
    const QString symbols = QString::fromUtf8("„”–·°");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n' || (c >= ' ' && c <= '~')) continue;
        if (c.isLetter() || symbols.contains(c)) continue;
        ADD_FAILURE() << "character U+" << std::hex << c.unicode() << std::dec << " in \""
                      << text.mid(std::max<qsizetype>(0, i - 20), 40).toStdString() << "\"";
        break;
    }
}

// Catches a text that would shrink or, on the ordering solution, run off the 640 by 480 screen.
TEST(BundledBank, EveryTextFitsItsBoxAtTheDesignSize) {
    // The room the game gives its 10-point texts: the question box less its
    // margins, half of the answer row, and right of an ordering item's letter,
    // where no smaller font is tried.
    constexpr int kWidth = 640;
    constexpr int kQuestionLine = kWidth - 60;
    constexpr int kAnswer = (kWidth - 100) / 2;
    constexpr int kOrderingItem = kWidth - (kWidth * 390 / 640 + 40);
    const GameFont& font = GameFont::At(10);
    const auto width = [&font](const QString& text) { return font.LayoutOf(text).width; };

    Bundled bank;
    for (int level = 0; level <= 15; ++level) {
        const std::vector<TKerdes>& table = bank.form().QuestionTables[size_t(level)];
        for (size_t i = 0; i < table.size(); ++i) {
            const TKerdes& q = table[i];
            const std::string where = Label(level, i).toStdString();
            for (const BankText& line : {q.TextLine1, q.TextLine2})
                EXPECT_LE(width(line), kQuestionLine) << where << ": " << line.toStdString();
            const int answerRoom = level == 0 ? kOrderingItem : kAnswer;
            for (int k = 1; k <= 4; ++k)
                EXPECT_LE(width(q.Answers[size_t(k)]), answerRoom)
                    << where << ": " << q.Answers[size_t(k)].toStdString();
        }
    }
}
