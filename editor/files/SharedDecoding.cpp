/*
 * Splits the bytes into chunks that the helper thread and the caller claim through one shared
 * counter.
 */
#include "SharedDecoding.h"

#include <algorithm>

#include "Cp1250.h"

SharedDecoding::SharedDecoding(QByteArrayView bytes, char16_t* chars)
    : bytes_(bytes), chars_(chars), chunks_((bytes.size() + kChunk - 1) / kChunk) {
    if (bytes.size() >= kHelperFrom) helper_.emplace([this] { DecodeChunks(); });
}

void SharedDecoding::DecodeChunks() noexcept {
    for (qsizetype k; (k = next_.fetch_add(1, std::memory_order_relaxed)) < chunks_;) {
        const qsizetype from = k * kChunk;
        // The last chunk may be short: 65,537 bytes make two chunks, and the second holds one byte
        // at offset 65,536.
        cp1250::DecodeTo(bytes_.sliced(from, std::min(kChunk, bytes_.size() - from)),
                         chars_ + from);
    }
}

void SharedDecoding::Finish() {
    DecodeChunks();
    if (helper_) helper_->Wait();
}
