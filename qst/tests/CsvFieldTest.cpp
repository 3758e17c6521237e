// The export's field writer against the CSV library and Qt's UTF-8: the fields it
// quotes without the library must come out byte for byte as the library writes them.
#include <csv.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <optional>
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

// Both ways of decoding, whichever of them this processor runs through DecodeUtf8:
// every character of one and two bytes with every number of ASCII bytes before it
// (so that forms fall across the 32-byte blocks), every length of a short text, and
// broken bytes at every place. Catches a form split between blocks, a dropped or
// doubled character, a last partial block handled apart, and broken bytes let by.
TEST(CsvFieldUtf8, DecodesEveryShortFormAtEveryPlaceLikeQt) {
    struct Way {
        const char* name;
        char16_t* (*decode)(QByteArrayView, char16_t*);
    };
    const Way ways[] = {{"one by one", &DecodeUtf8OneByOne}, {"as the processor can", &DecodeUtf8}};
    QString shortForms;
    for (int c = 0; c < 0x800; ++c) shortForms.append(QChar(char16_t(c)));
    const QString sentence = QStringLiteral("Árvíztűrő tükörfúrógép – ŐŰ őű € ok");
    const auto decoded = [](const Way& way, const QByteArray& bytes) -> std::optional<QString> {
        std::u16string out(size_t(bytes.size()) + 1, u'#');
        const char16_t* end = way.decode(QByteArrayView(bytes), out.data());
        if (!end) return std::nullopt;
        return QString(reinterpret_cast<const QChar*>(out.data()), end - out.data());
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (int shift = 0; shift <= 33; ++shift) {
            const QString text = QString(shift, u'a') + shortForms;
            EXPECT_EQ(decoded(way, text.toUtf8()), text) << shift;
            for (const char* broken :
                 {"\x80", "\xC3", "\xC3(", "\xC0\x80", "\xC3\xA1\xA1", "\xFF"}) {
                const QByteArray bytes = QByteArray(shift, 'a') + broken + QByteArray(40, 'b');
                EXPECT_EQ(decoded(way, bytes), std::nullopt) << shift << " " << broken;
                EXPECT_EQ(decoded(way, bytes.first(shift + qsizetype(std::strlen(broken)))),
                          std::nullopt)
                    << shift << " " << broken << " at the end";
            }
        }
        for (qsizetype length = 0; length <= sentence.size(); ++length) {
            const QString text = sentence.first(length);
            EXPECT_EQ(decoded(way, text.toUtf8()), text) << length;
        }
    }
}

// Both ways of encoding, whichever of them this processor runs through Utf8Into:
// every character of the Basic Multilingual Plane but the surrogates, the whole range
// shifted through the 32 places of a block, and every length of a short text, against
// Qt's encoder. Catches a block that drops, doubles or misplaces a byte, a last
// partial block handled apart, and a quote missed at some place of a block.
TEST(CsvFieldUtf8, EncodesEveryCharacterAtEveryPlaceLikeQt) {
    struct Way {
        const char* name;
        char* (*encode)(QStringView, char*, bool*);
    };
    const Way ways[] = {{"one by one", &Utf8IntoOneByOne}, {"as the processor can", &Utf8Into}};
    QString all;
    for (int c = 0; c < 0x10000; ++c)
        if (c < 0xD800 || c >= 0xE000) all.append(QChar(char16_t(c)));
    const QString sentence = QStringLiteral("Árvíztűrő \"tükörfúrógép\" – ŐŰ őű € ");
    for (const Way& way : ways) {
        // Written into the room the callers give (3 bytes a character and one more),
        // with nothing beyond it touched.
        const auto encoded = [&way](const QString& text, bool* holdsQuote) {
            const qsizetype room = 3 * text.size() + 1;
            QByteArray out(room + 8, '#');
            const char* end = way.encode(text, out.data(), holdsQuote);
            EXPECT_NE(end, nullptr) << way.name;
            if (!end) return QByteArray();
            EXPECT_EQ(out.mid(room), QByteArray(8, '#')) << way.name << ": wrote past its room";
            return out.first(end - out.constData());
        };
        for (int shift = 0; shift < 32; ++shift) {
            const QString text = QString(shift, u'x') + all;
            bool holdsQuote = false;
            ASSERT_EQ(encoded(text, &holdsQuote), text.toUtf8()) << way.name << ", shift " << shift;
            EXPECT_TRUE(holdsQuote) << way.name;
        }
        for (qsizetype length = 0; length <= 3 * sentence.size(); ++length) {
            const QString text = sentence.repeated(3).first(length);
            bool holdsQuote = !text.contains(u'"');
            EXPECT_EQ(encoded(text, &holdsQuote), text.toUtf8())
                << way.name << ", length " << length;
            EXPECT_EQ(holdsQuote, text.contains(u'"')) << way.name << ", length " << length;
        }
        // A surrogate anywhere, even after whole blocks, is left to Qt's encoder.
        QByteArray room(3 * 100 + 1, '#');
        bool holdsQuote = false;
        const QString withPair = QString(70, u'a') + QString::fromUtf16(u"\U0001F600\"");
        EXPECT_EQ(way.encode(withPair, room.data(), &holdsQuote), nullptr) << way.name;
        EXPECT_TRUE(holdsQuote) << way.name;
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
