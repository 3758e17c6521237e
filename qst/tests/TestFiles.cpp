/*
 * Assembles the small clean bank from a prize ladder and fixed level sections as UTF-8 text, which
 * Win turns into Windows-1250 bytes for the tests.
 */
#include "TestFiles.h"

#include <QFile>

#include "Cp1250.h"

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
    QString s = QStringLiteral("%1\r\n[Nyeremenyek]\r\n0 Ft\r\n").arg(levels);
    // For levels 2 this adds "1 000 Ft" and "2 000 Ft" after "0 Ft", so levels + 1 prizes in all.
    for (int k = 1; k <= levels; ++k) s += QStringLiteral("%1 000 Ft\r\n").arg(k);
    return s;
}

QString CleanBank() {
    // The tests' line numbers, such as 12 and 18, hold only in this order of sections.
    return PrizePart(2) + kOrderingSection + kLevelOne + kLevelTwo;
}

QByteArray BundledQuestionFile() {
    QFile file(QStringLiteral(BUNDLED_QUESTION_FILE));
    // An unopenable file gives an empty array.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}
