#pragma once
// What changed between two versions of a bank, as the game sees it: questions added,
// removed, changed field by field or moved to another level, the ladder, the ordering
// questions. Where the game sees no difference there is none: the order of questions
// within a level, the order of the ordering questions, and where among its four
// answers the file keeps the correct one (the game shuffles them).
#include <QByteArrayView>
#include <QString>
#include <vector>

struct BankChange {
    enum class Kind {
        Added,
        Removed,
        Changed,
        Moved,
        LevelCount,
        Prize,
        OrderingAdded,
        OrderingRemoved
    };
    Kind kind = Kind::Changed;
    bool inOld = false;  // `line` is a line of the old file (else of the new one)
    int line = 0;        // 1-based; 0 for the file as a whole
    int oldLevel = 0;    // the question's level, or the prize's
    int newLevel = 0;
    QString question;  // the question's text (lines joined by " / "), to tell which
    QString field;     // for Changed: the field's name in the table's words
    QString oldText;   // Changed, LevelCount, Prize: before and after
    QString newText;
};

struct BankDiff {
    QString oldError;  // why the old file could not be read as a bank, or empty
    QString newError;
    std::vector<BankChange> changes;
    bool Equal() const { return changes.empty(); }
};

BankDiff DiffBanks(QByteArrayView oldFile, QByteArrayView newFile);

// The change in a line of Hungarian, without the file and line.
QString ChangeMessage(const BankChange& change);
// The kind in one Hungarian word or two ("hozzáadva", "törölve", ...) and in English
// for scripts ("added", "removed", ...).
QString ChangeWord(BankChange::Kind kind);
QString ChangeCode(BankChange::Kind kind);

// A bank as text, one field a line, for reading and for `git diff`. A line feed inside
// a text is shown as "\n" and a backslash as "\\", so that every field keeps its line.
QString BankListing(QByteArrayView file, QString* error);
