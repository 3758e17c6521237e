/*
 * Parses the shared file rules: a leading-integer reader written once over a per-index character
 * accessor and used for both byte and UTF-16 texts, the level of section headers, the default
 * prize ladder and its editor form, and the level count kept at the front of that form's entry 0.
 */
#include "bank/FileRules.h"

#include <algorithm>
#include <limits>

namespace {

// `at(i)` gives the i-th character of the text as a number.
template <typename At>
int LeadingIntegerOf(qsizetype size, At at) {
    qsizetype i = 0;
    while (i < size && at(i) == ' ') ++i;
    bool negative = false;
    // A sign with no digits after it gives 0, so "-x" reads as 0.
    if (i < size && (at(i) == '+' || at(i) == '-')) negative = at(i++) == '-';
    long long n = 0;
    for (; i < size && at(i) >= '0' && at(i) <= '9'; ++i)
        n = std::min<long long>(n * 10 + (at(i) - '0'), std::numeric_limits<int>::max());
    return int(negative ? -n : n);
}

}  // namespace

int LeadingInteger(QByteArrayView text) {
    return LeadingIntegerOf(text.size(), [text](qsizetype i) { return int(uchar(text[i])); });
}

int LeadingInteger(QStringView text) {
    return LeadingIntegerOf(text.size(), [text](qsizetype i) { return int(text[i].unicode()); });
}

std::optional<int> SectionLevel(QByteArrayView line) {
    if (!line.startsWith('[')) return std::nullopt;
    const qsizetype close = line.indexOf(']');
    // "[12]" gives sliced(1, 2) = "12", so level 12; "[]" gives an empty slice and so 0.
    return close < 0 ? 0 : LeadingInteger(line.sliced(1, close - 1));
}

const std::array<QString, MaxLevel + 1>& DefaultPrizes() {
    static const std::array<QString, MaxLevel + 1> prizes = {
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

LadderTexts DefaultLadder() {
    LadderTexts ladder = DefaultPrizes();
    // Entry 0 becomes "15|0 Ft", so LevelCountOf reads 15 from it.
    ladder[0] = QStringLiteral("15|") + ladder[0];
    return ladder;
}

int LevelCountOf(const QString& ladderEntry0) {
    const qsizetype bar = ladderEntry0.indexOf(QLatin1Char('|'));
    const QStringView head(ladderEntry0);
    // "15|0 Ft" has its bar at 2 and gives 15; an entry without a bar is read whole.
    return LeadingInteger(bar < 0 ? head : head.first(bar));
}
