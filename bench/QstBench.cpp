// qst on a full bank: the check, the export and the import, each next to the least
// the same job could cost on the same bytes (reading and decoding them, or writing
// as many bytes the same way); the spreadsheets' own files next to the CSV.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "bank/EditorWriter.h"
#include "bank/GameBank.h"
#include "bank/check/BankCheck.h"
#include "bank/table/BankCsv.h"
#include "bank/table/BankSheets.h"
#include "bank/tests/QuestionGen.h"
#include "platform/Cp1250.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The table of a generated bank in a format, written once for the whole run.
QString TablePath(int count, TableFormat format) {
    static QTemporaryDir dir;
    const char* suffix = format == TableFormat::Ods    ? "ods"
                         : format == TableFormat::Xlsx ? "xlsx"
                                                       : "csv";
    const QString path = dir.filePath(QStringLiteral("bank%1.%2").arg(count).arg(suffix));
    if (!QFile::exists(path)) {
        QFile file(path);
        const QuestionFileContents contents =
            ReadQuestionFile(ReadAll(GeneratedQuestionFilePath(count)));
        QString why;
        const QByteArray table = format == TableFormat::Ods    ? ExportOds(contents, &why)
                                 : format == TableFormat::Xlsx ? ExportXlsx(contents, &why)
                                                               : ExportCsv(contents);
        if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

QString CsvPath(int count) {
    return TablePath(count, TableFormat::Csv);
}

bool SaveAs(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// "qst check FILE": the file read, then both readers and every check.
void BM_CheckBank(benchmark::State& state) {
    const QString path = GeneratedQuestionFilePath(int(state.range(0)));
    int findings = 0;
    for (auto _ : state) {
        const CheckReport report = CheckBank(ReadAll(path), path);
        findings = int(report.findings.size());
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = findings;
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_CheckBank)->Arg(32767)->Unit(benchmark::kMillisecond);

// What the check cannot go below: the file read and both programs' readers run over
// it, nothing checked.
void BM_CheckReadersOnly(benchmark::State& state) {
    const QString path = GeneratedQuestionFilePath(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = ReadAll(path);
        const GameBank game = ReadAsGame(bytes);
        QuestionFileTrace trace;
        const QuestionFileContents editor = ReadQuestionFile(bytes, &trace);
        benchmark::DoNotOptimize(game.levelCount);
        benchmark::DoNotOptimize(editor.questions.size());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_CheckReadersOnly)->Arg(32767)->Unit(benchmark::kMillisecond);

// "qst export FILE.qst": the file read by the editor's reader, the CSV made and saved.
void BM_ExportCsv(benchmark::State& state) {
    const QString path = GeneratedQuestionFilePath(int(state.range(0)));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("bank.csv"));
    for (auto _ : state) {
        const QByteArray csv = ExportCsv(ReadQuestionFile(ReadAll(path)));
        if (!SaveBytes(target, csv).isEmpty()) state.SkipWithError("cannot write the CSV");
    }
    state.SetBytesProcessed(state.iterations() * QFile(target).size());
}
BENCHMARK(BM_ExportCsv)->Arg(32767)->Unit(benchmark::kMillisecond);

// The baseline of the export: as many bytes as its CSV, written the same way.
void BM_WriteCsvBytes(benchmark::State& state) {
    const QByteArray bytes(QFile(CsvPath(int(state.range(0)))).size(), 'x');
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("bank.csv"));
    for (auto _ : state)
        if (!SaveAs(target, bytes)) state.SkipWithError("cannot write");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WriteCsvBytes)->Arg(32767)->Unit(benchmark::kMillisecond);

// "qst import BANK.csv": the CSV read and checked, the file made by the editor's
// writer and saved.
void BM_ImportCsv(benchmark::State& state) {
    const QString path = CsvPath(int(state.range(0)));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("bank.qst"));
    for (auto _ : state) {
        const QuestionFileBytes file = QuestionFileOf(ImportCsv(ReadAll(path)));
        if (file.Refused() || !SaveBytes(target, file.bytes).isEmpty())
            state.SkipWithError("the import failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ImportCsv)->Arg(32767)->Unit(benchmark::kMillisecond);

// The baseline of the import: the CSV's bytes read and decoded.
void BM_ReadAndDecodeCsv(benchmark::State& state) {
    const QString path = CsvPath(int(state.range(0)));
    for (auto _ : state) {
        const QString text = QString::fromUtf8(ReadAll(path));
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ReadAndDecodeCsv)->Arg(32767)->Unit(benchmark::kMillisecond);

// "qst export FILE.qst -o bank.ods" and "-o bank.xlsx": the same as the CSV's export,
// in a spreadsheet's own file; measured against BM_ExportCsv.
void ExportSheet(benchmark::State& state, TableFormat format) {
    const QString path = GeneratedQuestionFilePath(int(state.range(0)));
    QTemporaryDir dir;
    const QString target = dir.filePath(format == TableFormat::Ods ? QStringLiteral("bank.ods")
                                                                   : QStringLiteral("bank.xlsx"));
    for (auto _ : state) {
        const QuestionFileContents contents = ReadQuestionFile(ReadAll(path));
        QString why;
        const QByteArray table =
            format == TableFormat::Ods ? ExportOds(contents, &why) : ExportXlsx(contents, &why);
        if (table.isEmpty() || !SaveBytes(target, table).isEmpty())
            state.SkipWithError("cannot write the table");
    }
    state.SetBytesProcessed(state.iterations() * QFile(target).size());
}

void BM_ExportOds(benchmark::State& state) {
    ExportSheet(state, TableFormat::Ods);
}
BENCHMARK(BM_ExportOds)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_ExportXlsx(benchmark::State& state) {
    ExportSheet(state, TableFormat::Xlsx);
}
BENCHMARK(BM_ExportXlsx)->Arg(32767)->Unit(benchmark::kMillisecond);

// "qst import bank.ods" and "bank.xlsx": measured against BM_ImportCsv.
void ImportSheet(benchmark::State& state, TableFormat format) {
    const QString path = TablePath(int(state.range(0)), format);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("bank.qst"));
    for (auto _ : state) {
        const QuestionFileBytes file = QuestionFileOf(ImportTable(ReadAll(path)));
        if (file.Refused() || !SaveBytes(target, file.bytes).isEmpty())
            state.SkipWithError("the import failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_ImportOds(benchmark::State& state) {
    ImportSheet(state, TableFormat::Ods);
}
BENCHMARK(BM_ImportOds)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_ImportXlsx(benchmark::State& state) {
    ImportSheet(state, TableFormat::Xlsx);
}
BENCHMARK(BM_ImportXlsx)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
