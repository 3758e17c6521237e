#include "SharedRecord.h"

#include <algorithm>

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

int LeadingInteger(QStringView text) {
    // As the runtime's Val reads a number: spaces skipped, an optional sign, digits
    // up to the first other character; no digits give 0. Stops growing far beyond
    // any number the editor keeps, so a long run of digits cannot overflow.
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(value * 10 + (text[i].unicode() - '0'), 1000000000LL);
    return int(negative ? -value : value);
}

int LevelCountOf(const QString& levelsEntry0) {
    const qsizetype bar = levelsEntry0.indexOf(QLatin1Char('|'));
    QStringView head(levelsEntry0);
    return LeadingInteger(bar < 0 ? head : head.first(bar));
}

const QString& EditorTitle() {
    static const QString title = QStringLiteral("Zorvik Kérdésszerkesztő");
    return title;
}
