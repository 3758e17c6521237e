// The per-thread error record: the description a failed call leaves for its caller.
#include <optional>

#include "platform/component/runtime/RuntimeInternal.h"

namespace {

struct ErrorRecord {
    QString source;
    QString description;
};

// Plain storage per thread; an empty optional means "no record".
thread_local std::optional<ErrorRecord> tlsRecord;

QString FromUtf16(const ComChar* text, uint32_t length) {
    if (!text) return {};
    return QString(reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(length));
}

}  // namespace

extern "C" {

void ComSetErrorInfo(const ComChar* source, uint32_t sourceLength, const ComChar* description,
                     uint32_t descriptionLength) {
    tlsRecord =
        ErrorRecord{FromUtf16(source, sourceLength), FromUtf16(description, descriptionLength)};
}

ComStatus ComGetErrorInfo(ComString* source, ComString* description) {
    if (source) *source = nullptr;
    if (description) *description = nullptr;
    if (!tlsRecord) return COM_S_FALSE;
    if (source) *source = comrt::NewString(tlsRecord->source);
    if (description) *description = comrt::NewString(tlsRecord->description);
    tlsRecord.reset();
    return COM_S_OK;
}

void ComClearErrorInfo(void) {
    tlsRecord.reset();
}

}  // extern "C"

namespace comrt {

void SetError(const QString& source, const QString& description) {
    tlsRecord = ErrorRecord{source, description};
}

}  // namespace comrt
