#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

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
