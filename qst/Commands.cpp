#include "qst/Commands.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "bank/EditorWriter.h"
#include "bank/GameBank.h"
#include "bank/check/BankCheck.h"
#include "bank/check/BankStats.h"
#include "bank/csv/BankCsv.h"
#include "qst/CheckOutput.h"

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kCannotRun = 2;

void Out(const QString& text) {
    std::fputs(qUtf8Printable(text), stdout);
}

void Err(const QString& text) {
    std::fputs(qUtf8Printable(text), stderr);
}

// A wrong command line: what is wrong, and where to read more.
int Usage(const QString& what) {
    Err(QStringLiteral("qst: %1\nTovábbi információ: „qst --help”.\n").arg(what));
    return kCannotRun;
}

// Parses a command's arguments; false (with the message shown) when they are wrong.
bool Parse(QCommandLineParser& parser, const QString& command, const QStringList& args,
           int* status) {
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    if (!parser.parse(QStringList{QStringLiteral("qst ") + command} + args)) {
        const QStringList unknown = parser.unknownOptionNames();
        *status = Usage(unknown.isEmpty()
                            ? QStringLiteral("hibás kapcsoló: %1").arg(parser.errorText())
                            : QStringLiteral("ismeretlen kapcsoló: „%1”").arg(unknown.first()));
        return false;
    }
    if (parser.isSet(help)) {
        Out(HelpText());
        *status = kClean;
        return false;
    }
    return true;
}

// A file's bytes, or the reason they cannot be had.
bool ReadFile(const QString& path, QByteArray* bytes, QString* reason) {
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        *reason = QFileInfo::exists(path) ? QStringLiteral("nem közönséges fájl")
                                          : QStringLiteral("nincs ilyen fájl");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

QString WithSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

}  // namespace

QString HelpText() {
    return QStringLiteral(
        "Használat: qst PARANCS [KAPCSOLÓ]... FÁJL...\n"
        "Kérdésbankok (.qst fájlok) ellenőrzése, statisztikája és átvitele táblázatba.\n"
        "\n"
        "Parancsok:\n"
        "  check FÁJL...             ellenőrzi a fájlokat úgy, ahogy a játék és a\n"
        "                              szerkesztő olvassa őket; soronként egy észrevétel:\n"
        "                              FÁJL:SOR: szint: üzenet\n"
        "      --json                az észrevételek JSON-ban\n"
        "  stats FÁJL                kérdések szintenként, sorkérdések, teljes játékok,\n"
        "                              a helyes válaszok helye, a leghosszabb szövegek\n"
        "  export FÁJL.qst           a kérdésbank CSV táblázatba (UTF-8, bájtsorrendjellel)\n"
        "      -o, --output CSV      a táblázat neve (alapértelmezés: FÁJL.csv)\n"
        "      --delimiter JEL       mezőelválasztó: ',' (alapértelmezés), ';' vagy 'tab'\n"
        "      --no-bom              bájtsorrendjel nélkül\n"
        "  import TÁBLÁZAT.csv       CSV táblázatból kérdésbank; hibás sor esetén semmit\n"
        "                              sem ír\n"
        "      -o, --output FÁJL     a kérdésfájl neve (alapértelmezés: TÁBLÁZAT.qst)\n"
        "      --skip-bad            a hibás sorokat kihagyja, a többit megírja\n"
        "\n"
        "  -h, --help                ez a súgó\n"
        "      --version             a program változata\n"
        "\n"
        "Kilépési érték: 0 ha minden rendben, 1 ha van észrevétel vagy hibás sor,\n"
        "2 ha egy fájl nem olvasható vagy írható, vagy a parancssor hibás.\n");
}

QString VersionText() {
    return QStringLiteral(
               "qst (Vagyonka) %1\n"
               "Copyright (C) 2026 Zorvik\n"
               "Ingyenes program a Zorvik általános licencszerződése szerint;\n"
               "SEMMILYEN GARANCIA nincs rá.\n")
        .arg(QStringLiteral(QST_VERSION));
}

