/*
 * Gathers a sheet one row at a time. Each cell's text is appended to a reused buffer and recorded
 * as a span of column, offset and length. EndRow turns the spans into a column-indexed array of
 * views for the importer. Callers add a row's cells, call EndRow, and call Finish after the last
 * row; the views point at text the next row overwrites.
 */
#include "bank/table/SheetRows.h"

#include <algorithm>

#include "bank/table/SheetXml.h"

// A repeated cell stores its text once and gets one span per column; columns past the last are
// dropped, so column 16383 with times 3 yields one span.
void SheetRows::Place(qint64 column, qsizetype begin, qint64 times) {
    const qsizetype size = used_ - begin;
    if (size == 0) return;
    for (qint64 k = 0; k < times && column + k < kSheetColumns; ++k)
        spans_.push_back({column + k, begin, size});
}

void SheetRows::Cell(qint64 column, QStringView text, qint64 times) {
    if (column < 0 || column >= kSheetColumns || text.isEmpty()) return;
    // Spans hold offsets, not pointers, so growing the buffer leaves earlier cells intact.
    if (text_.size() < used_ + text.size())
        text_.resize(std::max(2 * text_.size(), used_ + text.size()));
    std::copy(text.begin(), text.end(), text_.data() + used_);
    const qsizetype begin = used_;
    used_ += text.size();
    Place(column, begin, times);
}

void SheetRows::EscapedCell(qint64 column, QByteArrayView utf8, qint64 times) {
    if (column < 0 || column >= kSheetColumns || utf8.isEmpty()) return;
    // UTF-8 makes at most one UTF-16 unit of a byte.
    if (text_.size() < used_ + utf8.size())
        text_.resize(std::max(2 * text_.size(), used_ + utf8.size()));
    QChar* const begin = text_.data() + used_;
    QChar* const end = utf8_.appendToBuffer(begin, utf8);
    const qsizetype begun = used_;
    // Unescaping only shortens the decoded text, so the end advances by its new length.
    used_ += UnescapeSheetText(begin, end - begin);
    Place(column, begun, times);
}

bool SheetRows::EndRow(qint64 line, qint64 times) {
    // Every exit resets the row; the result is whether the import is still running.
    const auto done = [this] {
        spans_.clear();
        used_ = 0;
        return !importer_.Stopped();
    };
    bool blank = true;
    for (const Span& s : spans_)
        blank = blank && QStringView(text_).sliced(s.begin, s.size).trimmed().isEmpty();
    // A row with no cells or only whitespace is dropped and never becomes the header.
    if (blank || times < 1 || importer_.Stopped()) return done();
    if (line < 1 || line > kSheetRows || times > kSheetRows - line + 1) {
        importer_.Refuse(int(std::clamp<qint64>(line, 0, kSheetRows)),
                         QStringLiteral("A munkalap sorai túlnyúlnak a táblázatkezelők "
                                        "%1 során: a fájl nem olvasható.")
                             .arg(kSheetRows));
        done();
        return false;
    }
    // Rows are at least as wide as the header, so a short row's missing trailing cells arrive as
    // empty views.
    size_t width = width_;
    for (const Span& s : spans_) width = std::max(width, size_t(s.column) + 1);
    views_.assign(width, QStringView());
    for (const Span& s : spans_)
        views_[size_t(s.column)] = QStringView(text_).sliced(s.begin, s.size);
    for (qint64 k = 0; k < times && !importer_.Stopped(); ++k) {
        // The first kept row becomes the header even when repeated; its later repeats go to Row as
        // lines line+1 onward.
        if (header_) {
            header_ = false;
            width_ = views_.size();
            importer_.Header(views_.data(), views_.size());
        } else {
            importer_.Row(views_.data(), views_.size(), int(line + k));
        }
    }
    return done();
}

void SheetRows::Finish() {
    if (header_) importer_.Refuse(1, QStringLiteral("A munkalap üres: nincs benne fejléc."));
    importer_.Finish();
}
