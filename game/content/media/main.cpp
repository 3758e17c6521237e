// make_media OUTPUT-DIR: writes the game's pictures and sounds into OUTPUT-DIR.
#include <QGuiApplication>
#include <cstdio>

#include "MediaGen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_media OUTPUT-DIR\n");
        return 2;
    }
    // The logo and the lifeline labels are drawn with fonts, which need the GUI application.
    QGuiApplication app(argc, argv);
    QString error;
    if (!media::GenerateAll(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "make_media: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