int RunCheck(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    parser.addOption(json);
    int status = kClean;
    if (!Parse(parser, QStringLiteral("check"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return Usage(QStringLiteral("a check parancsnak legalább egy fájl kell"));

    std::vector<CheckReport> reports;
    std::vector<UnreadableFile> unreadable;
    for (const QString& path : files) {
        QByteArray bytes;
        QString reason;
        if (!ReadFile(path, &bytes, &reason)) {
            unreadable.push_back({path, reason});
            if (!parser.isSet(json))
                Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(path, reason));
            continue;
        }
        reports.push_back(CheckBank(bytes, path));
        if (parser.isSet(json)) continue;
        for (const Finding& f : reports.back().findings) Out(FindingLine(f) + QLatin1Char('\n'));
        Out(SummaryText(reports.back()) + QLatin1Char('\n'));
    }
    if (parser.isSet(json)) Out(QString::fromUtf8(ReportsJson(reports, unreadable)));
    if (!unreadable.empty()) return kCannotRun;
    for (const CheckReport& r : reports)
        if (!r.Clean()) return kFindings;
    return kClean;
}

int RunStats(const QStringList& args) {
    QCommandLineParser parser;
    int status = kClean;
    if (!Parse(parser, QStringLiteral("stats"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage(QStringLiteral("a stats parancsnak egy fájl kell"));
    QByteArray bytes;
    QString reason;
    if (!ReadFile(files[0], &bytes, &reason)) {
        Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(files[0], reason));
        return kCannotRun;
    }
    // Neither program takes it for a question file: statistics would only say "0 szint".
    if (ReadQuestionFile(bytes).Rejected() && ReadAsGame(bytes).nothingRead) {
        Err(QStringLiteral("qst: %1: nem kérdésfájl: sem a játék, sem a szerkesztő nem olvas "
                           "belőle kérdést\n")
                .arg(files[0]));
        return kCannotRun;
    }
    Out(StatsText(ComputeStats(bytes), files[0]));
    return kClean;
}

int RunExport(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("CSV"));
    const QCommandLineOption delimiter(QStringLiteral("delimiter"), QString(),
                                       QStringLiteral("JEL"));
    const QCommandLineOption noBom(QStringLiteral("no-bom"));
    parser.addOptions({output, delimiter, noBom});
    int status = kClean;
    if (!Parse(parser, QStringLiteral("export"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage(QStringLiteral("az export parancsnak egy .qst fájl kell"));

    CsvExportOptions options;
    options.byteOrderMark = !parser.isSet(noBom);
    if (parser.isSet(delimiter)) {
        const QString d = parser.value(delimiter);
        if (d == QLatin1String(",") || d == QLatin1String(";"))
            options.delimiter = d[0].toLatin1();
        else if (d == QLatin1String("tab") || d == QLatin1String("\t"))
            options.delimiter = '\t';
        else
            return Usage(
                QStringLiteral("a mezőelválasztó „,”, „;” vagy „tab” lehet, nem „%1”").arg(d));
    }
    QByteArray bytes;
    QString reason;
    if (!ReadFile(files[0], &bytes, &reason)) {
        Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(files[0], reason));
        return kCannotRun;
    }
    const QuestionFileContents contents = ReadQuestionFile(bytes);
    if (contents.Rejected()) {
        Err(QStringLiteral("qst: %1: %2 A szerkesztő sem nyitja meg.\n")
                .arg(files[0], contents.error));
        return kCannotRun;
    }
    const QString target =
        parser.isSet(output) ? parser.value(output) : WithSuffix(files[0], QStringLiteral(".csv"));
    const QString failed =
        SaveBytes(target, ExportCsv(contents, options), QStringLiteral("A táblázat"));
    if (!failed.isEmpty()) {
        Err(QStringLiteral("qst: %1\n").arg(failed));
        return kCannotRun;
    }
    const QString notice = ReadNotice(contents);
    if (!notice.isEmpty()) {
        Err(QStringLiteral("qst: %1: %2\n").arg(files[0], notice));
        return kFindings;
    }
    return kClean;
}

int RunImport(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("FÁJL"));
    const QCommandLineOption skipBad(QStringLiteral("skip-bad"));
    parser.addOptions({output, skipBad});
    int status = kClean;
    if (!Parse(parser, QStringLiteral("import"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage(QStringLiteral("az import parancsnak egy CSV fájl kell"));
    QByteArray bytes;
    QString reason;
    if (!ReadFile(files[0], &bytes, &reason)) {
        Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(files[0], reason));
        return kCannotRun;
    }
    const CsvImport import = ImportCsv(bytes, parser.isSet(skipBad));
    for (const CsvRowError& e : import.Refusals())
        Err(QStringLiteral("%1:%2: hiba: %3\n").arg(files[0]).arg(e.line).arg(e.reason));
    if (import.Refused()) {
        Err(QStringLiteral("A kérdésfájl nem készült el.\n"));
        return kFindings;
    }
    if (!import.errors.empty() && !import.skipBad) {
        Err(QStringLiteral("%1 hibás sor miatt a kérdésfájl nem készült el; a --skip-bad "
                           "kapcsolóval a jó sorok megíródnak.\n")
                .arg(import.errors.size()));
        return kFindings;
    }
    const QuestionFileBytes file = QuestionFileOf(import);
    if (file.Refused()) {
        Err(QStringLiteral("qst: %1\n").arg(file.error));
        return kFindings;
    }
    const QString target =
        parser.isSet(output) ? parser.value(output) : WithSuffix(files[0], QStringLiteral(".qst"));
    const QString failed = SaveBytes(target, file.bytes);
    if (!failed.isEmpty()) {
        Err(QStringLiteral("qst: %1\n").arg(failed));
        return kCannotRun;
    }
    if (!import.errors.empty()) {
        Err(QStringLiteral("%1 hibás sor kimaradt.\n").arg(import.errors.size()));
        return kFindings;
    }
    return kClean;
}
