// Length-prefixed UTF-16 strings: [uint32 byte length][characters][uint16 zero].
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/component/runtime/RuntimeInternal.h"

namespace {

// The prefix holds the byte length, not the character count.
constexpr uint32_t kPrefixBytes = sizeof(uint32_t);
// The byte length must fit the 32-bit prefix, with room for the prefix and terminator.
constexpr uint32_t kMaxLength =
    (std::numeric_limits<uint32_t>::max() - kPrefixBytes - sizeof(ComChar)) / sizeof(ComChar);

// Handed-out pointers point just past the prefix, so this steps back four bytes to the start of
// the malloc'd block.
unsigned char* BlockOf(ComString text) {
    return reinterpret_cast<unsigned char*>(text) - kPrefixBytes;
}

}  // namespace

extern "C" {

ComString ComStringAlloc(const ComChar* text, uint32_t length) {
    // kMaxLength is (4294967295 - 4 - 2) / 2 = 2147483644 characters, whose 4294967288 bytes plus
    // prefix and terminator still fit in 32 bits.
    if (length > kMaxLength) return nullptr;
    const uint32_t bytes = length * sizeof(ComChar);
    // Prefix, characters and a 2-byte terminator: 3 characters take 4 + 6 + 2 = 12 bytes.
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefixBytes + bytes + sizeof(ComChar)));
    if (!block) return nullptr;
    std::memcpy(block, &bytes, kPrefixBytes);
    auto* chars = reinterpret_cast<ComChar*>(block + kPrefixBytes);
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    // The terminator is written separately because `bytes` covers only the characters.
    chars[length] = 0;
    return chars;
}

ComString ComStringFromUtf8(const char* text) {
    if (!text) return nullptr;
    const QString converted = QString::fromUtf8(text);
    return ComStringAlloc(reinterpret_cast<const ComChar*>(converted.utf16()),
                          static_cast<uint32_t>(converted.size()));
}

void ComStringFree(ComString text) {
    // Only pointers made by ComStringAlloc may come here, since the block really starts four bytes
    // earlier.
    if (text) std::free(BlockOf(text));
}

uint32_t ComStringLength(ComString text) {
    if (!text) return 0;
    uint32_t bytes = 0;
    std::memcpy(&bytes, BlockOf(text), kPrefixBytes);
    // Halves the byte length: a prefix of 6 gives 3 characters.
    return bytes / sizeof(ComChar);
}

}  // extern "C"

namespace comrt {

ComString NewString(const QString& text) {
    if (text.isEmpty()) return nullptr;
    return ComStringAlloc(reinterpret_cast<const ComChar*>(text.utf16()),
                          static_cast<uint32_t>(text.size()));
}

QString ToQString(ComString text) {
    return QString(reinterpret_cast<const QChar*>(text),
                   static_cast<qsizetype>(ComStringLength(text)));
}

}  // namespace comrt
