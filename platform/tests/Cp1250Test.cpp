#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>

#include "Cp1250.h"
#include "Cp1250Encoders.h"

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

namespace {

// Both encoders, whichever of them this processor runs through EncodeTo.
struct EncoderCase {
    const char* name;
    char* (*encode)(QStringView, char*, bool*);
    char* (*encodeCounting)(QStringView, char*, cp1250::CountedBytes, qsizetype&);
    bool needsWide;
};

const EncoderCase kEncoders[] = {
    {"narrow", &cp1250::detail::EncodeNarrow, &cp1250::detail::EncodeNarrowCounting, false},
    {"wide", &cp1250::detail::EncodeWide, &cp1250::detail::EncodeWideCounting, true},
};

// Bytes from plain ASCII, from a character outside the code page (the 0 byte) and
// from a looked-up letter (ő).
constexpr cp1250::CountedBytes kCounted{'\0', '\r', ';', char(0xF5)};

qsizetype CountedIn(QByteArrayView bytes) {
    return std::count_if(bytes.begin(), bytes.end(), [](char b) {
        return b == kCounted.a || b == kCounted.b || b == kCounted.c || b == kCounted.d;
    });
}

class Cp1250Encoder : public ::testing::TestWithParam<EncoderCase> {
  protected:
    void SetUp() override {
        if (GetParam().needsWide && !cp1250::detail::HasWideEncoder())
            GTEST_SKIP() << "this processor lacks the wide encoder's instructions";
        // What each UTF-16 unit must become: the byte that decodes to it, else '?'.
        expected_.fill('?');
        expected_[0] = '\0';
        for (int b = 1; b < 256; ++b)
            expected_[cp1250::DecodeByte(static_cast<unsigned char>(b)).unicode()] = char(b);
    }

    QByteArray Encode(QStringView text, bool* missing) const {
        QByteArray out(text.size() + 2, '#');
        char* end = GetParam().encode(text, out.data() + 1, missing);
        EXPECT_EQ(end, out.data() + 1 + text.size()) << "the end it returns";
        EXPECT_EQ(out.front(), '#');
        EXPECT_EQ(out.back(), '#') << "wrote past the text's end";
        return out.mid(1, text.size());
    }

    // The counting form: the same bytes as without `missing`, and their count.
    QByteArray EncodeCounting(QStringView text, qsizetype* count) const {
        QByteArray out(text.size() + 2, '#');
        *count = 7;  // added to, not set
        char* end = GetParam().encodeCounting(text, out.data() + 1, kCounted, *count);
        *count -= 7;
        EXPECT_EQ(end, out.data() + 1 + text.size()) << "the end it returns";
        EXPECT_EQ(out.back(), '#') << "wrote past the text's end";
        return out.mid(1, text.size());
    }

    std::array<char, 0x10000> expected_;
};

}  // namespace

// Catches a lookup that is wrong for some character, or right only at some places of
// a block: every UTF-16 unit, the whole range shifted through a block's 32 places.
TEST_P(Cp1250Encoder, EncodesEveryCharacterAtEveryPlaceOfABlock) {
    for (int shift = 0; shift < 32; ++shift) {
        QString text(shift, u'x');
        QByteArray marked(shift, 'x');
        QByteArray zeroed(shift, 'x');
        for (int c = 0; c < 0x10000; ++c) {
            text.append(QChar(char16_t(c)));
            marked.append(expected_[size_t(c)]);
            const bool outside = expected_[size_t(c)] == '?' && c != '?';
            zeroed.append(outside ? '\0' : expected_[size_t(c)]);
        }
        bool missing = false;
        ASSERT_EQ(Encode(text, &missing), marked) << "shift " << shift;
        EXPECT_TRUE(missing);
        ASSERT_EQ(Encode(text, nullptr), zeroed) << "shift " << shift;
        qsizetype count = 0;
        ASSERT_EQ(EncodeCounting(text, &count), zeroed) << "shift " << shift;
        EXPECT_EQ(count, CountedIn(zeroed)) << "shift " << shift;
    }
}

// Catches a short text or a last, partial block handled apart from the rest: every
// length up to three blocks of a text the code page holds whole.
TEST_P(Cp1250Encoder, EncodesEveryLengthOfAHungarianText) {
    const QString sentence = QString::fromUtf8(
        "Árvíztűrő tükörfúrógép; ŐŰ őű:\r „Melyik folyó!” – Öt ökör ül egy ágyon. Ä č ť ř");
    ASSERT_GE(sentence.size(), 70);
    for (qsizetype length = 0; length <= sentence.size(); ++length) {
        const QStringView text = QStringView(sentence).first(length);
        QByteArray expected;
        for (QChar c : text) expected.append(expected_[c.unicode()]);
        ASSERT_FALSE(expected.contains('?'));
        bool missing = false;
        EXPECT_EQ(Encode(text, &missing), expected) << "length " << length;
        EXPECT_FALSE(missing) << "length " << length;
        qsizetype count = 0;
        EXPECT_EQ(EncodeCounting(text, &count), expected) << "length " << length;
        EXPECT_EQ(count, CountedIn(expected)) << "length " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(Encoders, Cp1250Encoder, ::testing::ValuesIn(kEncoders),
                         [](const auto& info) { return std::string(info.param.name); });
