// Decoding a file's text on two threads: every character in its place, whatever the
// size of the file against the chunks and the size from which a helper starts.
#include <gtest/gtest.h>

#include <QString>

#include "Cp1250.h"
#include "SharedDecoding.h"

namespace {

// Bytes of every value, in an order that does not repeat with the chunk size.
QByteArray Bytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = char(x >> 23);
    }
    return bytes;
}

struct SizeCase {
    const char* name;
    qsizetype size;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class SharedDecodingSizes : public ::testing::TestWithParam<SizeCase> {};

constexpr qsizetype kHelper = SharedDecoding::kHelperFrom;

}  // namespace

// Catches a chunk decoded twice into the wrong place, one left out, or the last,
// shorter one read past the end.
TEST_P(SharedDecodingSizes, DecodesAsTheSingleDecoderDoes) {
    const QByteArray bytes = Bytes(GetParam().size);
    QString text(bytes.size(), Qt::Uninitialized);
    {
        SharedDecoding decoding(bytes, reinterpret_cast<char16_t*>(text.data()));
        decoding.Finish();
    }  // the destructor finishes again: nothing is left, and it must not wait for ever
    EXPECT_TRUE(text == cp1250::Decode(bytes));
}

INSTANTIATE_TEST_SUITE_P(AroundTheLimits, SharedDecodingSizes,
                         ::testing::Values(SizeCase{"Empty", 0}, SizeCase{"OneByte", 1},
                                           SizeCase{"OneBelowTheHelper", kHelper - 1},
                                           SizeCase{"TheHelper", kHelper},
                                           SizeCase{"ChunksAndAPiece", 3 * kHelper + 4097}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a reader leaving the text half-decoded when it ends early: the destructor
// alone must finish it.
TEST(SharedDecoding, TheDestructorFinishes) {
    const QByteArray bytes = Bytes(2 * kHelper + 1);
    QString text(bytes.size(), Qt::Uninitialized);
    { SharedDecoding decoding(bytes, reinterpret_cast<char16_t*>(text.data())); }
    EXPECT_TRUE(text == cp1250::Decode(bytes));
}
