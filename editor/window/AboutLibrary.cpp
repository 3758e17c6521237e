#include "AboutLibrary.h"

std::unique_ptr<AboutComponent> CreateAboutComponent(const QString&, QString* error) {
    if (error)
        *error = QStringLiteral("A komponensek futtatókörnyezete nem része ennek a változatnak.");
    return nullptr;
}
