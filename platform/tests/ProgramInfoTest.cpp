/*
 * Tests two things. RequestedInfo must recognise only a single, exactly spelled --help or
 * --version; WriteInfo must write the matching text to a stream and return 0, or 1 when the write
 * fails. The command lines are built as a null-terminated argv with the program name first, as
 * main receives them. WriteInfo's output is captured through a temporary file, which is rewound
 * and read back into a string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ProgramInfo.h"

namespace {

// One command line and the request it must give. The name becomes the test's suffix, so it may
// hold only letters, digits and underscores, and it must be unique among the cases.
struct RequestCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program's own name
    InfoRequest expected;
};

class RequestedInfoTest : public testing::TestWithParam<RequestCase> {};

// Every argument but a lone, exact option is a question file name for the programs.
TEST_P(RequestedInfoTest, TakesOnlyALoneExactOption) {
    // The program name comes first, so the arguments begin at argv[1], as RequestedInfo sees them
    // from main.
    std::vector<const char*> argv{"vagyonka"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // argv ends in a null pointer that argc leaves out. So {"--help"} gives three entries and an
    // argc of 2.
    argv.push_back(nullptr);
    EXPECT_EQ(RequestedInfo(int(argv.size()) - 1, argv.data()), GetParam().expected);
}

// Each case is reported under its own name instead of an index. The cases cover an option among
// other arguments, a short form, an abbreviation, an extension, a different case, an attached
// value and an empty argument.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RequestedInfoTest,
    testing::Values(RequestCase{"Help", {"--help"}, InfoRequest::Help},
                    RequestCase{"Version", {"--version"}, InfoRequest::Version},
                    RequestCase{"NoArguments", {}, InfoRequest::None},
                    RequestCase{"QuestionFile", {"Vagyonka.qst"}, InfoRequest::None},
                    RequestCase{"HelpAmongOthers", {"--help", "Vagyonka.qst"}, InfoRequest::None},
                    RequestCase{"FileThenVersion", {"a.qst", "--version"}, InfoRequest::None},
                    RequestCase{"ShortOption", {"-h"}, InfoRequest::None},
                    RequestCase{"Abbreviated", {"--vers"}, InfoRequest::None},
                    RequestCase{"Longer", {"--helpful"}, InfoRequest::None},
                    RequestCase{"CaseDiffers", {"--HELP"}, InfoRequest::None},
                    RequestCase{"WithValue", {"--version=1"}, InfoRequest::None},
                    RequestCase{"Empty", {""}, InfoRequest::None}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// The tests below expect the first three fields to show as "vagyonka (Vagyonka) 1.0" in the
// version line. They expect the fourth field in the help text.
const ProgramInfo kInfo{"vagyonka", "Vagyonka", "1.0", "Egy kvízjáték."};

// Runs WriteInfo into a temporary file and returns what it wrote. If the file cannot be made, the
// failure is recorded and status is left untouched, so the caller's -1 also fails its status
// check.
std::string Written(InfoRequest request, int* status) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file) return {};
    *status = WriteInfo(request, kInfo, file);
    // WriteInfo leaves the position at the end of what it wrote. Without the rewind, the loop
    // below would read nothing.
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(char(c));
    std::fclose(file);
    return text;
}

// When there is no newline, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(WriteInfo, VersionStartsWithNamePackageAndVersion) {
    int status = -1;
    const std::string text = Written(InfoRequest::Version, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FirstLine(text), "vagyonka (Vagyonka) 1.0");
    EXPECT_NE(text.find("Copyright (C)"), std::string::npos) << text;
}

TEST(WriteInfo, HelpGivesUsageTheProgramsTextAndBothOptions) {
    int status = -1;
    const std::string text = Written(InfoRequest::Help, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FirstLine(text), "Használat: vagyonka [KÉRDÉSFÁJL]");
    for (const char* part : {"Egy kvízjáték.", "--help", "--version", "man vagyonka"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " missing from:\n" << text;
}

// A None request must succeed, with 0, and leave the stream empty.
TEST(WriteInfo, NothingAskedWritesNothing) {
    int status = -1;
    EXPECT_EQ(Written(InfoRequest::None, &status), "");
    EXPECT_EQ(status, 0);
}

// "vagyonka --help > /dev/full" must not report success.
TEST(WriteInfo, AFailedWriteIsAFailure) {
    // Opening /dev/full succeeds, but every write to it fails with "no space left". The failure
    // can therefore only show in WriteInfo's own result.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full here";
    // Only the two requests that write anything can meet the failed write. None writes nothing, so
    // it is left out.
    for (InfoRequest request : {InfoRequest::Help, InfoRequest::Version})
        EXPECT_EQ(WriteInfo(request, kInfo, full), 1);
    std::fclose(full);
}

}  // namespace
