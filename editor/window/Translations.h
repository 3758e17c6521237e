#pragma once
// Qt's own texts (the file dialog's buttons and labels) in Hungarian.
class QCoreApplication;
class QTranslator;

// Loads Qt's Hungarian catalogue into `translator` and installs it; false when the
// catalogue is not installed (Qt's texts then stay in English).
bool LoadHungarianTranslations(QCoreApplication& app, QTranslator& translator);
