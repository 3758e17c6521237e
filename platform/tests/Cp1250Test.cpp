#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

#include "Cp1250.h"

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

// Catches a block path that drops, shifts or mis-decodes a character near a letter
// outside ASCII.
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

// Catches a block path that lets a character outside the code page through as some
// byte instead of the '?' (or the 0 byte that the checking writer looks for).
TEST_P(Cp1250LongText, CharacterOutsideTheCodePageIsMarked) {
    const LongTextCase& c = GetParam();
    if (c.special < 0) GTEST_SKIP() << "no special character";
    const QString text = Text(c, QChar(0x20AC + 1));  // not in the code page
    bool lossless = true;
    const QByteArray encoded = cp1250::Encode(text, &lossless);
    EXPECT_FALSE(lossless);
    EXPECT_EQ(encoded.indexOf('?'), c.special);
    QByteArray zeroed(text.size(), '#');
    cp1250::EncodeOrZeroTo(text, zeroed.data());
    EXPECT_EQ(zeroed.indexOf('\0'), c.special);
}

// Catches decoding in place (bytes in the second half of the characters' room)
// overwriting bytes before it has read them.
TEST_P(Cp1250LongText, DecodesInPlaceFromTheSecondHalf) {
    const QString text = Text(GetParam(), QChar(0x0171));  // ű
    const QByteArray bytes = cp1250::Encode(text);
    QString room(bytes.size(), Qt::Uninitialized);
    char* second = reinterpret_cast<char*>(room.data()) + room.size();
    std::memcpy(second, bytes.constData(), size_t(bytes.size()));
    auto* chars = reinterpret_cast<char16_t*>(room.data());
    EXPECT_EQ(cp1250::DecodeTo(QByteArrayView(second, bytes.size()), chars), chars + bytes.size());
    EXPECT_EQ(room, text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cp1250LongText, ::testing::ValuesIn(kLongTexts),
                         [](const auto& info) { return std::string(info.param.name); });
