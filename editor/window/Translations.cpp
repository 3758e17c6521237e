/*
 * Sets Hungarian as the default locale and installs Qt's Hungarian catalogue from Qt's
 * translations folder.
 */
#include "editor/window/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadHungarianTranslations(QCoreApplication& app, QTranslator& translator) {
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    // This is set before the load, so the default locale is Hungarian even when the catalogue is
    // missing.
    QLocale::setDefault(hungarian);
    if (!translator.load(hungarian, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(&translator);
}
