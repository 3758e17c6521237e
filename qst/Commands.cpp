/*
 * Runs the qst subcommands check, stats, export, import, diff and show, and supplies their help
 * and version texts. Each Run function builds its own QCommandLineParser and lets Parse add
 * -h/--help and report bad options. It then checks how many file names it got and reads them with
 * ReadFile. Results are written to stdout and messages to stderr. Each Run function returns one of
 * the three exit values below, as the help text describes them.
 */
#include "qst/Commands.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "bank/EditorWriter.h"
#include "bank/GameBank.h"
#include "bank/check/BankCheck.h"
#include "bank/check/BankStats.h"
#include "bank/diff/BankDiff.h"
#include "bank/table/BankCsv.h"
#include "bank/table/BankSheets.h"
#include "qst/CheckOutput.h"
#include "qst/DiffOutput.h"

namespace {

// Nothing to report: a clean check, equal banks or a file written without trouble.
constexpr int kClean = 0;
// Findings, differences, refused or skipped rows, or a declined review.
constexpr int kFindings = 1;
// A file that cannot be read or written, a bank that cannot be opened, or a wrong command line.
constexpr int kCannotRun = 2;

// No newline is added, so callers end their text with one. The UTF-8 copy lives only until fputs
// returns.
void Out(const QString& text) {
    std::fputs(qUtf8Printable(text), stdout);
}

void Err(const QString& text) {
    std::fputs(qUtf8Printable(text), stderr);
}

// A wrong command line: what is wrong, and where to read more.
int Usage(const QString& what) {
    // Returns kCannotRun so that callers can simply return Usage(...).
    Err(QStringLiteral("qst: %1\nTovábbi információ: „qst --help”.\n").arg(what));
    return kCannotRun;
}

// Parses a command's arguments; false (with the message shown) when they are wrong.
bool Parse(QCommandLineParser& parser, const QString& command, const QStringList& args,
           int* status) {
    // Every command takes -h/--help, and it prints the whole qst help, not a text for the command
    // alone.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    // Options are still read after file names, so "qst check a.qst --json" works like "qst check
    // --json a.qst".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // The parser takes the first element as the program's name. "qst <command>" fills that place,
    // so only args are parsed as options and files.
    if (!parser.parse(QStringList{QStringLiteral("qst ") + command} + args)) {
        // An unknown option is named. Any other error, such as an option missing its value, is
        // shown with the parser's own text.
        const QStringList unknown = parser.unknownOptionNames();
        *status = Usage(unknown.isEmpty()
                            ? QStringLiteral("hibás kapcsoló: %1").arg(parser.errorText())
                            : QStringLiteral("ismeretlen kapcsoló: „%1”").arg(unknown.first()));
        return false;
    }
    // Help is not a failure. Parse returns false with a status of 0, so the command stops without
    // doing its work.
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
    // The file is checked before opening it. A path that exists but is not a regular file, such as
    // a directory, gets its own reason instead of an open error.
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
    // readAll can stop part way. Without this check, a short read would pass as the whole file.
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

// Only the last extension is replaced, and the result stays in the input's directory. So
// "dir/bank.v2.qst" with ".csv" gives "dir/bank.v2.csv", and "bank.qst" gives "./bank.csv".
QString WithSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

}  // namespace

QString HelpText() {
    return QStringLiteral(
        "Használat: qst PARANCS [KAPCSOLÓ]... FÁJL...\n"
        "Kérdésbankok (.qst fájlok) ellenőrzése, statisztikája, összevetése és átvitele\n"
        "táblázatba.\n"
        "\n"
        "Parancsok:\n"
        "  check FÁJL...             ellenőrzi a fájlokat úgy, ahogy a játék és a\n"
        "                              szerkesztő olvassa őket; soronként egy észrevétel:\n"
        "                              FÁJL:SOR: szint: üzenet\n"
        "      --json                az észrevételek JSON-ban\n"
        "  stats FÁJL                kérdések szintenként, sorkérdések, teljes játékok,\n"
        "                              a helyes válaszok helye, a leghosszabb szövegek\n"
        "  diff RÉGI NÉV             a két kérdésbank különbségei kérdésenként: új,\n"
        "                              törölt, módosult (mező, régi és új szöveg), más\n"
        "                              szintre került kérdés, létra és sorkérdések;\n"
        "                              soronként egy: FÁJL:SOR: változás: üzenet\n"
        "      --json                a különbségek JSON-ban\n"
        "  show FÁJL                 a kérdésbank UTF-8 szövegként, mezőnként egy sor\n"
        "                              (git diff-hez: textconv)\n"
        "  export FÁJL.qst           a kérdésbank táblázatba; a formátumot a kimenet\n"
        "                              kiterjesztése adja: .ods, .xlsx, egyébként CSV\n"
        "                              (UTF-8, bájtsorrendjellel)\n"
        "      -o, --output TÁBLÁZAT a táblázat neve (alapértelmezés: FÁJL.csv)\n"
        "      --delimiter JEL       CSV mezőelválasztó: ',' (alapértelmezés), ';' vagy 'tab'\n"
        "      --no-bom              CSV bájtsorrendjel nélkül\n"
        "  import TÁBLÁZAT           .ods, .xlsx vagy CSV táblázatból kérdésbank; hibás\n"
        "                              sor esetén semmit sem ír\n"
        "      -o, --output FÁJL     a kérdésfájl neve (alapértelmezés: TÁBLÁZAT.qst)\n"
        "      --skip-bad            a hibás sorokat kihagyja, a többit megírja\n"
        "      --review EREDETI.qst  előbb megmutatja, miben tér el az eredetitől; eltérés\n"
        "                              esetén csak akkor ír, ha a terminálon jóváhagyják\n"
        "\n"
        "  -h, --help                ez a súgó\n"
        "      --version             a program változata\n"
        "\n"
        "Kilépési érték: 0 ha minden rendben (a diff-nél: a két bank egyforma), 1 ha van\n"
        "észrevétel, különbség vagy hibás sor, 2 ha egy fájl nem olvasható vagy írható,\n"
        "vagy a parancssor hibás.\n");
}

// QST_VERSION must expand to a string literal, because QStringLiteral accepts only literals.
QString VersionText() {
    return QStringLiteral(
               "qst (Vagyonka) %1\n"
               "Copyright (C) 2026 Zorvik\n"
               "Ingyenes program a Zorvik általános licencszerződése szerint;\n"
               "SEMMILYEN GARANCIA nincs rá.\n")
        .arg(QStringLiteral(QST_VERSION));
}

// Every named file is checked, even after an unreadable one, and the exit value reflects them all.
// With --json, nothing but the single JSON document goes to stdout.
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
            // With --json, the reason appears only inside the document, so no extra stderr line
            // goes with it.
            if (!parser.isSet(json))
                Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(path, reason));
            continue;
        }
        reports.push_back(CheckBank(bytes, path));
        if (parser.isSet(json)) continue;
        for (const Finding& f : reports.back().findings) Out(FindingLine(f) + QLatin1Char('\n'));
        Out(SummaryText(reports.back()) + QLatin1Char('\n'));
    }
    // Written once, after every file, so the document covers them all.
    if (parser.isSet(json)) Out(QString::fromUtf8(ReportsJson(reports, unreadable)));
    // An unreadable file outweighs findings and gives 2, even when other files have findings.
    if (!unreadable.empty()) return kCannotRun;
    for (const CheckReport& r : reports)
        if (!r.Clean()) return kFindings;
    return kClean;
}

