// Strings, GUID texts and the per-thread error record of the runtime.
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <thread>

#include "platform/QtPrinters.h"
#include "platform/component/ComRegistry.h"
#include "platform/component/qt/ComQt.h"

namespace {

struct StringCase {
    const char* name;
    QString text;
};
void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.name;
}

class ComStringLayout : public ::testing::TestWithParam<StringCase> {};

// Catches a wrong prefix (characters instead of bytes), a missing terminator or a
// length that loses surrogate pairs.
TEST_P(ComStringLayout, PrefixHoldsByteLengthAndAZeroFollows) {
    const QString text = GetParam().text;
    ComString s = ComStringAlloc(reinterpret_cast<const ComChar*>(text.utf16()),
                                 static_cast<uint32_t>(text.size()));
    ASSERT_NE(s, nullptr);
    uint32_t prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<const char*>(s) - 4, 4);
    EXPECT_EQ(prefix, static_cast<uint32_t>(text.size() * 2));
    EXPECT_EQ(ComStringLength(s), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(s[text.size()], 0);
    EXPECT_EQ(comqt::ToQString(s), text);
    ComStringFree(s);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ComStringLayout,
    ::testing::Values(StringCase{"Empty", QString()}, StringCase{"Ascii", QStringLiteral("OK")},
                      StringCase{"Hungarian", QStringLiteral("Árvíztűrő tükörfúrógép")},
                      StringCase{"Surrogates", QStringLiteral("kérdés \U0001F3C6")}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a null string that is not treated as the empty one.
TEST(ComString, NullIsTheEmptyString) {
    EXPECT_EQ(ComStringLength(nullptr), 0u);
    EXPECT_TRUE(comqt::ToQString(nullptr).isEmpty());
    EXPECT_EQ(comqt::NewComString(QString()), nullptr);
    EXPECT_EQ(ComStringFromUtf8(nullptr), nullptr);
    ComStringFree(nullptr);
}

// Catches UTF-8 input decoded as Latin-1, and a zero-filled string that is not zeroed.
TEST(ComString, FromUtf8AndZeroFilled) {
    ComString s = ComStringFromUtf8("Névjegy");
    EXPECT_EQ(comqt::ToQString(s), QStringLiteral("Névjegy"));
    ComStringFree(s);
    ComString zeros = ComStringAlloc(nullptr, 3);
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(ComStringLength(zeros), 3u);
    EXPECT_EQ(zeros[0] | zeros[1] | zeros[2] | zeros[3], 0);
    ComStringFree(zeros);
}

// Catches a length whose byte count overflows the 32-bit prefix (a tiny allocation
// that would then be written past its end).
TEST(ComString, LengthBeyondThePrefixIsRefused) {
    EXPECT_EQ(ComStringAlloc(nullptr, 0x80000000u), nullptr);
    EXPECT_EQ(ComStringAlloc(nullptr, 0xFFFFFFFFu), nullptr);
}

struct GuidTextCase {
    const char* name;
    const char* text;
    bool valid;
};
void PrintTo(const GuidTextCase& c, std::ostream* os) {
    *os << c.name;
}

class GuidText : public ::testing::TestWithParam<GuidTextCase> {};

// Catches a parser that accepts malformed identifiers or rejects lower case.
TEST_P(GuidText, ParsesOnlyTheBracedForm) {
    ComGuid guid{};
    const ComStatus status = ComGuidFromText(GetParam().text, &guid);
    EXPECT_EQ(status == COM_S_OK, GetParam().valid);
    if (!GetParam().valid) return;
    char back[COM_GUID_TEXT_SIZE];
    ComGuidToText(&guid, back);
    EXPECT_EQ(QString::fromLatin1(back), QString::fromLatin1(GetParam().text).toUpper());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GuidText,
    ::testing::Values(GuidTextCase{"Upper", "{35A5565A-CB26-4A03-B178-CFE8635D85A8}", true},
                      GuidTextCase{"Lower", "{35a5565a-cb26-4a03-b178-cfe8635d85a8}", true},
                      GuidTextCase{"NoBraces", "35A5565A-CB26-4A03-B178-CFE8635D85A8", false},
                      GuidTextCase{"DashMoved", "{35A5565AC-B26-4A03-B178-CFE8635D85A8}", false},
                      GuidTextCase{"NotHex", "{35A5565A-CB26-4A03-B178-CFE8635D85AG}", false},
                      GuidTextCase{"Short", "{35A5565A-CB26-4A03-B178-CFE8635D85A}", false},
                      GuidTextCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches byte order mistakes between the record's fields and its text.
TEST(GuidText, FieldsInTheirTextOrder) {
    ComGuid guid{};
    ASSERT_EQ(ComGuidFromText("{01020304-0506-0708-090A-0B0C0D0E0F10}", &guid), COM_S_OK);
    EXPECT_EQ(guid.Data1, 0x01020304u);
    EXPECT_EQ(guid.Data2, 0x0506);
    EXPECT_EQ(guid.Data3, 0x0708);
    EXPECT_EQ(guid.Data4[0], 0x09);
    EXPECT_EQ(guid.Data4[7], 0x10);
}

QString TakeDescription() {
    comqt::OwnedComString description;
    return ComGetErrorInfo(nullptr, description.Receive()) == COM_S_OK ? description.ToQString()
                                                                       : QStringLiteral("<none>");
}

void SetDescription(const QString& text) {
    ComSetErrorInfo(nullptr, 0, reinterpret_cast<const ComChar*>(text.utf16()),
                    static_cast<uint32_t>(text.size()));
}

// Catches a record shared between threads, or one that survives being taken.
TEST(ErrorRecord, OnePerThreadAndTakenOnce) {
    ComClearErrorInfo();
    SetDescription(QStringLiteral("fő szál"));
    QString seenByOther, otherOwn;
    std::thread other([&] {
        seenByOther = TakeDescription();
        SetDescription(QStringLiteral("másik szál"));
        otherOwn = TakeDescription();
    });
    other.join();
    EXPECT_EQ(seenByOther, QStringLiteral("<none>"));
    EXPECT_EQ(otherOwn, QStringLiteral("másik szál"));
    EXPECT_EQ(TakeDescription(), QStringLiteral("fő szál"));
    EXPECT_EQ(TakeDescription(), QStringLiteral("<none>"));
}

// Catches a getter that leaves stale pointers or keeps the record after a clear.
TEST(ErrorRecord, EmptyAnswerAndClear) {
    SetDescription(QStringLiteral("x"));
    ComClearErrorInfo();
    ComString source = ComStringFromUtf8("stale"), description = ComStringFromUtf8("stale");
    ComString keepSource = source, keepDescription = description;
    EXPECT_EQ(ComGetErrorInfo(&source, &description), COM_S_FALSE);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(description, nullptr);
    ComStringFree(keepSource);
    ComStringFree(keepDescription);
}

}  // namespace
