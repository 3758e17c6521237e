// The qst program from outside, as an author or a script runs it: exit statuses,
// its output's form, and files written only when they may be.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bank/tests/TestFiles.h"

namespace {

struct QstRun {
    int status = -1;
    QString out;
    QString err;
};

QstRun Qst(const QStringList& args, const QString& folder = {}, const QString& stdoutFile = {}) {
    QProcess p;
    // As a login without a desktop session has it: Qt would warn of the missing folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(environment);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    if (!stdoutFile.isEmpty()) p.setStandardOutputFile(stdoutFile);
    p.start(QStringLiteral(QST_PROGRAM), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct StatusCase {
    const char* name;
    QStringList args;  // "{clean}", "{bad}" and "{missing}" stand for files
    int status;
    QString inOutput;  // on stdout or stderr
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

}  // namespace

// Catches a status a script would misread: 0 clean, 1 findings, 2 could not run.
TEST_P(ExitStatus, OfEachCommandLine) {
    const StatusCase& c = GetParam();
    QTemporaryDir dir;
    const QString clean = Write(dir, "tiszta.qst", Win(CleanBank()));
    QString badText = CleanBank();
    const QString bad = Write(dir, "hibas.qst", Win(badText.replace("1;Első", "7;Első")));
    const QString binary = Write(dir, "kep.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString zip = Write(dir, "tabla.ods", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    QStringList args;
    for (QString a : c.args)
        args << a.replace("{clean}", clean)
                    .replace("{bad}", bad)
                    .replace("{binary}", binary)
                    .replace("{zip}", zip)
                    .replace("{missing}", dir.filePath("nincs.qst"));
    const QstRun run = Qst(args);
    EXPECT_EQ(run.status, c.status) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE((run.out + run.err).contains(c.inOutput))
        << run.out.toStdString() << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ExitStatus,
    ::testing::Values(
        StatusCase{"CleanFile", {"check", "{clean}"}, 0, "0 hiba, 0 figyelmeztetés"},
        StatusCase{"FileWithFindings", {"check", "{clean}", "{bad}"}, 1, "hibas.qst:12: hiba: "},
        StatusCase{"MissingFile", {"check", "{clean}", "{missing}"}, 2, "nincs ilyen fájl"},
        StatusCase{"NoFile", {"check"}, 2, "qst --help"},
        StatusCase{"UnknownOption", {"check", "--nincs", "{clean}"}, 2, "„nincs”"},
        StatusCase{"UnknownCommand", {"ellenoriz"}, 2, "ismeretlen parancs"},
        StatusCase{"NoCommand", {}, 2, "hiányzik a parancs"},
        StatusCase{"Help", {"--help"}, 0, "Használat: qst PARANCS"},
        StatusCase{"HelpOfACommand", {"import", "--help"}, 0, "--skip-bad"},
        StatusCase{"Version", {"--version"}, 0, "qst (Vagyonka) "},
        StatusCase{"Stats", {"stats", "{clean}"}, 0, "Teljes játék ismétlés nélkül: 2"},
        StatusCase{"BadDelimiter", {"export", "--delimiter", "|", "{clean}"}, 2, "„|”"},
        // A file that is no question file at all has no statistics.
        StatusCase{"StatsOfANonQuestionFile", {"stats", "{binary}"}, 2, "nem kérdésfájl"},
        StatusCase{"ExportIntoAMissingFolder",
                   {"export", "{clean}", "-o", "{missing}/x.csv"},
                   2,
                   "A táblázat nem menthető"},
        StatusCase{"DelimiterOfASpreadsheet",
                   {"export", "--delimiter", ";", "{clean}", "-o", "x.ods"},
                   2,
                   "csak CSV"},
        StatusCase{"DiffOfEqualBanks", {"diff", "{clean}", "{clean}"}, 0, ""},
        StatusCase{"DiffOfDifferentBanks", {"diff", "{clean}", "{bad}"}, 1, ":12: törölt kérdés: "},
        StatusCase{"DiffWithAMissingFile", {"diff", "{clean}", "{missing}"}, 2, "nincs ilyen fájl"},
        StatusCase{"DiffOfANonQuestionFile", {"diff", "{binary}", "{clean}"}, 2, "kep.png"},
        StatusCase{"DiffOfOneFile", {"diff", "{clean}"}, 2, "két .qst fájl"},
        StatusCase{"Show", {"show", "{clean}"}, 0, "  Kérdés 1. sora: Első kérdés?\n"},
        StatusCase{"ShowOfANonQuestionFile", {"show", "{binary}"}, 2, "sem nyitja meg"},
        StatusCase{"ImportOfAnotherZip", {"import", "{zip}"}, 1, "sem OpenDocument-, sem Excel"}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches --json output that does not parse, or that says other than the status.
TEST(Program, JsonOutputParses) {
    QTemporaryDir dir;
    QString text = CleanBank();
    const QString bad = Write(dir, "hibas.qst", Win(text.replace("1;Első", "7;Első")));
    const QstRun run = Qst({"check", "--json", bad});
    EXPECT_EQ(run.status, 1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(doc["status"].toInt(), 1);
    EXPECT_EQ(doc["files"][0]["findings"][0]["line"].toInt(), 12);
}

// Catches an import that writes a file, or replaces an old one, when it refuses a
// row; and --skip-bad not writing the good rows.
TEST(Program, ImportWritesNothingOnRefusalAndTheGoodRowsWithSkipBad) {
    QTemporaryDir dir;
    const QByteArray header =
        QStringLiteral(
            "Típus;Szint;Kérdés 1. sora;Kérdés 2. sora;Helyes válasz;Rossz válasz 1;"
            "Rossz válasz 2;Rossz válasz 3;Helyes válasz helye\r\n")
            .toUtf8();
    const QString csv = Write(dir, "bank.csv",
                              header + QStringLiteral("kérdés;1;Jó?;;a;b;c;d;1\r\n"
                                                      "kérdés;1;Rossz?;;a;b;c;d;7\r\n")
                                           .toUtf8());
    const QString target = dir.filePath("bank.qst");
    Write(dir, "bank.qst", "régi");
    QstRun run = Qst({"import", csv, "-o", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("bank.csv:3: hiba: "))) << run.err.toStdString();
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("régi"));
    old.close();

    run = Qst({"import", "--skip-bad", csv}, dir.path());
    EXPECT_EQ(run.status, 1);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("1;J\xF3?;;\r\na;b;c;d;\r\n"));
    EXPECT_FALSE(bytes.contains("Rossz"));
}

// Catches export and import not being each other's inverse through the program,
// with the default names next to the input.
TEST(Program, ExportThenImportThroughTheProgram) {
    QTemporaryDir dir;
    const QByteArray original = BundledQuestionFile();
    const QString qst = Write(dir, "bank.qst", original);
    ASSERT_EQ(Qst({"export", "--delimiter", ";", qst}).status, 0);
    ASSERT_TRUE(QFile::exists(dir.filePath("bank.csv")));
    QFile::rename(qst, dir.filePath("eredeti.qst"));
    ASSERT_EQ(Qst({"import", dir.filePath("bank.csv")}).status, 0);
    QFile back(dir.filePath("bank.qst"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_TRUE(back.readAll() == original);
}

// Catches output lost without a word: what qst prints goes to a full disk, and the
// status must say that it could not do its job, not that all is well.
TEST(Program, OutputThatCannotBeWrittenIsAFailure) {
    QTemporaryDir dir;
    const QString clean = Write(dir, "tiszta.qst", Win(CleanBank()));
    for (const QStringList& args : {QStringList{"check", "--json", clean},
                                    QStringList{"check", clean}, QStringList{"stats", clean}}) {
        const QstRun run = Qst(args, {}, QStringLiteral("/dev/full"));
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("nem írható"))) << run.err.toStdString();
    }
}

// Catches a refused prize row hidden behind the gap it leaves in the ladder: both are
// told, each at its own line.
TEST(Program, ImportTellsEveryRefusal) {
    QTemporaryDir dir;
    QString rows = QStringLiteral(
        "Típus,Szint,Kérdés 1. sora,Kérdés 2. sora,Helyes válasz,Rossz válasz 1,"
        "Rossz válasz 2,Rossz válasz 3,Helyes válasz helye\r\n");
    for (int level = 0; level <= 4; ++level)
        rows +=
            QStringLiteral("nyeremény,%1,%2,,,,,,\r\n")
                .arg(level)
                .arg(level == 3 ? QStringLiteral("30 ₽") : QStringLiteral("%1 Ft").arg(level));
    const QString csv = Write(dir, "bank.csv", rows.toUtf8());
    const QstRun run = Qst({"import", csv});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("bank.csv:5: hiba: ")) &&
                run.err.contains(QStringLiteral("„₽” karakter")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("bank.csv:6: hiba: "))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("bank.qst")));
}

// Catches a disk that fills up during a save told as an unknown error: a small disk of
// its own (a tmpfs in a mount namespace of the test's) takes the export.
TEST(Program, AFullDiskIsSaidToBeFull) {
    if (QProcess::execute(QStringLiteral("unshare"),
                          {"-m", "sh", "-c", "mount -t tmpfs -o size=16k tmpfs /mnt"}) != 0)
        GTEST_SKIP() << "no mount namespace here";
    QTemporaryDir dir;
    const QString bank = Write(dir, "bank.qst", BundledQuestionFile());
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {"-m", "sh", "-c", "mount -t tmpfs -o size=16k tmpfs /mnt && exec \"$0\" \"$@\"",
             QStringLiteral(QST_PROGRAM), "export", bank, "-o", "/mnt/bank.csv"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("megtelt a lemez"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Unknown error"))) << err.toStdString();
}

// Catches a spreadsheet's own file that does not come back as the bank through the
// program, or a format chosen otherwise than by the output's extension.
TEST(Program, ExportThenImportASpreadsheetsOwnFile) {
    QTemporaryDir dir;
    const QByteArray original = BundledQuestionFile();
    const QString qst = Write(dir, "bank.qst", original);
    for (const char* suffix : {"ods", "xlsx"}) {
        const QString table = dir.filePath(QStringLiteral("bank.") + suffix);
        ASSERT_EQ(Qst({"export", qst, "-o", table}).status, 0);
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4) == "PK\x03\x04") << suffix;
        const QString back = dir.filePath(QStringLiteral("vissza-") + suffix + ".qst");
        const QstRun run = Qst({"import", table, "-o", back});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(Contents(back) == original) << suffix;
    }
}

// Catches a review that does not show what the sheet changed, or that writes the file
// when nobody could say yes; and one that stops an import that changes nothing.
TEST(Program, ImportReviewShowsWhatChanged) {
    QTemporaryDir dir;
    QString bank = CleanBank();
    const QString original = Write(dir, "eredeti.qst", Win(bank));
    const QString table = dir.filePath("bank.csv");
    ASSERT_EQ(Qst({"export", original, "-o", table}).status, 0);
    const QString target = dir.filePath("uj.qst");
    QstRun run = Qst({"import", "--review", original, table, "-o", target});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(Contents(target) == Win(bank));

    QFile::remove(target);
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray edited = file.readAll().replace("\"Gamma\"", "\"93000\"");
    file.close();
    Write(dir, "bank.csv", edited);
    run = Qst({"import", "--review", original, table, "-o", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("uj.qst:18: módosult: 2. szint: „Harmadik kérdés?”: "
                                        "Helyes válasz: „Gamma” → „93000”")))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("nem íródott meg"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

// Catches a review that does not ask on a terminal, or writes on "n" or not on "i"
// (the terminal is script(1)'s).
TEST(Program, ImportReviewAsksOnATerminal) {
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        GTEST_SKIP() << "no script(1) here";
    QTemporaryDir dir;
    QString bank = CleanBank();
    const QString original = Write(dir, "eredeti.qst", Win(bank));
    const QString changed = Write(dir, "valtozott.qst", Win(bank.replace("Gamma", "93000")));
    const QString table = dir.filePath("bank.ods");
    ASSERT_EQ(Qst({"export", changed, "-o", table}).status, 0);
    const QString target = dir.filePath("uj.qst");
    for (const char* answer : {"n\n", "i\n"}) {
        QProcess p;
        p.start(QStringLiteral("script"),
                {"-qec",
                 QStringLiteral("'%1' import --review '%2' '%3' -o '%4'")
                     .arg(QStringLiteral(QST_PROGRAM), original, table, target),
                 "/dev/null"});
        ASSERT_TRUE(p.waitForStarted());
        p.write(answer);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString seen = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(seen.contains(QStringLiteral("„Gamma” → „93000”"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("[i/N]"))) << seen.toStdString();
        EXPECT_EQ(p.exitCode(), answer[0] == 'i' ? 0 : 1) << seen.toStdString();
        EXPECT_EQ(QFile::exists(target), answer[0] == 'i') << answer;
    }
    EXPECT_TRUE(Contents(target) == Win(bank));
}

// Catches the toolkit speaking through the tool: no command prints anything on stderr
// when all goes well, not even where a desktop session's folders are missing.
TEST(Program, PrintsNothingButItsOwnOutput) {
    QTemporaryDir dir;
    const QString clean = Write(dir, "tiszta.qst", Win(CleanBank()));
    const QString ods = dir.filePath("tabla.ods");
    for (const QStringList& args :
         {QStringList{"check", clean}, QStringList{"stats", clean},
          QStringList{"export", clean, "-o", ods}, QStringList{"import", ods, "-o", clean},
          QStringList{"diff", clean, clean}, QStringList{"show", clean},
          QStringList{"--version"}}) {
        const QstRun run = Qst(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.isEmpty())
            << args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
}

// Catches --json of the diff that does not parse or says other than the status.
TEST(Program, DiffJsonParses) {
    QTemporaryDir dir;
    QString text = CleanBank();
    const QString clean = Write(dir, "tiszta.qst", Win(text));
    const QString changed = Write(dir, "uj.qst", Win(text.replace("Gamma", "Gam")));
    const QstRun run = Qst({"diff", "--json", clean, changed});
    EXPECT_EQ(run.status, 1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(doc["status"].toInt(), 1);
    EXPECT_FALSE(doc["equal"].toBool());
    EXPECT_EQ(doc["changes"][0]["kind"].toString(), QStringLiteral("changed"));
    EXPECT_EQ(doc["changes"][0]["old"].toString(), QStringLiteral("Gamma"));
    EXPECT_EQ(doc["changes"][0]["new"].toString(), QStringLiteral("Gam"));
    EXPECT_EQ(doc["changes"][0]["line"].toInt(), 18);
}
