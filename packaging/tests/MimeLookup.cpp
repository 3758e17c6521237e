// mime_lookup FILE: prints the MIME type the desktop's database gives FILE by its name,
// and its comment in Hungarian and in English, one per line. Run with XDG_DATA_DIRS
// pointing at an installed share folder to see what a desktop would see.
#include <QCoreApplication>
#include <QLocale>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    QTextStream out(stdout);
    QLocale::setDefault(QLocale(QLocale::Hungarian));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(argv[1]),
                                                           QMimeDatabase::MatchExtension);
    out << type.name() << '\n' << type.comment() << '\n';
    QLocale::setDefault(QLocale(QLocale::English));
    out << type.comment() << '\n';
    return 0;
}
