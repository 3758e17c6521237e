// Feeds arbitrary bytes to the readers of the spreadsheets' own files (.ods, .xlsx)
// behind the import. Whatever the input: no crash, no hang, a refusal with its reason
// that keeps and writes nothing; an accepted table writes a file that the editor and the
// game read back into the very questions the import made.
#include <cstdio>
#include <cstdlib>

#include "bank/check/ReadBack.h"
#include "bank/table/BankSheets.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void Import(const TableImport& import) {
    for (const TableRowError& e : import.Refusals())
        if (e.reason.isEmpty()) Fail("a refusal without its reason");
    const QuestionFileBytes file = QuestionFileOf(import);
    if (!import.Ok()) {
        if (!file.Refused() || !file.bytes.isEmpty()) Fail("a refused import wrote a file");
        if (!import.questions.empty() || !import.ordering.empty())
            Fail("a refused import kept rows");
        return;
    }
    if (file.Refused()) Fail("an accepted import cannot be written");
    const ReadBackResult read = ReadBack(import, file.bytes);
    if (!read.difference.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(read.difference));
        Fail("the written file reads back otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A small limit: the fuzzer's inputs are small, and a bomb is refused all the same.
    const SheetLimits limits{qint64(16) << 20};
    Import(ImportOds(bytes, false, limits));
    Import(ImportXlsx(bytes, false, limits));
    return 0;
}
