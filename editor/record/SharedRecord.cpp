#include "SharedRecord.h"

std::array<QString, 16> gLevels;
QString gQuestion;
std::array<QString, 5> gAnswers;
std::uint8_t gLevel = 0;
std::int16_t gCancel = 0;

const std::array<QString, 16>& DefaultPrizes() {
    static const std::array<QString, 16> prizes = {
        QStringLiteral("0 Ft"),          QStringLiteral("5 000 Ft"),
        QStringLiteral("10 000 Ft"),     QStringLiteral("20 000 Ft"),
        QStringLiteral("50 000 Ft"),     QStringLiteral("100 000 Ft"),
        QStringLiteral("200 000 Ft"),    QStringLiteral("300 000 Ft"),
        QStringLiteral("500 000 Ft"),    QStringLiteral("800 000 Ft"),
        QStringLiteral("1 500 000 Ft"),  QStringLiteral("3 000 000 Ft"),
        QStringLiteral("5 000 000 Ft"),  QStringLiteral("10 000 000 Ft"),
        QStringLiteral("20 000 000 Ft"), QStringLiteral("40 000 000 Ft")};
    return prizes;
}

void SetDefaultLevels() {
    const auto& prizes = DefaultPrizes();
    gLevels[0] = QStringLiteral("15|") + prizes[0];
    for (int i = 1; i <= 15; ++i) gLevels[i] = prizes[i];
}

int LevelCountOf(const QString& levelsEntry0) {
    // The leading integer, as the runtime's Val reads it: spaces skipped, an optional
    // sign, digits up to the first other character; no digits give 0.
    const QString head = levelsEntry0.section(QLatin1Char('|'), 0, 0);
    qsizetype i = 0;
    while (i < head.size() && head[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < head.size() && (head[i] == QLatin1Char('+') || head[i] == QLatin1Char('-')))
        negative = head[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < head.size() && head[i].isDigit() && head[i].unicode() < 128; ++i) {
        value = value * 10 + (head[i].unicode() - '0');
        if (value > 1000000) break;  // far beyond any ladder; keeps the number small
    }
    return int(negative ? -value : value);
}

const QString& EditorTitle() {
    static const QString title = QStringLiteral("Zorvik Kérdésszerkesztő");
    return title;
}
