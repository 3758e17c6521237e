// The editor's question files and list: opening a file into the list and saving the
// list, each next to the game's baselines of the same size (BM_ReadAndDecode,
// BM_WriteBytes); adding and editing a row and sorting a full list; scrolling and
// painting a full list's view; the search's filter over a full list next to a plain
// case-insensitive scan of the same texts (BM_ScanTexts); undoing a removal.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <algorithm>
#include <fstream>
#include <random>
#include <string>

#include "bank/EditorWriter.h"
#include "bank/tests/QuestionGen.h"
#include "editor/form/EditCommands.h"
#include "editor/list/QuestionFilterModel.h"
#include "editor/list/QuestionListModel.h"
#include "editor/list/QuestionListView.h"
#include "editor/record/SharedRecord.h"

namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The process's resident memory at its peak so far, in MB (from /proc).
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// As "open" does it: the list emptied, the file's bytes, the reader, the ladder, the
// rows, the sort.
void Open(const QString& path, QuestionListModel& list, std::array<QString, 16>& levels) {
    list.Clear();
    QuestionFileContents read = ReadQuestionFile(ReadFile(path));
    ApplyLadder(read, levels);
    list.AppendRows(std::move(read.questions));
    list.SortList();
}

// Every open after the first empties a full list, as opening over a loaded file does.
void BM_EditorOpen(benchmark::State& state) {
    const QString path = GeneratedQuestionFilePath(int(state.range(0)));
    QuestionListModel list;
    std::array<QString, 16> levels;
    Open(path, list, levels);
    for (auto _ : state) {
        Open(path, list, levels);
        benchmark::DoNotOptimize(list.Count());
    }
    if (list.Count() < state.range(0) * 9 / 10) state.SkipWithError("the file did not load whole");
    state.counters["rows"] = list.Count();
    state.counters["peak_MB"] = PeakResidentMb();
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_EditorOpen)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// As "save" does it once the name is chosen: the bytes from the list, then a file
// that replaces the old one only when whole.
void BM_EditorSave(benchmark::State& state) {
    QuestionListModel list;
    std::array<QString, 16> levels;
    SetDefaultLevels();
    levels = gLevels;
    Open(GeneratedQuestionFilePath(int(state.range(0))), list, levels);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mentett.qst"));
    for (auto _ : state) {
        if (!SaveQuestionFile(path, levels, list.Rows()).isEmpty())
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_EditorSave)->Arg(32767)->Unit(benchmark::kMillisecond);

// The bytes alone, without the file: shows how much of the above is ours.
void BM_EditorSaveBytesOnly(benchmark::State& state) {
    QuestionListModel list;
    SetDefaultLevels();
    std::array<QString, 16> levels = gLevels;
    Open(GeneratedQuestionFilePath(int(state.range(0))), list, levels);
    for (auto _ : state) {
        const QuestionFileBytes file = WriteQuestionFile(levels, list.Rows());
        benchmark::DoNotOptimize(file.bytes.constData());
    }
}
BENCHMARK(BM_EditorSaveBytesOnly)->Arg(32767)->Unit(benchmark::kMillisecond);

// A list one row short of full, levels in random order, as "add" would meet it after
// its sort.
struct FullList {
    QuestionListModel list;
    explicit FullList(int rows) {
        std::mt19937 random(7);
        std::vector<QuestionFields> fields(static_cast<size_t>(rows));
        for (QuestionFields& f : fields) {
            f.level = std::uniform_int_distribution<int>(1, 15)(random);
            f.question = QStringLiteral("Melyik folyó ered a Fekete-erdőben?;;");
            f.answers = {"2", "Rajna", "Duna", "Elba", "Odera"};
        }
        list.AppendQuestions(fields);
        list.SortList();
    }
};

QuestionFields NewQuestion(int level) {
    QuestionFields f;
    f.level = level;
    f.question = QStringLiteral("Új kérdés;;");
    f.answers = {"3", "a", "b", "c", "d"};
    return f;
}

// "add" on a full list: append, then sort the new row into its level.
void BM_AddRow(benchmark::State& state) {
    FullList full(QuestionListModel::MaxRows - 1);
    for (auto _ : state) {
        full.list.PutQuestion(NewQuestion(8));
        full.list.SortList();
        state.PauseTiming();
        full.list.RemoveQuestion(full.list.Count() - 1 - full.list.Count() / 3);
        full.list.SortList();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddRow)->Unit(benchmark::kMillisecond);

// "edit" on a full list: the record read out, the row written back at another level,
// the list sorted again.
void BM_EditRow(benchmark::State& state) {
    FullList full(QuestionListModel::MaxRows);
    int level = 1;
    for (auto _ : state) {
        full.list.GetQuestion(100);
        full.list.PutQuestion(NewQuestion(level), 100);
        full.list.SortList();
        level = level % 15 + 1;
    }
}
BENCHMARK(BM_EditRow)->Unit(benchmark::kMillisecond);

// SortList on a full list whose rows are in random level order.
void BM_SortFullList(benchmark::State& state) {
    std::vector<QuestionFields> shuffled(static_cast<size_t>(QuestionListModel::MaxRows));
    std::mt19937 random(11);
    for (QuestionFields& f : shuffled) {
        f = NewQuestion(std::uniform_int_distribution<int>(1, 15)(random));
    }
    QuestionListModel list;
    for (auto _ : state) {
        state.PauseTiming();
        list.Clear();
        list.AppendQuestions(shuffled);
        state.ResumeTiming();
        list.SortList();
    }
}
BENCHMARK(BM_SortFullList)->Unit(benchmark::kMillisecond);

// Scrolling a full list's view to a row anywhere and painting what is visible.
void BM_ScrollFullList(benchmark::State& state) {
    FullList full(QuestionListModel::MaxRows);
    QTableView view;
    SetUpQuestionListView(&view, &full.list);
    view.resize(560, 338);
    view.show();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(3);
    for (auto _ : state) {
        const int row =
            std::uniform_int_distribution<int>(0, QuestionListModel::MaxRows - 1)(random);
        view.scrollTo(full.list.index(row, 0));
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ScrollFullList)->Unit(benchmark::kMillisecond);

// A full list whose texts vary from row to row, as a real bank's do.
struct VariedList {
    QuestionListModel list;
    VariedList() {
        std::mt19937 random(5);
        std::vector<QuestionFields> fields(static_cast<size_t>(QuestionListModel::MaxRows));
        int n = 0;
        for (QuestionFields& f : fields) {
            f.level = std::uniform_int_distribution<int>(1, 15)(random);
            f.question = QStringLiteral(
                             "Melyik folyó ered a Fekete-erdőben, %1. változat?;"
                             "Második sor a kérdéshez;")
                             .arg(++n);
            f.answers = {"2", QStringLiteral("Rajna %1").arg(n), QStringLiteral("Duna"),
                         QStringLiteral("Elba"), QStringLiteral("Odera ár")};
        }
        list.AppendQuestions(fields);
        list.SortList();
    }
};

// The baseline: a plain case-insensitive search for a text that no row holds, through
// every text of every row, as a hand-made filter would do it.
void BM_ScanTexts(benchmark::State& state) {
    VariedList full;
    const QString needles[] = {QStringLiteral("xyzzy"), QStringLiteral("xyzzz")};
    int i = 0;
    for (auto _ : state) {
        const QString& needle = needles[i++ % 2];
        int shown = 0;
        for (const QuestionRow& row : full.list.Rows()) {
            bool match = false;
            for (int c = QuestionRow::ColQuestion; c <= QuestionRow::ColWrong3 && !match; ++c)
                match = row.Text(c).contains(needle, Qt::CaseInsensitive);
            shown += match ? 1 : 0;
        }
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ScanTexts)->Unit(benchmark::kMillisecond);

// The search box's filter: one pass of the proxy over a full list for a text that no
// row holds, ignoring case and accents. Goal: at most 3 times BM_ScanTexts.
void BM_FilterPass(benchmark::State& state) {
    VariedList full;
    QuestionFilterModel filter;
    filter.setSourceModel(&full.list);
    const QString needles[] = {QStringLiteral("xyzzy"), QStringLiteral("xyzzz")};
    int i = 0;
    for (auto _ : state) {
        filter.SetSearchText(needles[i++ % 2]);
        benchmark::DoNotOptimize(filter.rowCount());
    }
    if (filter.rowCount() != 0) state.SkipWithError("the filter kept rows");
}
BENCHMARK(BM_FilterPass)->Unit(benchmark::kMillisecond);

// Undo of "remove" in a full list: the row put back where it stood. Goal: at most 2
// times BM_AddRow.
void BM_UndoRemoval(benchmark::State& state) {
    FullList full(QuestionListModel::MaxRows);
    QUndoStack stack;
    for (auto _ : state) {
        state.PauseTiming();
        stack.push(new RemoveQuestionCommand(full.list, full.list.Count() / 3));
        state.ResumeTiming();
        stack.undo();
    }
    if (full.list.Count() != QuestionListModel::MaxRows) state.SkipWithError("rows were lost");
}
BENCHMARK(BM_UndoRemoval)->Unit(benchmark::kMillisecond);

}  // namespace
