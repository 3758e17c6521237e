#pragma once
// One field of a CSV row as the CSV library writes it (csv_write2 with '"'): the
// field between quotes, a quote inside doubled. The library goes byte by byte; a
// field without a quote comes out of it as it went in, so such a field is only
// given its quotes, and a field holding a quote is handed to the library.
#include <QByteArrayView>
#include <QStringView>
#include <cstddef>

// The field's `size` bytes stand at `at + 1`; writes the field, quoted, from `at`
// (room for 2 * size + 2 bytes) and returns the end of what was written.
// `holdsQuote` says whether the bytes hold a '"' (the caller knows it from the text
// they were made of: no UTF-8 sequence of another character holds that byte).
char* QuoteCsvField(char* at, size_t size, bool holdsQuote);

// Whether a text holds a '"'.
bool HoldsQuote(QStringView text);

// The UTF-8 bytes of a text at `at` (room for 3 bytes a character, and one more),
// returning the end; null when the text holds a surrogate, which is left to Qt's
// encoder. `*holdsQuote` tells whether the text holds a '"', seen on the way.
char* Utf8Into(QStringView text, char* at, bool* holdsQuote);
// The same, one character at a time, whatever the processor; Utf8Into takes 32 at a
// time where the processor can (HasWideUtf8). Both are kept callable for the tests.
char* Utf8IntoOneByOne(QStringView text, char* at, bool* holdsQuote);
bool HasWideUtf8();

// The characters of UTF-8 bytes at `out` (room for bytes.size() of them), as
// QString::fromUtf8 gives them, returning the end; null when the bytes hold
// anything but well-formed characters of the Basic Multilingual Plane (a character
// beyond it, a broken sequence), which are left to Qt's decoder.
char16_t* DecodeUtf8(QByteArrayView bytes, char16_t* out);
// The same a byte at a time whatever the processor; DecodeUtf8 takes 32 at a time
// where it can (HasWideUtf8), as the tests check.
char16_t* DecodeUtf8OneByOne(QByteArrayView bytes, char16_t* out);
