#pragma once
// Checks a question file as the game and the editor will read it: the file's
// bytes go through the game's own reader and the editor's own reader, and what
// they keep is checked for what an author would want to know before a game night.
//
// Severity: an error is something the game or the editor will lose, refuse or be
// unable to play; a warning is something an author would want to know; a note
// tells and changes nothing. A file is clean when it has no error and no warning.
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

struct Finding {
    enum Severity { Error, Warning, Info };

    QString file;  // the name given to CheckBank
    // 1-based line of the file the finding is about; 0 for the file as a whole.
    int line = 0;
    Severity severity = Warning;
    // A short fixed name of the kind of finding, for scripts ("duplicate", "too-wide", ...).
    QString code;
    // What is wrong and what follows from it, in Hungarian.
    QString message;
    // For a finding about one question: the line of the question's first line in
    // the file (the line with its correct answer's number; for an ordering question,
    // its text). The editor finds the question it means by it: in the bytes
    // WriteQuestionFile gives for its list, the n-th question line after the
    // ordering questions is the n-th row in level order. 0 when the finding is about
    // no single question.
    int questionLine = 0;
};

// What the bank gives a game, as the game reads it.
struct BankSummary {
    int levelCount = 0;                       // the game's ladder (at most 15)
    std::array<int, 16> questionsPerLevel{};  // the game's tables; [0] the ordering questions
    int questions = 0;                        // on levels 1..levelCount
    int ordering = 0;                         // ordering questions
    // Games without a repeat in one run of the game: with every question from its
    // own level, and in all (the game serves an empty level from another one).
    int gamesAtOwnLevels = 0;
    int gamesInAll = 0;
    int editorQuestions = 0;  // questions the editor's list takes
};

struct CheckReport {
    QString file;
    std::vector<Finding> findings;  // by line; file-wide findings first
    BankSummary summary;

    int Count(Finding::Severity severity) const;
    // No error and no warning: nothing will go wrong in a game.
    bool Clean() const { return Count(Finding::Error) == 0 && Count(Finding::Warning) == 0; }
};

// Checks the bytes of one question file. `fileName` is only copied into the
// findings. Needs a QGuiApplication (the game's font measures the texts).
CheckReport CheckBank(const QByteArray& fileBytes, const QString& fileName);

// The Hungarian word of a severity as the findings' lines show it: "hiba",
// "figyelmeztetés", "megjegyzés".
QString SeverityWord(Finding::Severity severity);
// The English word JSON uses: "error", "warning", "info".
QString SeverityKey(Finding::Severity severity);
