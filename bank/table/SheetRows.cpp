#include "bank/table/SheetRows.h"

void SheetRows::Cell(qint64 column, QString text) {
    if (column < 0 || column >= kSheetColumns || text.isEmpty()) return;
    if (size_t(column) >= cells_.size()) cells_.resize(size_t(column) + 1);
    cells_[size_t(column)] = std::move(text);
}

bool SheetRows::EndRow(qint64 line, qint64 times) {
    bool blank = true;
    for (const QString& cell : cells_) blank = blank && cell.trimmed().isEmpty();
    if (blank || times < 1 || importer_.Stopped()) {
        cells_.clear();
        return !importer_.Stopped();
    }
    if (line < 1 || line > kSheetRows || times > kSheetRows - line + 1) {
        importer_.Refuse(int(std::clamp<qint64>(line, 0, kSheetRows)),
                         QStringLiteral("A munkalap sorai túlnyúlnak a táblázatkezelők "
                                        "%1 során: a fájl nem olvasható.")
                             .arg(kSheetRows));
        cells_.clear();
        return false;
    }
    views_.assign(cells_.begin(), cells_.end());
    if (views_.size() < width_) views_.resize(width_);
    for (qint64 k = 0; k < times && !importer_.Stopped(); ++k) {
        if (header_) {
            header_ = false;
            width_ = views_.size();
            importer_.Header(views_.data(), views_.size());
        } else {
            importer_.Row(views_.data(), views_.size(), int(line + k));
        }
    }
    cells_.clear();
    return !importer_.Stopped();
}

void SheetRows::Finish() {
    if (header_) importer_.Refuse(1, QStringLiteral("A munkalap üres: nincs benne fejléc."));
    importer_.Finish();
}
