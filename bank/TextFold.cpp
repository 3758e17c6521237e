#include "bank/TextFold.h"

#include <array>
#include <memory>

namespace {

// One entry per UTF-16 unit, made once: searching a full list folds every text
// of it on each key typed.
const std::array<char16_t, 0x10000>& FoldTable() {
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (int u = 0; u < 0x10000; ++u) {
            QChar c{char16_t(u)};
            if (c.isSurrogate()) {
                (*t)[size_t(u)] = char16_t(u);
                continue;
            }
            // Canonical decompositions start with their base letter ("ű" is "u" and
            // a double acute); compatibility ones ("ﬁ") are other letters, left alone.
            if (c.decompositionTag() == QChar::Canonical) {
                const QString parts = c.decomposition();
                if (!parts.isEmpty() && !parts[0].isSurrogate()) c = parts[0];
                // A base that decomposes again ("ǖ" to "ü" to "u").
                while (c.decompositionTag() == QChar::Canonical) {
                    const QString more = c.decomposition();
                    if (more.isEmpty() || more[0].isSurrogate() || more[0] == c) break;
                    c = more[0];
                }
            }
            (*t)[size_t(u)] = c.toCaseFolded().unicode();
        }
        return t;
    }();
    return *table;
}

}  // namespace

QChar FoldChar(QChar c) {
    return QChar(FoldTable()[c.unicode()]);
}

void FoldInto(QStringView text, QString& out) {
    const auto& table = FoldTable();
    out.resize(text.size());
    QChar* to = out.data();
    const QChar* from = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) to[i] = QChar(table[from[i].unicode()]);
}

QString Folded(QStringView text) {
    QString out;
    FoldInto(text, out);
    return out;
}
