// Converts the question file's UTF-8 source into the game's format: Windows-1250
// bytes with CR LF line ends. Refuses characters the code page cannot hold.
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

#include "platform/Cp1250.h"

// Exits with status 2 for wrong usage and 1 for any read, encoding or write failure, printing one
// line to stderr each time.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_qst SOURCE.txt TARGET.qst\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_qst: cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(source.readAll());
    // Every CR is removed first so CR LF and LF sources split the same way, and one final newline
    // is chopped so "a\nb\n" gives two lines, not a third empty one.
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));

    QByteArray out;
    int lineNumber = 0;
    for (const QString& line : lines) {
        ++lineNumber;
        bool lossless = true;
        out += cp1250::Encode(line, &lossless);
        // The first line holding a character outside the code page stops the run with its 1-based
        // line number, before anything is written.
        if (!lossless) {
            std::fprintf(stderr, "%s:%d: a character is not in Windows-1250\n", argv[1],
                         lineNumber);
            return 1;
        }
        out += "\r\n";
    }
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    // The target is replaced only when every byte was written and commit succeeds.
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size() || !target.commit()) {
        std::fprintf(stderr, "make_qst: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
