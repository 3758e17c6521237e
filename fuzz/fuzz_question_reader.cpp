// Feeds arbitrary bytes to the game's question file reader, then reads the
// dump of what it got. Whatever the input, the bank must stay consistent and
// the dump must read back into the very same bank.
#include <cstdio>
#include <cstdlib>

#include "TForm1.h"
#include "TestHost.h"

namespace {

[[noreturn]] void Fail(const char* what, int level = -1) {
    std::fprintf(stderr, "invariant broken: %s (level %d)\n", what, level);
    std::abort();
}

void CheckBank(const TForm1& form) {
    if (LevelCount > TForm1::MaxLevel) Fail("LevelCount above 15");
    for (int k = 0; k <= TForm1::MaxLevel; ++k) {
        const auto& table = form.QuestionTables[size_t(k)];
        if (form.QuestionCounts[size_t(k)] != int(table.size()))
            Fail("count differs from table size", k);
        if (k > LevelCount && !table.empty()) Fail("questions stored beyond the levels in play", k);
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

struct Snapshot {
    int levelCount = 0;
    std::array<QString, TForm1::MaxLevel + 1> prizes;
    std::array<std::vector<TKerdes>, TForm1::MaxLevel + 1> tables;
};

Snapshot Take(const TForm1& form) {
    Snapshot s{LevelCount, form.Prizes, form.QuestionTables};
    // Prizes past the levels in play are neither written nor read back.
    for (int i = std::max(0, LevelCount + 1); i <= TForm1::MaxLevel; ++i)
        s.prizes[size_t(i)].clear();
    return s;
}

void CheckSame(const Snapshot& a, const Snapshot& b) {
    if (a.levelCount != b.levelCount) Fail("dump read back with another level count");
    if (a.prizes != b.prizes) Fail("dump read back with other prizes");
    for (size_t k = 0; k < a.tables.size(); ++k) {
        if (a.tables[k].size() != b.tables[k].size())
            Fail("dump read back with another count", int(k));
        for (size_t i = 0; i < a.tables[k].size(); ++i)
            if (!SameQuestion(a.tables[k][i], b.tables[k][i]))
                Fail("dump read back differently", int(k));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    TestHost host;
    TForm1 form(host);
    form.ReadQuestions(bytes);
    CheckBank(form);
    const QByteArray dump = form.DumpBytes();
    if (LevelCount < 1) return 0;  // the file was refused at its first number: nothing to compare

    const Snapshot first = Take(form);
    TestHost host2;
    TForm1 again(host2);
    again.ReadQuestions(dump);
    CheckBank(again);
    if (!host2.messages.empty()) Fail("reading the dump showed a message");
    CheckSame(first, Take(again));
    return 0;
}
