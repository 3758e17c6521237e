#pragma once
// The differences between two banks as people and scripts read them.
#include <QByteArray>
#include <QString>

#include "bank/diff/BankDiff.h"

// One change a line: "FILE:LINE: változás: üzenet", the file being the old one for
// what is no more and the new one for the rest.
QString DiffLines(const BankDiff& diff, const QString& oldName, const QString& newName);

// The differences as one JSON document: status, equal, old, new, and changes[] with
// kind, file, line, oldLevel, newLevel, question, field, old, new, message.
QByteArray DiffJson(const BankDiff& diff, const QString& oldName, const QString& newName,
                    int status);
