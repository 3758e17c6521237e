#pragma once
// Helpers shared by the runtime's own sources; not part of its binary surface.
#include <QString>

#include "Component.h"

namespace comrt {

// A new ComString holding `text`; null for an empty text or when out of memory.
ComString NewString(const QString& text);
QString ToQString(ComString text);

// Replaces this thread's error record.
void SetError(const QString& source, const QString& description);

// The source named in the records the runtime itself sets.
inline QString RuntimeSource() {
    return QStringLiteral("comrt");
}

}  // namespace comrt
