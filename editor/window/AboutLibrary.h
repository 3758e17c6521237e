#pragma once
// The About library's class myAbout, created through the component runtime.
#include <QString>
#include <memory>

#include "editor/platform/AboutComponent.h"

// A new myAbout; the library beside the program is tried when the class is not
// registered. Null with a Hungarian reason in `error` when it cannot be created.
std::unique_ptr<AboutComponent> CreateAboutComponent(const QString& programFolder, QString* error);
