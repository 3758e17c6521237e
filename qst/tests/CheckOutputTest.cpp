// The check's findings as qst prints them: lines in the compilers' form, and JSON.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "bank/check/BankCheck.h"
#include "bank/tests/TestFiles.h"
#include "qst/CheckOutput.h"

// Catches findings lines not in the compilers' form, which editors jump to.
TEST(Check, FindingLinesHaveFileLineSeverityMessage) {
    const Finding atLine{"a.qst", 12, Finding::Error, "x", "baj van", 12};
    // A line of 0 stands for the whole file: the expected text then has no number, only the file
    // name before the severity.
    const Finding wholeFile{"a.qst", 0, Finding::Warning, "x", "figyelj", 0};
    EXPECT_EQ(FindingLine(atLine), QStringLiteral("a.qst:12: hiba: baj van"));
    EXPECT_EQ(FindingLine(wholeFile), QStringLiteral("a.qst: figyelmeztetés: figyelj"));
}

// Catches JSON that does not parse or that differs from the findings printed.
TEST(Check, JsonCarriesTheSameFindings) {
    // The bank is the clean one with the 1 before Első made a 5; the name's quotes and spaces have
    // to be escaped in the JSON for it to parse.
    const CheckReport report = CheckBank(
        [] {
            QString text = CleanBank();
            return Win(text.replace("1;Első", "5;Első"));
        }(),
        QStringLiteral("egy \"idézett\" név.qst"));
    const CheckReport clean = CheckBank(Win(CleanBank()), QStringLiteral("tiszta.qst"));
    QJsonParseError error;
    // The unreadable file is given apart from the reports, with its reason in place of a report.
    const QJsonDocument doc = QJsonDocument::fromJson(
        ReportsJson({report, clean}, {{"nincs.qst", "nincs ilyen fájl"}}), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root["status"].toInt(), 2);
    EXPECT_EQ(root["errors"].toInt(), report.Count(Finding::Error));
    const QJsonArray files = root["files"].toArray();
    // One entry for each report, in the order given, then one for the unreadable file.
    ASSERT_EQ(files.size(), 3);
    const QJsonObject first = files[0].toObject();
    EXPECT_EQ(first["file"].toString(), report.file);
    const QJsonArray findings = first["findings"].toArray();
    ASSERT_EQ(findings.size(), qsizetype(report.findings.size()));
    // Each finding is compared with the report's finding at the same place, so the JSON must keep
    // the report's order.
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const QJsonObject f = findings[i].toObject();
        const Finding& want = report.findings[size_t(i)];
        EXPECT_EQ(f["line"].toInt(), want.line);
        EXPECT_EQ(f["severity"].toString(), SeverityKey(want.severity));
        EXPECT_EQ(f["code"].toString(), want.code);
        EXPECT_EQ(f["message"].toString(), want.message);
        EXPECT_EQ(f["questionLine"].toInt(), want.questionLine);
    }
    EXPECT_EQ(files[1].toObject()["findings"].toArray().size(), 0);
    EXPECT_EQ(files[1].toObject()["summary"].toObject()["questions"].toInt(), 4);
    EXPECT_FALSE(files[2].toObject()["readable"].toBool());
}
