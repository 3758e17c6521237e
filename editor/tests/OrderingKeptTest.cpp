// The ordering questions of an opened file through frmMain: kept as read and written
// back byte for byte, counted in the status line, cleared with the list by "Új
// kérdéssor" (and back with its undo); a file without any gets the fixed one.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "bank/EditorWriter.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"
#include "platform/QtPrinters.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct OrderingCase {
    const char* name;
    std::vector<OrderingQuestion> ordering;
};

void PrintTo(const OrderingCase& c, std::ostream* os) {
    *os << c.name;
}

class OrderingKept : public ::testing::TestWithParam<OrderingCase> {};

// A file of two questions with these ordering questions, as the writer makes it.
QByteArray FileWith(const std::vector<OrderingQuestion>& ordering) {
    SetDefaultLevels();
    QuestionListModel list;
    list.PutQuestion(Question(1, "Első", "sor"));
    list.PutQuestion(Question(3, "Harmadik"));
    return WriteQuestionFile(gLevels, list.Rows(), ordering).bytes;
}

// The same file without its ordering section, as a file written by hand may be.
QByteArray WithoutOrdering(QByteArray bytes) {
    const qsizetype from = bytes.indexOf("[0]\r\n");
    qsizetype to = from;
    for (int line = 0; line < 4 && to >= 0; ++line) to = bytes.indexOf("\r\n", to) + 2;
    if (from >= 0 && to > from) bytes.remove(from, to - from);
    return bytes;
}

}  // namespace

// Catches the ordering questions of a file lost, reordered, changed or replaced by the
// fixed one when it is opened and saved; and a file without any saved without one.
TEST_P(OrderingKept, OpenedAndSavedByteForByte) {
    const OrderingCase& c = GetParam();
    FormFixture f;
    QTemporaryDir folder;
    const QString opened = folder.filePath("nyitott.qst"), saved = folder.filePath("mentett.qst");
    // The writer always writes one; a file without any is one written by hand.
    const QByteArray written = FileWith(c.ordering);
    const QByteArray original = c.ordering.empty() ? WithoutOrdering(written) : written;
    ASSERT_EQ(original.contains("[0]"), !c.ordering.empty());
    {
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    f.host.files = {opened, saved};
    f.form->FileOpen();
    ASSERT_EQ(f.form->lvQst.Count(), 2);
    EXPECT_EQ(f.form->KeptOrdering(), c.ordering);
    ASSERT_EQ(f.form->FileSave(), frmMain::SaveResult::Saved);
    // Without any, the fixed ordering question, so the game's practice round has one.
    EXPECT_EQ(Bytes(saved), written);
    if (c.ordering.empty()) {
        EXPECT_EQ(f.form->StatusText(2), QStringLiteral("2 kérdés"));
    } else {
        EXPECT_EQ(f.form->StatusText(2), QStringLiteral("2 kérdés · %1 sorkérdés a fájlból, "
                                                        "változatlanul megőrizve")
                                             .arg(c.ordering.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OrderingKept,
    ::testing::Values(OrderingCase{"None", {}},
                      OrderingCase{"One", {{"Rendezd sorba!;;", "A;B;C;D;"}}},
                      OrderingCase{
                          "Several",
                          {{"Rendezd időrendbe!;az eseményeket;", "Mohács;Buda;Pest;Bécs;"},
                           {"Rendezd;;", "1;2;3;4;"},
                           // Lines that do not split into the usual fields come back as they were.
                           {"Csak szöveg", "a;b"},
                           {"Űrhajó;ő;ű;", "Á;É;Í;Ó;"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches "Új kérdéssor" keeping the old file's ordering questions, or its undo not
// bringing them back.
TEST(OrderingKept, NewListClearsThemAndUndoBringsThemBack) {
    FormFixture f;
    QTemporaryDir folder;
    const std::vector<OrderingQuestion> ordering = {{"Rendezd!;;", "a;b;c;d;"},
                                                    {"Másik;;", "e;f;g;h;"}};
    const QString opened = folder.filePath("nyitott.qst");
    {
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FileWith(ordering));
    }
    f.host.files = {opened};
    f.form->FileOpen();
    ASSERT_EQ(f.form->KeptOrdering(), ordering);
    f.host.answers.push_back(MsgResult::No);
    f.form->NewList();
    EXPECT_TRUE(f.form->KeptOrdering().empty());
    EXPECT_EQ(WriteQuestionFile(gLevels, f.form->lvQst.Rows(), f.form->KeptOrdering()).bytes,
              WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes)
        << "a new list saves the fixed ordering question";
    f.form->undoStack.undo();
    EXPECT_EQ(f.form->KeptOrdering(), ordering);
    EXPECT_EQ(f.form->lvQst.Count(), 2);
}
