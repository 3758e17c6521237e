#pragma once
// Decoding a large file's text on both cores: while the reader finds the questions
// in the file's bytes, a helper thread decodes them into the text the rows will
// share, and once the reader is done its own thread takes the rest. The text is
// cut into chunks that each thread takes in turn, so neither waits for the other.
#include <QByteArrayView>
#include <atomic>
#include <optional>

#include "HelperThread.h"

class SharedDecoding {
  public:
    // Files smaller than this are decoded by the reader's thread alone: a helper
    // would cost more to start than it saves.
    static constexpr qsizetype kHelperFrom = qsizetype(1) << 20;

    // Starts decoding `bytes` into `chars` (as many characters as there are bytes),
    // which nobody may read before Finish.
    SharedDecoding(QByteArrayView bytes, char16_t* chars);
    ~SharedDecoding() { Finish(); }
    SharedDecoding(const SharedDecoding&) = delete;
    SharedDecoding& operator=(const SharedDecoding&) = delete;

    // Decodes what is left and waits for the helper: the text is whole afterwards.
    void Finish();

  private:
    void DecodeChunks() noexcept;

    static constexpr qsizetype kChunk = qsizetype(64) << 10;

    QByteArrayView bytes_;
    char16_t* chars_;
    qsizetype chunks_;
    std::atomic<qsizetype> next_{0};
    std::optional<HelperThread> helper_;
};
