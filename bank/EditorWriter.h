#pragma once
// The question file as the editor writes it from the rows of its list, and saving
// bytes so that a file is never left half-written.
#include <QByteArray>
#include <QString>
#include <vector>

#include "bank/EditorReader.h"
#include "bank/FileRules.h"
#include "bank/QuestionRow.h"

struct QuestionFileBytes {
    QByteArray bytes;  // the whole file; empty when refused
    // Non-empty when the file cannot be written: a Hungarian message naming the
    // first text that the code page cannot hold or that breaks the file's lines.
    QString error;

    bool Refused() const { return !error.isEmpty(); }
};

// The file's bytes for the ladder `levels` and the list's rows: the prize part, the
// ordering questions, then the rows in level order (list order within a level), one
// section per level from 1 to the highest level used (a level without questions gets its header and
// 0). The ordering questions are `ordering` as read from a file; without any, the file gets the one
// fixed ordering question, so that the game's practice round has one.
QuestionFileBytes WriteQuestionFile(const LadderTexts& levels, const std::vector<QuestionRow>& rows,
                                    const std::vector<OrderingQuestion>& ordering = {});

// Writes `bytes` to `path` through a new file that replaces the old one only when
// whole. Returns empty on success, otherwise a Hungarian message naming the file and
// the reason, which starts with `subject` ("A kérdésfájl nem menthető: ...").
QString SaveBytes(const QString& path, const QByteArray& bytes,
                  const QString& subject = QStringLiteral("A kérdésfájl"));

// WriteQuestionFile's bytes saved as SaveBytes saves them. Returns empty on success,
// otherwise WriteQuestionFile's refusal or SaveBytes's message; the old file stays as
// it was.
QString SaveQuestionFile(const QString& path, const LadderTexts& levels,
                         const std::vector<QuestionRow>& rows,
                         const std::vector<OrderingQuestion>& ordering = {});
