// The question file: reading it into the bank and writing the dump, each next
// to the least the same job could cost (reading and decoding the bytes, or
// writing as many bytes the same way).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>

#include "bank/tests/QuestionGen.h"
#include "game/form/TForm1.h"
#include "game/tests/TestHost.h"
#include "platform/Cp1250.h"

namespace {

QString QuestionFile(int count) {
    return GeneratedQuestionFilePath(count);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

int BankSize(const TForm1& form) {
    int total = 0;
    for (int count : form.QuestionCounts) total += count;
    return total;
}

// The game loads its file once, into the empty bank of a new window: each pass
// reads into a new one, made and left to `form` outside the time taken.
template <typename Read>
void EachIntoANewWindow(benchmark::State& state, TestHost& host, std::unique_ptr<TForm1>& form,
                        Read read) {
    for (auto _ : state) {
        state.PauseTiming();
        form.reset();
        form = std::make_unique<TForm1>(host);
        state.ResumeTiming();
        read(*form);
        benchmark::DoNotOptimize(form->QuestionCounts);
    }
}

void BM_LoadQuestions(benchmark::State& state) {
    const QString path = QuestionFile(int(state.range(0)));
    TestHost host;
    host.arguments = QStringList{path};
    std::unique_ptr<TForm1> form;
    EachIntoANewWindow(state, host, form, [](TForm1& f) { f.LoadQuestions(); });
    if (BankSize(*form) != state.range(0) || !host.messages.empty())
        state.SkipWithError("the file did not load whole");
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_LoadQuestions)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecode(benchmark::State& state) {
    const QString path = QuestionFile(int(state.range(0)));
    for (auto _ : state) {
        const QString text = cp1250::Decode(ReadAll(path));
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ReadAndDecode)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The reader and the decoding alone, on bytes already read: shows how much of the
// above is finding the questions.
void BM_ReadQuestionsFromBytes(benchmark::State& state) {
    const QByteArray bytes = ReadAll(QuestionFile(int(state.range(0))));
    TestHost host;
    std::unique_ptr<TForm1> form;
    EachIntoANewWindow(state, host, form, [&bytes](TForm1& f) { f.ReadQuestions(bytes); });
    if (BankSize(*form) != state.range(0)) state.SkipWithError("the file did not load whole");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadQuestionsFromBytes)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly(benchmark::State& state) {
    const QByteArray bytes = ReadAll(QuestionFile(int(state.range(0))));
    for (auto _ : state) {
        const QString text = cp1250::Decode(bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeOnly)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The dump is written where the game writes it: "A.qst" in the working folder.
struct DumpFolder {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    DumpFolder() { QDir::setCurrent(dir.path()); }
    ~DumpFolder() { QDir::setCurrent(previous); }
};

// As TForm1::WriteDump: a QSaveFile replaces the old file once the new one is complete.
bool SaveAs(const QString& name, const QByteArray& bytes) {
    QSaveFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void BM_DumpQuestions(benchmark::State& state) {
    TestHost host;
    host.arguments = QStringList{QuestionFile(int(state.range(0)))};
    TForm1 form(host);
    form.LoadQuestions();
    DumpFolder folder;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray dump = form.DumpBytes();
        if (!SaveAs(QStringLiteral("A.qst"), dump)) state.SkipWithError("cannot write A.qst");
        bytes = dump.size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_DumpQuestions)->Arg(32767)->Unit(benchmark::kMillisecond);

// The dump's bytes alone, without the file: shows how much of the above is ours.
void BM_DumpBytesOnly(benchmark::State& state) {
    TestHost host;
    host.arguments = QStringList{QuestionFile(int(state.range(0)))};
    TForm1 form(host);
    form.LoadQuestions();
    for (auto _ : state) {
        const QByteArray dump = form.DumpBytes();
        benchmark::DoNotOptimize(dump.constData());
    }
}
BENCHMARK(BM_DumpBytesOnly)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_WriteBytes(benchmark::State& state) {
    // As many bytes as the dump of the same bank.
    TestHost host;
    host.arguments = QStringList{QuestionFile(int(state.range(0)))};
    TForm1 form(host);
    form.LoadQuestions();
    const QByteArray bytes(form.DumpBytes().size(), 'x');
    DumpFolder folder;
    for (auto _ : state) {
        if (!SaveAs(QStringLiteral("A.qst"), bytes)) state.SkipWithError("cannot write A.qst");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WriteBytes)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
