/*
 * Builds benchmark question files from a fixed-seed generator, so one count always yields the same
 * bytes. GenerateQuestionFile writes the header, a sixteen-line prize ladder and sections [0] to
 * [15], fills each section with AppendQuestion, and then encodes the text to Windows-1250.
 * GeneratedQuestionFilePath writes each count's file once and caches it in a temporary folder.
 */
#include "bank/tests/QuestionGen.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <random>

#include "platform/Cp1250.h"

namespace {

const QStringList kWords = {
    "Melyik",    "város",      "híres",      "folyó",      "magyar",  "költő",   "évben",
    "született", "ország",     "legnagyobb", "tó",         "hegység", "király",  "győzelem",
    "nyelv",     "szó",        "jelentése",  "állat",      "növény",  "tudós",   "fővárosa",
    "Európa",    "zeneszerző", "műve",       "festő",      "írta",    "könyv",   "híd",
    "Duna",      "Tisza",      "Balaton",    "Petőfi",     "Bartók",  "Kölcsey", "Mátyás",
    "vármegye",  "kőszén",     "gyümölcs",   "sütemény",   "ünnep",   "törvény", "dűne",
    "öböl",      "szőlő",      "tükör",      "csillagász", "űrhajós", "kémiai",  "elem",
    "régi",      "neve",       "a",          "az",         "és",      "melyik",  "első"};

// Draws a target length and adds words until it is reached, but stops when the next word would
// pass maxLength, so a phrase can end below minLength. For example, at 56 characters a 5-letter
// word would make 62, which is more than 59, so the phrase ends at 56.
QString Phrase(std::mt19937& random, int minLength, int maxLength) {
    std::uniform_int_distribution<int> pick(0, int(kWords.size()) - 1);
    const int target = std::uniform_int_distribution<int>(minLength, maxLength)(random);
    QString text = kWords[pick(random)];
    while (text.size() < target) {
        const QString& word = kWords[pick(random)];
        if (text.size() + 1 + word.size() > maxLength) break;
        text += QLatin1Char(' ') + word;
    }
    return text;
}

// One entry as the file holds it: for ordering questions (level 0) no answer number.
void AppendQuestion(QString& text, std::mt19937& random, int level) {
    if (level > 0) text += QString::number(std::uniform_int_distribution<int>(1, 4)(random)) + u';';
    text += Phrase(random, 40, 59) + (level == 0 ? u'!' : u'?') + u';';
    // About one question in three gets a second line. The others leave it empty between two ';'.
    if (random() % 3 == 0) text += Phrase(random, 15, 30);
    text += u";\r\n";
    for (int k = 0; k < 4; ++k) text += Phrase(random, 10, 20) + u';';
    text += u"\r\n";
}

}  // namespace

QByteArray GenerateQuestionFile(int count) {
    std::mt19937 random(20260);
    // There is one ordering question per hundred, with at least one unless count is 0: 1000 gives
    // 10, and 50 gives 1.
    const int ordering = std::min(count, std::max(1, count / 100));
    const int rest = count - ordering;
    QString text = QStringLiteral("15\r\n[Nyeremenyek]\r\n");
    text += QStringLiteral(
        "0 Ft\r\n5 000 Ft\r\n10 000 Ft\r\n20 000 Ft\r\n50 000 Ft\r\n100 000 Ft\r\n"
        "200 000 Ft\r\n300 000 Ft\r\n500 000 Ft\r\n800 000 Ft\r\n1 500 000 Ft\r\n"
        "3 000 000 Ft\r\n5 000 000 Ft\r\n10 000 000 Ft\r\n20 000 000 Ft\r\n"
        "40 000 000 Ft\r\n");
    for (int level = 0; level <= 15; ++level) {
        // Levels 1 to 15 share the rest evenly, and the first rest % 15 levels take one extra. For
        // example, count 100 leaves 99, so levels 1–9 get 7 and levels 10–15 get 6.
        const int n = level == 0 ? ordering : rest / 15 + (level <= rest % 15 ? 1 : 0);
        text += QStringLiteral("[%1]\r\n%2\r\n").arg(level).arg(n);
        for (int i = 0; i < n; ++i) AppendQuestion(text, random, level);
    }
    return cp1250::Encode(text);
}

QString GeneratedQuestionFilePath(int count) {
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    // operator[] inserts an empty path for a new count, and that empty path marks a file not yet
    // written.
    QString& path = files[count];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("q%1.qst").arg(count));
        QFile file(path);
        const QByteArray bytes = GenerateQuestionFile(count);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}
