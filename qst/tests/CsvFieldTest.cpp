// The export's field writer against the CSV library and Qt's UTF-8: the fields it
// quotes without the library must come out byte for byte as the library writes them.
#include <csv.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <string>

#include "CsvField.h"

namespace {

struct FieldCase {
    const char* name;
    QString text;
};

class CsvFieldTest : public testing::TestWithParam<FieldCase> {};

// What the library writes for the text's UTF-8 bytes.
QByteArray LibraryField(const QByteArray& utf8) {
    QByteArray out(2 * utf8.size() + 2, '\0');
    out.resize(qsizetype(
        csv_write2(out.data(), size_t(out.size()), utf8.constData(), size_t(utf8.size()), '"')));
    return out;
}

// Written as the export writes a field: encoded after a first byte left for the
// quote, quoted in place. The room past the end is checked untouched.
QByteArray OurField(const QString& text, bool* encoded) {
    const qsizetype room = 2 * (3 * text.size() + 1) + 2;
    QByteArray out(room + 8, '#');
    bool holdsQuote = false;
    const char* end = Utf8Into(text, out.data() + 1, &holdsQuote);
    *encoded = end != nullptr;
    if (!end) {
        const QByteArray utf8 = text.toUtf8();
        std::copy(utf8.begin(), utf8.end(), out.data() + 1);
        end = out.data() + 1 + utf8.size();
        holdsQuote = utf8.contains('"');
    }
    EXPECT_EQ(holdsQuote, text.contains(u'"'));
    const char* quoted = QuoteCsvField(out.data(), size_t(end - (out.data() + 1)), holdsQuote);
    EXPECT_EQ(out.mid(room), QByteArray(8, '#')) << "wrote past its room";
    return out.first(quoted - out.constData());
}

TEST_P(CsvFieldTest, WritesWhatTheLibraryWrites) {
    const QString& text = GetParam().text;
    bool encoded = false;
    EXPECT_EQ(OurField(text, &encoded), LibraryField(text.toUtf8()));
    // Only a surrogate is left to Qt's encoder.
    EXPECT_EQ(encoded,
              std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); }));
}

// The import's UTF-8 decoder against Qt's: the same characters, or the field left to
// Qt when it holds a character beyond the Basic Multilingual Plane.
TEST_P(CsvFieldTest, DecodesUtf8AsQtDoes) {
    const QString& text = GetParam().text;
    const QByteArray utf8 = text.toUtf8();
    std::u16string out(size_t(utf8.size()) + 1, u'#');
    const char16_t* end = DecodeUtf8(utf8, out.data());
    const bool beyond =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
    if (beyond) {
        EXPECT_EQ(end, nullptr);
        return;
    }
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(QStringView(out.data(), end - out.data()), QString::fromUtf8(utf8));
}

// Broken UTF-8 (possible in a file with a byte order mark) is always left to Qt.
TEST(CsvFieldUtf8, LeavesBrokenBytesToQt) {
    for (const char* bytes : {"a\x80", "\xC3", "\xC3(", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
                              "\xE2\x82", "\xFF", "\xF4\x90\x80\x80"}) {
        char16_t out[8];
        EXPECT_EQ(DecodeUtf8(QByteArrayView(bytes), out), nullptr) << bytes;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTest,
    testing::Values(FieldCase{"empty", QString()},
                    FieldCase{"ascii", QStringLiteral("Melyik város?")},
                    FieldCase{"accents", QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ őű")},
                    FieldCase{"code_page_signs", QStringLiteral("„idézet” – … € ™ ‰")},
                    FieldCase{"quote_inside", QStringLiteral("a \"b\" c")},
                    FieldCase{"quote_at_ends", QStringLiteral("\"a\"")},
                    FieldCase{"only_quotes", QStringLiteral("\"\"\"")},
                    FieldCase{"quote_and_accents", QStringLiteral("„\"Tóth\" Árpád”")},
                    FieldCase{"delimiters_and_line_ends", QStringLiteral("a,b;c\td\r\ne\n")},
                    FieldCase{"two_byte_edges",
                              QString::fromUtf16(u"\u007F\u0080\u07FF\u0800\uFFFD")},
                    FieldCase{"surrogate_pair", QString::fromUtf16(u"a\U0001F600b")},
                    FieldCase{"byte_order_mark_and_noncharacters",
                              QString::fromUtf16(u"\uFEFFa\uFFFE\uFFFF\uFDD0")},
                    FieldCase{"highest", QString::fromUtf16(u"\U0010FFFF\U00010000")},
                    FieldCase{"long", QStringLiteral("ő\"").repeated(500)}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

}  // namespace
