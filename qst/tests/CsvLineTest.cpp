// The import's splitter of plain one-line records against the CSV library: where it
// splits a line at all, it must give exactly the library's fields.
#include <csv.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <random>

#include "CsvLine.h"

namespace {

int NoSpace(unsigned char) {
    return 0;
}

// The records the library makes of `line` and a '\n', as the import sets it up;
// empty when it refuses the line.
struct LibraryRecords {
    QList<QList<QByteArray>> records;
    QList<QByteArray> current;
    bool failed = false;

    LibraryRecords(const QByteArray& line, char delimiter) {
        csv_parser parser;
        csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
        csv_set_space_func(&parser, NoSpace);
        const QByteArray bytes = line + '\n';
        const auto field = [](void* data, size_t size, void* self) {
            static_cast<LibraryRecords*>(self)->current.append(
                QByteArray(static_cast<const char*>(data), qsizetype(size)));
        };
        const auto record = [](int, void* self) {
            auto* r = static_cast<LibraryRecords*>(self);
            r->records.append(r->current);
            r->current.clear();
        };
        failed = csv_parse(&parser, bytes.data(), size_t(bytes.size()), field, record, this) !=
                     size_t(bytes.size()) ||
                 csv_fini(&parser, field, record, this) != 0;
        csv_free(&parser);
    }
};

// Our split of `line`, as byte strings; nullopt when the splitter leaves it.
std::optional<QList<QByteArray>> OurFields(const QByteArray& line, char delimiter) {
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    if (!SplitPlainCsvLine(QByteArrayView(line), delimiter, spans)) return std::nullopt;
    QList<QByteArray> fields;
    for (const auto& [offset, size] : spans) fields.append(line.mid(offset, size));
    return fields;
}

void ExpectAsTheLibrary(const QByteArray& line, char delimiter) {
    const std::optional<QList<QByteArray>> ours = OurFields(line, delimiter);
    if (!ours) return;  // the library's to read
    const LibraryRecords library(line, delimiter);
    ASSERT_FALSE(library.failed) << line.toStdString();
    ASSERT_EQ(library.records.size(), 1) << line.toStdString();
    EXPECT_EQ(*ours, library.records[0]) << line.toStdString();
}

TEST(CsvLine, SplitsPlainLinesAndLeavesTheRestToTheLibrary) {
    struct Case {
        const char* line;
        bool split;
        QList<QByteArray> fields;
    } cases[] = {
        {"\"kérdés\",\"3\",\"Mi az?\",\"\",\"a\"\r", true, {"kérdés", "3", "Mi az?", "", "a"}},
        {"kérdés,3,Mi az?", true, {"kérdés", "3", "Mi az?"}},
        {"\"a,b\",c", true, {"a,b", "c"}},  // a delimiter inside quotes
        {"a,,", true, {"a", "", ""}},
        {"\"a\",", true, {"a", ""}},
        {" a , b ", true, {" a ", " b "}},  // spaces are the cells' own
        {"\"\"", true, {""}},
        {"\"a\"\"b\"", false, {}},  // a doubled quote
        {"a\"b,c", false, {}},      // a quote inside a bare field
        {"\"a\" ,b", false, {}},    // text after the closing quote
        {"\"open", false, {}},      // the field goes on to the next line
        {"a\rb", false, {}},        // a CR of its own
        {"\"a\rb\"", false, {}},    // a CR inside quotes
    };
    for (const Case& c : cases) {
        const std::optional<QList<QByteArray>> ours = OurFields(QByteArray(c.line), ',');
        EXPECT_EQ(ours.has_value(), c.split) << c.line;
        if (ours) {
            EXPECT_EQ(*ours, c.fields) << c.line;
        }
        ExpectAsTheLibrary(QByteArray(c.line), ',');
    }
}

// Short lines made of the characters that matter, every delimiter: whatever the
// splitter takes, it splits as the library does.
TEST(CsvLine, AgreesWithTheLibraryOnManyLines) {
    const char alphabet[] = {'a', '"', ',', ';', '\t', ' ', '\r', 'x'};
    std::mt19937 random(2026);
    int splits = 0;
    for (int n = 0; n < 30000; ++n) {
        QByteArray line;
        const int length = int(random() % 12);
        for (int k = 0; k < length; ++k) line += alphabet[random() % sizeof alphabet];
        for (char delimiter : {',', ';', '\t'}) {
            if (OurFields(line, delimiter)) ++splits;
            ExpectAsTheLibrary(line, delimiter);
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(splits, 1000);  // the comparison above did happen on split lines
}

}  // namespace
