#pragma once
// The two ways of encoding behind cp1250::EncodeTo, each callable on its own so that
// the tests hold both to the same table whichever one this processor runs.
#include <QStringView>

#include "Cp1250.h"

namespace cp1250::detail {

// Whether the processor runs the wide encoder (which EncodeTo then uses).
bool HasWideEncoder();

// With `missing` given, a character outside the code page becomes '?' and sets it;
// without, it becomes a 0 byte. Both write text.size() bytes and return their end.
char* EncodeNarrow(QStringView text, char* out, bool* missing);
// Falls back to EncodeNarrow where the processor lacks the instructions.
char* EncodeWide(QStringView text, char* out, bool* missing);

// EncodeOrZeroTo's counting form, the one way and the other.
char* EncodeNarrowCounting(QStringView text, char* out, CountedBytes counted, qsizetype& count);
char* EncodeWideCounting(QStringView text, char* out, CountedBytes counted, qsizetype& count);

}  // namespace cp1250::detail
