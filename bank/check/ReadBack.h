#pragma once
// What an import wrote, read back by both programs: the editor must read the
// same questions, ladder and ordering questions the import made, and the game the
// same questions as the editor on every level of its ladder (questions above the
// ladder the game never reads; the check reports them).
#include <QByteArray>
#include <QString>

#include "bank/table/BankTable.h"

struct ReadBackResult {
    int editorQuestions = 0;
    int gameQuestions = 0;  // on levels 1..the ladder's count
    QString difference;     // the first difference found, empty when none
};

ReadBackResult ReadBack(const TableImport& import, const QByteArray& file);
