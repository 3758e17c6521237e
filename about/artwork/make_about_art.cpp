// make_about_art: draws the About library's pictures at build time, into the folder
// given on its command line, with the resource list that compiles them into the library:
// the two banners, the built-in 32 x 32 logo and the 32 x 32 pointing-hand cursor.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>
#include <cstdio>

#include "about/artwork/Artwork.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_about_art OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) return 1;
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {{"band_free.png", artwork::Band(artwork::BandKind::Free)},
                    {"band_full.png", artwork::Band(artwork::BandKind::Full)},
                    {"logo.png", artwork::Logo()},
                    {"hand.png", artwork::HandShape()},
                    {"hand_mask.png", artwork::HandMask()}};
    QFile qrc(out.filePath(QStringLiteral("about_art.qrc")));
    if (!qrc.open(QIODevice::WriteOnly)) return 1;
    QTextStream list(&qrc);
    list << "<RCC>\n  <qresource prefix=\"/about\">\n";
    for (const auto& picture : pictures) {
        if (!picture.image.save(out.filePath(QString::fromLatin1(picture.name)))) return 1;
        list << "    <file>" << picture.name << "</file>\n";
    }
    list << "  </qresource>\n</RCC>\n";
    return 0;
}
