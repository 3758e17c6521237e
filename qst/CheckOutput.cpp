/*
 * Turns check reports into output. FindingLine and SummaryText give the plain listing: one line a
 * finding, then a Hungarian summary for the file. ReportsJson builds one indented JSON document
 * for all files, readable and unreadable, with totals and an exit status. The per-severity counts
 * come from each report's Count, and every level's question counts come from the report's summary.
 */
#include "qst/CheckOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString FindingLine(const Finding& f) {
    const QString where = f.line > 0 ? QStringLiteral("%1:%2").arg(f.file).arg(f.line) : f.file;
    return QStringLiteral("%1: %2: %3").arg(where, SeverityWord(f.severity), f.message);
}

// The ten placeholders are filled in order by the chained arg calls. With %10 last, the file name
// goes to %1 and the info count to %10.
QString SummaryText(const CheckReport& r) {
    const BankSummary& s = r.summary;
    QStringList perLevel;
    // Levels are numbered from 1, so index 0 of questionsPerLevel is skipped here, and the vector
    // must reach index levelCount. For example, a levelCount of 2 with {0, 10, 12} gives "1: 10,
    // 2: 12".
    for (int k = 1; k <= s.levelCount; ++k)
        perLevel << QStringLiteral("%1: %2").arg(k).arg(s.questionsPerLevel[size_t(k)]);
    return QStringLiteral(
               "%1: %2 szint, %3 kérdés (szintenként %4), %5 sorkérdés; %6 teljes játék "
               "ismétlés nélkül (%7 úgy, hogy minden kérdés a saját szintjéről jön). "
               "%8 hiba, %9 figyelmeztetés, %10 megjegyzés.")
        .arg(r.file)
        .arg(s.levelCount)
        .arg(s.questions)
        .arg(perLevel.isEmpty() ? QStringLiteral("–") : perLevel.join(QStringLiteral(", ")))
        .arg(s.ordering)
        .arg(s.gamesInAll)
        .arg(s.gamesAtOwnLevels)
        .arg(r.Count(Finding::Error))
        .arg(r.Count(Finding::Warning))
        .arg(r.Count(Finding::Info));
}

// Each readable report becomes an object with its findings, per-severity counts and summary. The
// unreadable files follow, and then the totals and the exit status.
QByteArray ReportsJson(const std::vector<CheckReport>& reports,
                       const std::vector<UnreadableFile>& unreadable) {
    QJsonArray files;
    int errors = 0;
    int warnings = 0;
    for (const CheckReport& r : reports) {
        QJsonArray findings;
        for (const Finding& f : r.findings)
            findings.append(QJsonObject{{"line", f.line},
                                        {"severity", SeverityKey(f.severity)},
                                        {"code", f.code},
                                        {"message", f.message},
                                        {"questionLine", f.questionLine}});
        const BankSummary& s = r.summary;
        QJsonArray perLevel;
        // Unlike SummaryText, this copies every entry of questionsPerLevel, index 0 included.
        for (int n : s.questionsPerLevel) perLevel.append(n);
        files.append(QJsonObject{{"file", r.file},
                                 {"readable", true},
                                 {"findings", findings},
                                 {"errors", r.Count(Finding::Error)},
                                 {"warnings", r.Count(Finding::Warning)},
                                 {"infos", r.Count(Finding::Info)},
                                 {"summary", QJsonObject{{"levels", s.levelCount},
                                                         {"questions", s.questions},
                                                         {"questionsPerLevel", perLevel},
                                                         {"ordering", s.ordering},
                                                         {"gamesInAll", s.gamesInAll},
                                                         {"gamesAtOwnLevels", s.gamesAtOwnLevels},
                                                         {"editorQuestions", s.editorQuestions}}}});
        // Only errors and warnings are summed, because only they decide the status. Info findings
        // are counted per file but never reach the totals.
        errors += r.Count(Finding::Error);
        warnings += r.Count(Finding::Warning);
    }
    // Unreadable files come after all readable ones, whatever order they were named in. They get a
    // reason instead of findings and a summary.
    for (const UnreadableFile& u : unreadable)
        files.append(QJsonObject{{"file", u.file}, {"readable", false}, {"reason", u.reason}});
    // Any unreadable file gives 2 and outweighs findings. Otherwise any error or warning gives 1.
    // Info findings alone give 0, so one unreadable file among clean ones still gives 2.
    const int status = !unreadable.empty() ? 2 : (errors + warnings > 0 ? 1 : 0);
    const QJsonObject root{
        {"files", files}, {"errors", errors}, {"warnings", warnings}, {"status", status}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
