#pragma once
// The check's findings as people and scripts read them.
#include <QByteArray>
#include <QString>
#include <vector>

#include "bank/check/BankCheck.h"

// One finding a line, as compilers print them: "FILE:LINE: szint: üzenet" (no
// ":LINE" for a finding about the whole file).
QString FindingLine(const Finding& finding);
// The summary closing a file's findings, in Hungarian.
QString SummaryText(const CheckReport& report);

// A file that could not be read at all: its name and the reason.
struct UnreadableFile {
    QString file;
    QString reason;
};

// The reports as one JSON document (see the README for its fields).
QByteArray ReportsJson(const std::vector<CheckReport>& reports,
                       const std::vector<UnreadableFile>& unreadable);