// Prints statistics for exactly one file. It refuses bytes that neither reader takes as a question
// file.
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

// Writes one .qst file as a table. The format is chosen from the target's extension, so "-o x.ods"
// gives ODS and any unknown extension gives CSV.
int RunExport(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("TÁBLÁZAT"));
    const QCommandLineOption delimiter(QStringLiteral("delimiter"), QString(),
                                       QStringLiteral("JEL"));
    const QCommandLineOption noBom(QStringLiteral("no-bom"));
    parser.addOptions({output, delimiter, noBom});
    int status = kClean;
    if (!Parse(parser, QStringLiteral("export"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage(QStringLiteral("az export parancsnak egy .qst fájl kell"));
    // Without -o, the table goes next to the input with a .csv extension.
    const QString target =
        parser.isSet(output) ? parser.value(output) : WithSuffix(files[0], QStringLiteral(".csv"));
    const TableFormat format = TableFormatOf(target);
    // The CSV-only options are refused for ODS and XLSX before the input is read, so a wrong
    // command line touches no file.
    if (format != TableFormat::Csv && (parser.isSet(delimiter) || parser.isSet(noBom)))
        return Usage(QStringLiteral("a --delimiter és a --no-bom csak CSV táblázatra vonatkozik, "
                                    "nem „%1” fájlra")
                         .arg(target));

    CsvExportOptions options;
    options.byteOrderMark = !parser.isSet(noBom);
    if (parser.isSet(delimiter)) {
        const QString d = parser.value(delimiter);
        // Accepted are ",", ";" and either "tab" or a literal tab character. d[0].toLatin1() turns
        // the one-character forms into the byte.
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
    // A bank the editor's reader rejects is not exported. The reader's error is shown and the
    // command ends with 2.
    const QuestionFileContents contents = ReadQuestionFile(bytes);
    if (contents.Rejected()) {
        Err(QStringLiteral("qst: %1: %2 A szerkesztő sem nyitja meg.\n")
                .arg(files[0], contents.error));
        return kCannotRun;
    }
    QString why;
    // The ODS and XLSX writers report failure as an empty result, with the reason in why.
    const QByteArray table = format == TableFormat::Ods    ? ExportOds(contents, &why)
                             : format == TableFormat::Xlsx ? ExportXlsx(contents, &why)
                                                           : ExportCsv(contents, options);
    // SaveBytes returns an empty string on success and a message otherwise. Either way, failed
    // ends up empty exactly when all went well.
    const QString failed =
        table.isEmpty() ? why : SaveBytes(target, table, QStringLiteral("A táblázat"));
    if (!failed.isEmpty()) {
        Err(QStringLiteral("qst: %1\n").arg(failed));
        return kCannotRun;
    }
    // The notice comes after the table is written, so the file exists but the exit value is still
    // 1.
    const QString notice = ReadNotice(contents);
    if (!notice.isEmpty()) {
        Err(QStringLiteral("qst: %1: %2\n").arg(files[0], notice));
        return kFindings;
    }
    return kClean;
}

namespace {

// A refusal as "FILE:LINE: hiba: reason", without the line for the file as a whole.
QString RefusalLine(const QString& file, const TableRowError& e) {
    const QString where = e.line > 0 ? QStringLiteral("%1:%2").arg(file).arg(e.line) : file;
    return QStringLiteral("%1: hiba: %2\n").arg(where, e.reason);
}

// Asks on the terminal whether to go on; no terminal, no.
bool Confirmed(const QString& question) {
    // Without a terminal on stdin, the answer is no, so a script never writes a file that differs
    // from the original.
    if (!isatty(STDIN_FILENO)) return false;
    // stdout may be buffered while stderr is not. Without the flush, the prompt could appear
    // before the differences it asks about.
    std::fflush(stdout);  // what is asked about comes first
    Err(question + QStringLiteral(" [i/N] "));
    char answer[16] = {};
    // Only the first character counts; more than 15 characters stay unread on stdin. End of input
    // counts as no.
    if (!std::fgets(answer, sizeof answer, stdin)) return false;
    // "i" and "y" in either case mean yes. Anything else, an empty line included, is no, as
    // "[i/N]" shows.
    return answer[0] == 'i' || answer[0] == 'I' || answer[0] == 'y' || answer[0] == 'Y';
}

}  // namespace

// Steps run in a fixed order: read the table and the original, import, report refusals, build the
// bank, show the review, write, then report skipped rows. Each step can end the command before
// anything is written.
int RunImport(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("FÁJL"));
    const QCommandLineOption skipBad(QStringLiteral("skip-bad"));
    const QCommandLineOption review(QStringLiteral("review"), QString(), QStringLiteral("EREDETI"));
    parser.addOptions({output, skipBad, review});
    int status = kClean;
    if (!Parse(parser, QStringLiteral("import"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage(QStringLiteral("az import parancsnak egy táblázat kell"));
    QByteArray bytes;
    QString reason;
    if (!ReadFile(files[0], &bytes, &reason)) {
        Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(files[0], reason));
        return kCannotRun;
    }
    QByteArray original;
    // The original is read before importing, so a wrong --review path stops the command before any
    // work or output.
    if (parser.isSet(review) && !ReadFile(parser.value(review), &original, &reason)) {
        Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(parser.value(review), reason));
        return kCannotRun;
    }
    const TableImport import = ImportTable(bytes, parser.isSet(skipBad));
    // Refused rows are printed in every case, even with --skip-bad, so the user sees what was left
    // out.
    for (const TableRowError& e : import.Refusals()) Err(RefusalLine(files[0], e));
    // A refusal of the table as a whole writes nothing and gives 1.
    if (import.Refused()) {
        Err(QStringLiteral("A kérdésfájl nem készült el.\n"));
        return kFindings;
    }
    // Bad rows without --skip-bad also write nothing, and the message names how many rows failed.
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
    if (parser.isSet(review)) {
        // The original is diffed against the bytes about to be written. If the original cannot be
        // read as a bank, the command ends with 2.
        const BankDiff diff = DiffBanks(original, file.bytes);
        if (!diff.oldError.isEmpty()) {
            Err(QStringLiteral("qst: %1: %2\n").arg(parser.value(review), diff.oldError));
            return kCannotRun;
        }
        // When the banks are equal, nothing is asked and the file is written at once.
        if (!diff.Equal()) {
            Out(DiffLines(diff, parser.value(review), target));
            if (!Confirmed(QStringLiteral("%1 változás. Megírjam a(z) „%2” fájlt?")
                               .arg(diff.changes.size())
                               .arg(target))) {
                Err(QStringLiteral("%1 változás; a(z) „%2” fájl nem íródott meg.\n")
                        .arg(diff.changes.size())
                        .arg(target));
                return kFindings;
            }
        }
    }
    // Without --review, or after a yes, the file is written.
    const QString failed = SaveBytes(target, file.bytes);
    if (!failed.isEmpty()) {
        Err(QStringLiteral("qst: %1\n").arg(failed));
        return kCannotRun;
    }
    // With --skip-bad, the rows left out are reported after the write, and the exit value is 1
    // even though the file exists.
    if (!import.errors.empty()) {
        Err(QStringLiteral("%1 hibás sor kimaradt.\n").arg(import.errors.size()));
        return kFindings;
    }
    return kClean;
}

// Compares two banks. 0 means equal and 1 means different, with the result as lines or as JSON.
int RunDiff(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    parser.addOption(json);
    int status = kClean;
    if (!Parse(parser, QStringLiteral("diff"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) return Usage(QStringLiteral("a diff parancsnak két .qst fájl kell"));
    QByteArray before;
    QByteArray after;
    QString reason;
    // k of 0 reads the old bank and k of 1 the new one. The first file that cannot be read ends
    // the command.
    for (int k = 0; k < 2; ++k)
        if (!ReadFile(files[k], k == 0 ? &before : &after, &reason)) {
            Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(files[k], reason));
            return kCannotRun;
        }
    const BankDiff diff = DiffBanks(before, after);
    // The old bank is checked first, and only the first one the editor cannot open is reported.
    for (const auto& [name, error] :
         {std::pair{files[0], diff.oldError}, {files[1], diff.newError}})
        if (!error.isEmpty()) {
            Err(QStringLiteral("qst: %1: %2 A szerkesztő sem nyitja meg.\n").arg(name, error));
            return kCannotRun;
        }
    // The status is known before output, so the JSON document can carry it too.
    status = diff.Equal() ? kClean : kFindings;
    if (parser.isSet(json))
        Out(QString::fromUtf8(DiffJson(diff, files[0], files[1], status)));
    else
        Out(DiffLines(diff, files[0], files[1]));
    return status;
}

// Prints a bank as UTF-8 text, one field a line. BankListing reports a bank the editor cannot open
// through error, and then the listing is not printed.
int RunShow(const QStringList& args) {
    QCommandLineParser parser;
    int status = kClean;
    if (!Parse(parser, QStringLiteral("show"), args, &status)) return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage(QStringLiteral("a show parancsnak egy .qst fájl kell"));
    QByteArray bytes;
    QString reason;
    if (!ReadFile(files[0], &bytes, &reason)) {
        Err(QStringLiteral("qst: %1: nem olvasható: %2\n").arg(files[0], reason));
        return kCannotRun;
    }
    QString error;
    const QString listing = BankListing(bytes, &error);
    if (!error.isEmpty()) {
        Err(QStringLiteral("qst: %1: %2 A szerkesztő sem nyitja meg.\n").arg(files[0], error));
        return kCannotRun;
    }
    Out(listing);
    return kClean;
}
