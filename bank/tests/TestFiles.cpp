/*
 * Builds test inputs in code: Windows-1250 bytes from UTF-8 text, a ladder's prize part and the
 * sections of a small clean bank, and the bundled file read from the build's path. It also turns Q
 * values into the fields and rows the list holds, compares and prints fields for gtest, and reads
 * bytes as the game would.
 */
#include "bank/tests/TestFiles.h"

#include <QFile>
#include <ostream>

#include "platform/Cp1250.h"

const QString kOrderingSection =
    QStringLiteral("[0]\r\n1\r\nRendezd sorba!;;\r\negy;kettő;három;négy;\r\n");
const QString kLevelOne = QStringLiteral(
    "[1]\r\n2\r\n1;Első kérdés?;;\r\nalma;körte;szilva;barack;\r\n"
    "2;Második kérdés?;alsó sor;\r\nkék;zöld;piros;sárga;\r\n");
const QString kLevelTwo = QStringLiteral(
    "[2]\r\n2\r\n3;Harmadik kérdés?;;\r\nAlfa;Béta;Gamma;Delta;\r\n"
    "4;Negyedik kérdés?;;\r\nEgy;Kettő;Három;Négy;\r\n");

QByteArray Win(const QString& text) {
    return cp1250::Encode(text);
}

QString PrizePart(int levels) {
    // PrizePart(2) gives "2\r\n[Nyeremenyek]\r\n0 Ft\r\n1 000 Ft\r\n2 000 Ft\r\n": the level
    // count, then one prize more than there are levels, starting at 0 Ft.
    QString s = QStringLiteral("%1\r\n[Nyeremenyek]\r\n0 Ft\r\n").arg(levels);
    for (int k = 1; k <= levels; ++k) s += QStringLiteral("%1 000 Ft\r\n").arg(k);
    return s;
}

QString CleanBank() {
    return PrizePart(2) + kOrderingSection + kLevelOne + kLevelTwo;
}

QByteArray BundledQuestionFile() {
    QFile file(QStringLiteral(BUNDLED_QUESTION_FILE));
    // An unreadable file gives an empty array here, not a test failure.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QuestionFields ToFields(const Q& q) {
    QuestionFields f;
    f.level = q.level;
    f.question = q.question;
    // Field 0 holds the correct answer's position as text, and fields 1 to 4 hold the answers in
    // display order.
    f.answers[0] = QString::number(q.position);
    for (size_t i = 0; i < 4; ++i) f.answers[i + 1] = q.answers[i];
    return f;
}

void Fill(std::vector<QuestionRow>& rows, const std::vector<Q>& questions) {
    for (const Q& q : questions) rows.push_back(QuestionRow::FromFields(ToFields(q)));
}

std::vector<QuestionFields> FieldsOf(const std::vector<QuestionRow>& rows) {
    std::vector<QuestionFields> fields;
    for (const QuestionRow& row : rows) fields.push_back(row.Fields());
    return fields;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so a comparison with the expected bytes
    // fails visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool operator==(const QuestionFields& a, const QuestionFields& b) {
    return a.level == b.level && a.question == b.question && a.answers == b.answers;
}

void PrintTo(const QuestionFields& f, std::ostream* os) {
    *os << "{level " << f.level << ", " << f.question.toStdString() << ", [";
    for (const QString& a : f.answers) *os << a.toStdString() << "|";
    *os << "]}";
}

GameRead ReadAsTheGame(QByteArrayView bytes) {
    GameRead read;
    // The level count is set to MaxLevel before the game's reader fills the tables.
    read.tables.levelCount = MaxLevel;
    read.messages = ReadGameFile(bytes, read.tables);
    return read;
}
