// "Ellenőrzés", "Importálás..." and "Exportálás..." through frmMain: the findings
// point at the list's rows, the check saves nothing, a list goes to a spreadsheet
// file and comes back the same, an import adds or replaces as answered and undoes,
// and a bad table is refused with its line, the list untouched.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "bank/EditorWriter.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"
#include "platform/QtPrinters.h"

namespace {

using Rows = std::vector<std::pair<int, QString>>;

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QByteArray kHeader =
    "Típus,Szint,Kérdés 1. sora,Kérdés 2. sora,Helyes válasz,Rossz válasz 1,Rossz válasz 2,"
    "Rossz válasz 3,Helyes válasz helye\r\n";

struct Fixture : FormFixture {
    Fixture() { host.programFolder = folder.path(); }
    QTemporaryDir folder;
    QString csv = folder.filePath("tabla.csv");
};

}  // namespace

// Catches a finding that selects another question than the one it is about, a check
// that saves or marks anything, or no word when there is nothing to find.
TEST(CheckList, FindingsPointAtTheirRows) {
    Fixture f;
    f.AddRows({Question(1, "Első kérdés"), Question(2, "Kettő", "", 1, {"x", "y", "y", "z"}),
               Question(2, "Harmadik"), Question(3, "")});
    f.form->CheckList();
    ASSERT_FALSE(f.host.findings.empty());
    const auto about = [&](const char* words) {
        for (const ListFinding& finding : f.host.findings)
            if (finding.text.contains(QString::fromUtf8(words))) return finding.row;
        return -2;
    };
    EXPECT_EQ(about("nem mind különböző"), 1) << "the same answers twice";
    EXPECT_EQ(about("első sora üres"), 3) << "the empty first line";
    for (const ListFinding& finding : f.host.findings)
        EXPECT_LT(finding.row, f.form->lvQst.Count()) << finding.text.toStdString();
    EXPECT_FALSE(f.form->IsModified());
    EXPECT_TRUE(f.host.fileDialogs.empty());
    EXPECT_TRUE(f.host.messages.empty());
}

// Catches rows lost or changed on the way to a spreadsheet and back, or an import into
// an empty list that asks anything.
TEST(Spreadsheet, ExportedListComesBackTheSame) {
    Fixture f;
    f.AddRows({Question(1, "Első", "sor", 3, {"a", "b", "c", "d"}), Question(4, "Ötödik; nem", ""),
               Question(4, "Árvíztűrő", "tükörfúrógép", 2, {"Á", "É", "Í", "Ő"})});
    gLevels[0] = QStringLiteral("6|semmi");
    const QByteArray before = WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes;
    const Rows rows = f.Rows();
    f.host.files = {f.csv};
    f.form->ExportTableFile();
    ASSERT_TRUE(QFile::exists(f.csv));
    EXPECT_EQ(f.host.fileDialogs.back().defaultExtension, QStringLiteral("ods"));

    Fixture g;
    g.host.files = {f.csv};
    g.form->ImportTableFile();
    EXPECT_TRUE(g.host.messages.empty()) << "nothing to ask with an empty list";
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(gLevels[0], QStringLiteral("6|semmi"));
    EXPECT_EQ(WriteQuestionFile(gLevels, g.form->lvQst.Rows(), g.form->KeptOrdering()).bytes,
              before);
    EXPECT_TRUE(g.form->IsModified());
}

// Catches a list that a spreadsheet's own file (.ods, .xlsx) does not bring back the
// same, or an export that writes another format than the name asks for.
TEST(Spreadsheet, SpreadsheetsOwnFilesComeBackTheSame) {
    for (const char* name : {"tabla.ods", "tabla.xlsx"}) {
        SCOPED_TRACE(name);
        Fixture f;
        f.AddRows({Question(1, "93 000?", "=A1", 3, {"0012", "3.14", "7:1", "igaz"}),
                   Question(4, "Árvíztűrő", "", 2, {"Á", "É", "Í", "Ő"})});
        const QByteArray before = WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes;
        const QString path = f.folder.filePath(QString::fromUtf8(name));
        f.host.files = {path};
        f.form->ExportTableFile();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4) == "PK\x03\x04");

        Fixture g;
        g.host.files = {path};
        g.form->ImportTableFile();
        EXPECT_TRUE(g.host.messages.empty());
        EXPECT_EQ(WriteQuestionFile(gLevels, g.form->lvQst.Rows(), g.form->KeptOrdering()).bytes,
                  before);
    }
}

// Catches an import that ignores the answer: "Igen" adds (in level order), "Nem"
// replaces the rows and the ladder, "Mégse" leaves all; each is undone whole.
TEST(Spreadsheet, ImportAddsOrReplacesAsAnswered) {
    const struct {
        const char* name;
        MsgResult answer;
        Rows rows;
        QString levels0;
    } cases[] = {
        {"Add", MsgResult::Yes, {{1, "régi;;"}, {2, "új kettő;;"}, {3, "régi három;;"}}, "15|0 Ft"},
        {"Replace", MsgResult::No, {{2, "új kettő;;"}}, "2|nulla"},
        {"Cancel", MsgResult::Cancel, {{1, "régi;;"}, {3, "régi három;;"}}, "15|0 Ft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.AddRows({Question(1, "régi"), Question(3, "régi három")});
        const Rows old = f.Rows();
        Write(f.csv, kHeader +
                         "nyeremény,0,nulla,,,,,,\r\nnyeremény,1,egy,,,,,,\r\n"
                         "nyeremény,2,kettő,,,,,,\r\n"
                         "kérdés,2,új kettő,,jó,r1,r2,r3,1\r\n");
        f.host.files = {f.csv};
        f.host.answers = {c.answer};
        f.form->ImportTableFile();
        EXPECT_EQ(f.Rows(), c.rows);
        EXPECT_EQ(gLevels[0], c.levels0);
        EXPECT_FALSE(f.host.unansweredBox);
        f.form->undoStack.undo();
        EXPECT_EQ(f.Rows(), old);
        EXPECT_EQ(gLevels[0], QStringLiteral("15|0 Ft"));
    }
}

// Catches a bad table taken in part, or refused without saying where.
TEST(Spreadsheet, BadTableIsRefusedWithItsLine) {
    const struct {
        const char* name;
        QByteArray csv;
        const char* said;
    } cases[] = {
        {"BadLevel", kHeader + "kérdés,2,jó,,a,b,c,d,1\r\nkérdés,99,rossz,,a,b,c,d,1\r\n",
         "3. sor"},
        {"NoHeader", "kérdés,2,jó,,a,b,c,d,1\r\n", "nem importálható"},
        // The ladder's gap is not all: the refused prize row that made it is told too.
        {"RefusedPrizeRow",
         kHeader + "nyeremény,0,0 Ft,,,,,,\r\nnyeremény,1,1 Ft,,,,,,\r\n"
                   "nyeremény,2,2 ₽,,,,,,\r\nnyeremény,3,3 Ft,,,,,,\r\n",
         "4. sor: a(z) „Kérdés 1. sora” mezőben „₽” karakter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.AddRows({Question(1, "marad")});
        Write(f.csv, c.csv);
        f.host.files = {f.csv};
        f.form->ImportTableFile();
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_TRUE(f.host.messages[0].prompt.contains(QString::fromUtf8(c.said)))
            << f.host.messages[0].prompt.toStdString();
        EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(f.Rows(), (Rows{{1, "marad;;"}}));
        EXPECT_FALSE(f.form->IsModified());
    }
}
