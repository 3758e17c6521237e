#pragma once
// What a question file holds, as the game reads it: for "qst stats".
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

struct BankStats {
    int levelCount = 0;
    std::array<int, 16> questionsPerLevel{};  // [0] the ordering questions
    int ordering = 0;
    int gamesInAll = 0;        // whole games without a repeat
    int gamesAtOwnLevels = 0;  // ... with every question from its own level
    // Correct answers per level (1..15) and stored position (1..4).
    std::array<std::array<int, 5>, 16> positions{};
    struct LongText {
        int line = 0;
        int length = 0;  // characters
        QString text;
    };
    std::vector<LongText> longestQuestions;  // the longest question lines, longest first
    std::vector<LongText> longestAnswers;
};

// The statistics of a file's bytes; `longest` texts of each kind are listed.
BankStats ComputeStats(const QByteArray& fileBytes, int longest = 5);

// The statistics as a Hungarian text for a terminal.
QString StatsText(const BankStats& stats, const QString& fileName);
