// make_media OUTPUT-DIR: writes the game's pictures and sounds into OUTPUT-DIR.
// make_media --icons OUTPUT-DIR: writes the game's desktop icon in its sizes
// (vagyonka-16.png .. vagyonka-256.png) into OUTPUT-DIR.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "game/content/media/MediaGen.h"

int main(int argc, char** argv) {
    const bool icons = argc == 3 && QByteArray(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: make_media [--icons] OUTPUT-DIR\n");
        return 2;
    }
    // The logo and the lifeline labels are drawn with fonts, which need the GUI application.
    QGuiApplication app(argc, argv);
    if (icons) {
        const QString dir = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(dir);
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString path = QDir(dir).filePath(QStringLiteral("vagyonka-%1.png").arg(size));
            if (!media::MakeGameIcon(size).save(path, "PNG")) {
                std::fprintf(stderr, "make_media: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        return 0;
    }
    QString error;
    if (!media::GenerateAll(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "make_media: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
