#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Cp1250.h"

// The table must agree with Qt's own codec on every byte the code page defines.
TEST(Cp1250, DecodesEveryByteLikeTheLibrary) {
    QStringDecoder reference("windows-1250");
    ASSERT_TRUE(reference.isValid());
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString expected = reference.decode(QByteArrayView(&byte, 1));
        reference.resetState();
        const QString actual = cp1250::Decode(QByteArrayView(&byte, 1));
        ASSERT_EQ(actual.size(), 1) << "byte " << b;
        if (expected.size() == 1 && expected.at(0) != QChar::ReplacementCharacter)
            EXPECT_EQ(actual.at(0), expected.at(0)) << "byte " << b;
        else
            EXPECT_EQ(actual.at(0).unicode(), b) << "undefined byte " << b << " keeps its value";
    }
}

// Any byte sequence must come back unchanged, or rewriting a file would corrupt it.
TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    bool lossless = false;
    EXPECT_EQ(cp1250::Encode(cp1250::Decode(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1250, HungarianLettersAreSingleBytes) {
    const QString text = QString::fromUtf8("Árvíztűrő tükörfúrógép ŐŰőű");
    QStringEncoder reference("windows-1250");
    const QByteArray expected = reference.encode(text);
    EXPECT_EQ(cp1250::Encode(text), expected);
    EXPECT_EQ(cp1250::Encode(text).size(), text.size());
    EXPECT_EQ(cp1250::Decode(expected), text);
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    bool lossless = true;
    EXPECT_EQ(cp1250::Encode(QString::fromUtf8("a€b日c"), &lossless), QByteArray("a\x80"
                                                                                 "b?c"));
    EXPECT_FALSE(lossless);
}

// Writing into a buffer must stop exactly at the text's end, or the dump around it breaks.
TEST(Cp1250, EncodeToWritesExactlyTheTextAndReturnsItsEnd) {
    const QString text = QString::fromUtf8("ő;ű€");
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    bool lossless = true;
    char* end = cp1250::EncodeTo(text, buffer + 1, &lossless);
    EXPECT_EQ(end, buffer + 1 + text.size());
    EXPECT_EQ(QByteArray(buffer, 8), QByteArray("#\xf5;\xfb\x80###"));
    EXPECT_TRUE(lossless);
}

namespace {

// Texts long enough for the block-wise ASCII paths, with the one byte that is not
// ASCII (or not in the code page) at a place that falls in a block, at its edges
// or in the tail after the last whole block.
struct LongTextCase {
    const char* name;
    int length;
    int special;  // index of the special character, or -1
};

class Cp1250LongText : public ::testing::TestWithParam<LongTextCase> {
  protected:
    static QString Text(const LongTextCase& c, QChar special) {
        QString text;
        for (int i = 0; i < c.length; ++i) text += QChar(u'a' + i % 26);
        if (c.special >= 0) text[c.special] = special;
        return text;
    }
};

const LongTextCase kLongTexts[] = {
    {"all_ascii_whole_blocks", 64, -1},
    {"all_ascii_with_tail", 71, -1},
    {"first_character", 40, 0},
    {"last_of_a_block", 40, 15},
    {"first_of_a_block", 40, 16},
    {"middle_of_a_block", 40, 21},
    {"in_the_tail", 40, 37},
    {"last_character", 33, 32},
};

}  // namespace

// Catches a character near a letter outside ASCII dropped, shifted or mis-decoded.
TEST_P(Cp1250LongText, DecodesAndEncodesLikeTheLibrary) {
    const QString text = Text(GetParam(), QChar(0x0151));  // ő
    QStringEncoder encoder("windows-1250");
    const QByteArray bytes = encoder.encode(text);
    ASSERT_EQ(bytes.size(), text.size());
    EXPECT_EQ(cp1250::Decode(bytes), text);
    bool lossless = false;
    EXPECT_EQ(cp1250::Encode(text, &lossless), bytes);
    EXPECT_TRUE(lossless);
}

// Catches a character outside the code page let through as some byte instead of the
// '?', or found at the wrong place.
TEST_P(Cp1250LongText, CharacterOutsideTheCodePageIsMarked) {
    const LongTextCase& c = GetParam();
    if (c.special < 0) GTEST_SKIP() << "no special character";
    const QString text = Text(c, QChar(0x20AC + 1));  // not in the code page
    bool lossless = true;
    const QByteArray encoded = cp1250::Encode(text, &lossless);
    EXPECT_FALSE(lossless);
    EXPECT_EQ(encoded.indexOf('?'), c.special);
    EXPECT_EQ(cp1250::FirstOutside(text), c.special);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cp1250LongText, ::testing::ValuesIn(kLongTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a lookup that is wrong for some character: every UTF-16 unit becomes the
// byte that decodes to it, or '?' and a mark where the code page has none.
TEST(Cp1250, EncodesEveryCharacter) {
    std::array<char, 0x10000> expected;
    expected.fill('?');
    expected[0] = '\0';
    for (int b = 1; b < 256; ++b)
        expected[cp1250::DecodeByte(static_cast<unsigned char>(b)).unicode()] = char(b);
    for (int c = 0; c < 0x10000; ++c) {
        const QChar ch{char16_t(c)};
        const QStringView text(&ch, 1);
        bool lossless = false;
        char out[3] = {'#', '#', '#'};
        ASSERT_EQ(cp1250::EncodeTo(text, out + 1, &lossless), out + 2) << c;
        ASSERT_EQ(out[1], expected[size_t(c)]) << c;
        ASSERT_EQ(out[2], '#') << c;
        const bool outside = expected[size_t(c)] == '?' && c != '?';
        ASSERT_EQ(lossless, !outside) << c;
        ASSERT_EQ(cp1250::FirstOutside(text), outside ? 0 : -1) << c;
    }
}
