// Feeds arbitrary bytes to the game's question file reader, then reads the
// dump of what it got. Whatever the input, the bank must stay consistent and
// the dump must read back into the very same bank.
#include <cstdio>
#include <cstdlib>

#include "bank/GameReader.h"

namespace {

[[noreturn]] void Fail(const char* what, int level = -1) {
    std::fprintf(stderr, "invariant broken: %s (level %d)\n", what, level);
    std::abort();
}

void CheckBank(const GameTables& bank) {
    if (bank.levelCount > MaxLevel) Fail("level count above 15");
    for (int k = 0; k <= MaxLevel; ++k) {
        const auto& table = bank.questions[size_t(k)];
        if (bank.counts[size_t(k)] != int(table.size())) Fail("count differs from table size", k);
        if (k > bank.levelCount && !table.empty())
            Fail("questions stored beyond the levels in play", k);
        for (const TKerdes& q : table) {
            if (k >= 1 && (q.Correct < 1 || q.Correct > 4)) Fail("answer number outside 1..4", k);
            if (k == 0 && q.Correct != 0) Fail("ordering question with an answer number", k);
            if (q.Asked) Fail("question marked asked by the reader", k);
        }
    }
}

bool SameQuestion(const TKerdes& a, const TKerdes& b) {
    return a.TextLine1 == b.TextLine1 && a.TextLine2 == b.TextLine2 && a.Answers == b.Answers &&
           a.Correct == b.Correct;
}

// Prizes past the levels in play are neither written nor read back.
std::array<QString, MaxLevel + 1> PrizesInPlay(const GameTables& bank) {
    std::array<QString, MaxLevel + 1> prizes = bank.prizes;
    for (int i = std::max(0, bank.levelCount + 1); i <= MaxLevel; ++i) prizes[size_t(i)].clear();
    return prizes;
}

void CheckSame(const GameTables& a, const GameTables& b) {
    if (a.levelCount != b.levelCount) Fail("dump read back with another level count");
    if (PrizesInPlay(a) != PrizesInPlay(b)) Fail("dump read back with other prizes");
    for (size_t k = 0; k < a.questions.size(); ++k) {
        if (a.questions[k].size() != b.questions[k].size())
            Fail("dump read back with another count", int(k));
        for (size_t i = 0; i < a.questions[k].size(); ++i)
            if (!SameQuestion(a.questions[k][i], b.questions[k][i]))
                Fail("dump read back differently", int(k));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    // As a new game window holds the bank before it reads a file: 15 levels.
    GameTables bank;
    bank.levelCount = MaxLevel;
    ReadGameFile(bytes, bank);
    CheckBank(bank);
    const QByteArray dump = GameDumpBytes(bank.levelCount, bank.prizes, bank.questions);
    if (bank.levelCount < 1) return 0;  // refused at its first number: nothing to compare

    GameTables again;
    again.levelCount = MaxLevel;
    if (!ReadGameFile(dump, again).isEmpty()) Fail("reading the dump showed a message");
    CheckBank(again);
    CheckSame(bank, again);
    return 0;
}
