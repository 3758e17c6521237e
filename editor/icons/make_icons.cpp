// make_icons ART-DIR OUT-DIR: renders the editor's artwork into PNG files and
// lists them in a resource file: the twelve 16 x 16 command icons and the
// program's icon at 16, 32, 48 and 256 pixels.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

#include "editor/icons/IconNames.h"

namespace {

// Paints the SVG, scaled to a size × size square, onto a transparent image with antialiasing and
// saves it as PNG. An unreadable SVG or an unwritable PNG stores a message naming that file and
// returns false.
bool Render(const QString& svg, int size, const QString& png, QString* error) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        *error = svg + ": not a picture";
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(png, "PNG")) {
        *error = png + ": cannot be written";
        return false;
    }
    return true;
}

bool Generate(const QString& art, const QString& out, QString* error) {
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/editor/icons\">\n");
    // A resource entry is added only after its PNG has been written, so the .qrc never lists a
    // picture that failed.
    auto add = [&](const QString& svg, int size, const QString& name) {
        if (!Render(art + '/' + svg, size, out + '/' + name, error)) return false;
        qrc += QStringLiteral("    <file>%1</file>\n").arg(name);
        return true;
    };
    // The first failure stops generation at once, and no .qrc file is written.
    for (const char* key : icons::Keys)
        if (!add(QString::fromLatin1(key) + ".svg", 16, QString::fromLatin1(key) + ".png"))
            return false;
    for (int size : icons::ProgramIconSizes) {
        // The 16-pixel program icon has its own drawing; the 32, 48 and 256-pixel icons all scale
        // the same larger one.
        const QString svg = size <= 16 ? "quizwright-16.svg" : "quizwright.svg";
        if (!add(svg, size, icons::ProgramIconFile(size))) return false;
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    QSaveFile file(out + "/editor_icons.qrc");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier .qrc as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) < 0 || !file.commit()) {
        *error = file.fileName() + ": " + file.errorString();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 a failed generation and 0 success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons ART-DIR OUT-DIR\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QString error;
    if (!Generate(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "make_icons: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
