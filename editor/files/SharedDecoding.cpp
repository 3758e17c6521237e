#include "SharedDecoding.h"

#include <algorithm>
#include <system_error>

#include "Cp1250.h"

SharedDecoding::SharedDecoding(QByteArrayView bytes, char16_t* chars)
    : bytes_(bytes), chars_(chars), chunks_((bytes.size() + kChunk - 1) / kChunk) {
    if (bytes.size() < kHelperFrom) return;
    try {
        helper_ = std::thread([this] { DecodeChunks(); });
    } catch (const std::system_error&) {
        // No thread to be had: Finish decodes it all.
    }
}

void SharedDecoding::DecodeChunks() {
    for (qsizetype k; (k = next_.fetch_add(1, std::memory_order_relaxed)) < chunks_;) {
        const qsizetype from = k * kChunk;
        cp1250::DecodeTo(bytes_.sliced(from, std::min(kChunk, bytes_.size() - from)),
                         chars_ + from);
    }
}

void SharedDecoding::Finish() {
    DecodeChunks();
    // Joining makes the helper's characters visible to this thread.
    if (helper_.joinable()) helper_.join();
}
