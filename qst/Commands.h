#pragma once
// The commands of qst, each taking its own arguments (after the command's name)
// and returning the exit status: 0 all is well, 1 findings or refused rows, 2 a
// file could not be read or written, or the command line was wrong.
#include <QStringList>

int RunCheck(const QStringList& args);
int RunStats(const QStringList& args);
int RunExport(const QStringList& args);
int RunImport(const QStringList& args);
int RunDiff(const QStringList& args);
int RunShow(const QStringList& args);

// The texts of --help and --version, in Hungarian.
QString HelpText();
QString VersionText();
