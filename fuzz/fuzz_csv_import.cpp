// Feeds arbitrary bytes to the CSV import. Whatever the input: a refused import
// keeps nothing and writes nothing; an accepted one writes a file that the editor
// and the game read back into the very questions the import made, and that
// exports and imports again into the same bytes.
#include <cstdio>
#include <cstdlib>

#include "bank/check/ReadBack.h"
#include "bank/table/BankCsv.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void Import(const QByteArray& csv, bool skipBad) {
    const TableImport import = ImportCsv(csv, skipBad);
    for (const TableRowError& e : import.errors)
        if (e.line < 1 || e.reason.isEmpty()) Fail("a refused row without its line or reason");
    const QuestionFileBytes file = QuestionFileOf(import);
    if (import.Refused() || (!import.Ok() && !skipBad)) {
        if (!file.Refused() || !file.bytes.isEmpty()) Fail("a refused import wrote a file");
        if (!skipBad && (!import.questions.empty() || !import.ordering.empty()))
            Fail("a refused import kept rows");
        return;
    }
    if (file.Refused()) Fail("an accepted import cannot be written");
    const ReadBackResult read = ReadBack(import, file.bytes);
    if (!read.difference.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(read.difference));
        Fail("the written file reads back otherwise");
    }
    const TableImport again = ImportCsv(ExportCsv(ReadQuestionFile(file.bytes)));
    if (!again.Ok() || QuestionFileOf(again).bytes != file.bytes)
        Fail("the written file does not come back through export and import");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray csv(reinterpret_cast<const char*>(data), qsizetype(size));
    Import(csv, false);
    Import(csv, true);
    return 0;
}
