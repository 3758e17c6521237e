// The question file: finding it, reading it into the bank, and the dump of the
// questions not yet asked, "A.qst".
#include <QFile>
#include <QFileInfo>

#include "bank/GameReader.h"
#include "bank/SaveWhole.h"
#include "game/form/TForm1.h"
#include "game/platform/GameHost.h"

namespace {

const QString kNoFile = QStringLiteral("Hibás fájl!");

}  // namespace

void TForm1::LoadQuestions() {
    QString fileName;
    const QStringList args = host_.Arguments();
    if (!args.isEmpty()) {
        fileName = args.join(QString());
    } else {
        fileName = host_.ChooseOpenFile(QStringLiteral("Kérdés fájlok (*.qst)|*.qst"),
                                        QStringLiteral("*.qst"));
    }
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir()) {
        host_.ShowMessage(kNoFile);
        host_.Terminate();
        return;
    }
    // A device or a pipe is never a question file: /dev/zero would be read until memory
    // runs out, and opening a pipe waits for a writer that may never come.
    if (!info.isFile()) {
        host_.ShowMessage(
            QStringLiteral("A fájl nem nyitható meg: %1 (nem közönséges fájl)").arg(fileName));
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        host_.ShowMessage(
            QStringLiteral("A fájl nem nyitható meg: %1 (%2)").arg(fileName, file.errorString()));
        return;
    }
    const qint64 size = file.size();
    if (size > LargestGameFile) {
        host_.ShowMessage(
            QStringLiteral("A kérdésfájl túl nagy (%1 bájt): legfeljebb %2 bájtos fájlt tud "
                           "a játék beolvasni.")
                .arg(size)
                .arg(LargestGameFile));
        return;
    }
    // At most what the file held when asked: one that grows meanwhile is read as it was.
    GameFileBytes bytes(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.Data() + got, size - got);
        if (n <= 0) break;  // an error (told below), or a file that shrank meanwhile
        got += n;
    }
    if (file.error() != QFileDevice::NoError) {
        host_.ShowMessage(QStringLiteral("Hiba a fájl olvasása közben: %1 (%2)")
                              .arg(fileName, file.errorString()));
        return;
    }
    bytes.Shrink(got);
    ReadBank(std::move(bytes), nullptr);
}

void TForm1::ReadQuestions(QByteArrayView bytes, QuestionReadTrace* trace) {
    if (bytes.size() > LargestGameFile) {
        host_.ShowMessage(QStringLiteral("A kérdésfájl túl nagy (%1 bájt).").arg(bytes.size()));
        return;
    }
    ReadBank(GameFileBytes(bytes), trace);
}

void TForm1::ReadBank(GameFileBytes bytes, QuestionReadTrace* trace) {
    // The reader works on the tables as one; they go back to the fields that name them.
    GameTables tables{LevelCount, std::move(Prizes), std::move(QuestionTables), QuestionCounts,
                      std::move(bankTexts_)};
    const QStringList messages = ReadGameFile(std::move(bytes), tables, trace);
    LevelCount = tables.levelCount;
    Prizes = std::move(tables.prizes);
    QuestionTables = std::move(tables.questions);
    QuestionCounts = tables.counts;
    bankTexts_ = std::move(tables.texts);
    for (const QString& message : messages) host_.ShowMessage(message);
}

QByteArray TForm1::DumpBytes() const {
    return GameDumpBytes(LevelCount, Prizes, QuestionTables);
}

void TForm1::WriteDump() {
    const QString failure = SaveWhole(QStringLiteral("A.qst"), DumpBytes());
    if (failure.isEmpty()) return;
    // Reported once: in a folder that cannot be written the game goes on without
    // the dump instead of interrupting every question.
    if (dumpFailureReported_) return;
    dumpFailureReported_ = true;
    host_.ShowMessage(
        QStringLiteral("Az „A.qst” fájl nem írható: %1. A játék a fel nem tett kérdések mentése "
                       "nélkül folytatódik.")
            .arg(failure));
}
