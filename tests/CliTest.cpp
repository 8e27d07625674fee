#include "ConversionSupport.h"
#include "RunProgram.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

// Runs the companion with args, feeding input on its standard input; with
// sharedOutput, standard error goes into the same file as standard output.
ProgramRun RunCli(const std::vector<std::string>& args, const std::string& input,
                  bool sharedOutput = false) {
    Streams streams;
    streams.input = input;
    streams.sharedOutput = sharedOutput;
    return RunProgram(EXPRTREE_CLI_PATH, args, streams);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

// What the companion prints on standard output for a text that converts
// without a run-time error.
std::string ViewsOf(const std::string& text) {
    NodeTable table;
    ConvertCollecting(table, text);
    return Joined(ListingLines(table)) + Joined(TreeLines(table)) + "\n";
}

struct CliCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

class Companion : public testing::TestWithParam<CliCase> {};

TEST_P(Companion, PrintsViewsMessagesAndStatus) {
    const ProgramRun run = RunCli(GetParam().args, GetParam().input);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.status, GetParam().status);
}

const std::string DefaultViews =
    Joined(ReadFixture("default-listing.txt")) + Joined(ReadFixture("default-tree.txt")) + "\n";

const CliCase CliCases[] = {
    {"DefaultTextAsArgument", {"12+3^5^(-1/2)*(67-8+912)"}, "", DefaultViews, "", 0},
    {"InvalidCharacter", {"1+"}, "", ViewsOf("1+"), "3文字目が不適当です\n", 1},
    {"Overflow", {"2147483647"}, "", "\n", "整数のオーバーフロー.\n", 2},
    {"Range", {Repeat("-", 100) + "1"}, "", "\n", "範囲チェックエラー.\n", 2},
    {"ArgumentsInOrder",
     {"1", "x", "2"},
     "ignored\n",
     ViewsOf("1") + ViewsOf("x") + ViewsOf("2"),
     "1文字目が不適当です\n",
     1},
    {"RunTimeErrorOutranksInvalidCharacter",
     {"x", "99999999999", "1"},
     "",
     ViewsOf("x") + "\n" + ViewsOf("1"),
     "1文字目が不適当です\n整数のオーバーフロー.\n",
     2},
    {"StdinLines",
     {},
     "1\r\n\n2",
     ViewsOf("1") + ViewsOf("") + ViewsOf("2"),
     "1文字目が不適当です\n",
     1},
    {"StdinEmpty", {}, "", "", "", 0},
    {"StdinNulIsInvalid", {}, std::string("1\0+x\n", 5), ViewsOf("1"), "2文字目が不適当です\n", 1},
    {"StdinHugeLineIsReadInFull",
     {},
     "1+" + Repeat(" ", 252) + "x" + Repeat("y", 1 << 20) + "\n7",
     ViewsOf("1+") + ViewsOf("7"),
     "255文字目が不適当です\n",
     1},
    {"StdinLineOf256BytesAndReturn",
     {},
     "1+" + Repeat(" ", 252) + "2 \r\n",
     "\n",
     "整数のオーバーフロー.\n",
     2},
    {"StdinCarriageReturnInsideIsInvalid", {}, "1\r+2\n", ViewsOf("1"), "2文字目が不適当です\n", 1},
    {"VersionOfTheProject", {"--version"}, "", "exprtree-cli " EXPRTREE_VERSION "\n", "", 0},
    {"DoubleDashEndsOptions", {"--", "--1"}, "", ViewsOf("--1"), "", 0},
    {"OptionAfterDoubleDashIsText",
     {"--", "--help"},
     "",
     ViewsOf("--help"),
     "3文字目が不適当です\n",
     1},
    {"UnknownLongOptionIsText",
     {"--verbose"},
     "",
     ViewsOf("--verbose"),
     "3文字目が不適当です\n",
     1},
    {"OptionsAloneReadStandardInput", {"--format=text"}, "1\n", ViewsOf("1"), "", 0},
    {"LastFormatCounts", {"--format=dot", "--format=text", "1"}, "", ViewsOf("1"), "", 0},
    {"DotOfPartialTree",
     {"--format=dot", "1+"},
     "",
     "digraph {\n    ordering=out;\n    1 [label=\"1\"];\n    2 [label=\"+\"];\n    2 -> 1;\n}\n",
     "3文字目が不適当です\n",
     1},
    {"DotAfterRunTimeErrorIsEmpty",
     {"--format=dot", "2147483647"},
     "",
     "digraph {\n    ordering=out;\n}\n",
     "整数のオーバーフロー.\n",
     2},
    {"JsonCarriesMessageAndError",
     {"--format=json", "1+", "2147483647"},
     "",
     R"({"text":"1+","root":2,"nodes":[{"index":1,"left":0,"right":0,"branches":0,"value":1,)"
     R"("span":[1,1]},{"index":2,"left":1,"right":0,"branches":2,"op":"+","span":[1,2]}],)"
     R"("message":"3文字目が不適当です",)"
     R"("position":3,"error":null})"
     "\n"
     R"({"text":"2147483647","root":0,"nodes":[],"message":null,"position":null,)"
     R"("error":"整数のオーバーフロー"})"
     "\n",
     "",
     2},
};

INSTANTIATE_TEST_SUITE_P(Cli, Companion, testing::ValuesIn(CliCases), RowName());

TEST(Cli, MessagesStayInPlaceWhenBothStreamsShareAFile) {
    const ProgramRun run = RunCli({"1", "1+", "99999999999", "2"}, "", true);
    EXPECT_EQ(run.out, ViewsOf("1") + "3文字目が不適当です\n" + ViewsOf("1+") +
                           "整数のオーバーフロー.\n\n" + ViewsOf("2"));
    EXPECT_EQ(run.status, 2);
}

TEST(Cli, HelpListsEveryOptionAndSucceeds) {
    const ProgramRun run = RunCli({"1", "--help"}, "");
    EXPECT_EQ(run.out.rfind("usage: exprtree-cli", 0), 0u);
    for (const char* option : {"--format=text", "--format=json", "--format=dot", "--format=steps",
                               "--help", "--version", "  -- "}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

struct IoFailure {
    const char* name;
    std::vector<std::string> args;
    const char* inputPath;
    const char* outputPath;
    const char* errorPath;
    std::string out;
    std::string err;
};

class FailingStream : public testing::TestWithParam<IoFailure> {};

TEST_P(FailingStream, EndsWithStatus3AndTheReason) {
#ifdef _WIN32
    GTEST_SKIP() << "needs /dev/full and a directory as standard input";
#endif
    Streams streams;
    streams.inputPath = GetParam().inputPath;
    streams.outputPath = GetParam().outputPath;
    streams.errorPath = GetParam().errorPath;
    const ProgramRun run = RunProgram(EXPRTREE_CLI_PATH, GetParam().args, streams);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.status, 3);
}

const std::string FullDevice =
    "exprtree-cli: standard output: write error: No space left on device\n";

const IoFailure IoFailures[] = {
    {"ViewsToFullDevice", {"1+2"}, "", "/dev/full", "", "", FullDevice},
    {"VersionToFullDevice", {"--version"}, "", "/dev/full", "", "", FullDevice},
    {"JsonToFullDevice", {"--format=json", "1"}, "", "/dev/full", "", "", FullDevice},
    {"StandardInputIsDirectory",
     {},
     "/",
     "",
     "",
     "",
     "exprtree-cli: standard input: read error: Is a directory\n"},
    {"MessagesToFullDevice", {"x"}, "", "", "/dev/full", ViewsOf("x"), ""},
};

INSTANTIATE_TEST_SUITE_P(Cli, FailingStream, testing::ValuesIn(IoFailures), RowName());

struct ClosedPipe {
    const char* name;
    const char* setup;
    int status;
};

class ClosedPipeReader : public testing::TestWithParam<ClosedPipe> {};

// A reader that stops early, as "| head -1" does, ends the companion
// without a word: by the signal where it is left as it is, with status 3
// where it is ignored.
TEST_P(ClosedPipeReader, EndsQuietly) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a POSIX shell";
#endif
    const std::filesystem::path folder = MakeTemporaryFolder();
    std::ofstream(folder / "in") << Repeat("1+2\n", 50000);
    const std::string command = std::string("(") + GetParam().setup + Quoted(EXPRTREE_CLI_PATH) +
                                " <" + Quoted((folder / "in").string()) + " 2>" +
                                Quoted((folder / "err").string()) + "; echo $? >" +
                                Quoted((folder / "status").string()) + ") | head -c 10 >" +
                                Quoted((folder / "out").string());
    ASSERT_EQ(ExitStatusOf(std::system(command.c_str())), 0);
    EXPECT_EQ(ReadFile(folder / "out"), ViewsOf("1+2").substr(0, 10));
    EXPECT_EQ(ReadFile(folder / "err"), "");
    EXPECT_EQ(ReadFile(folder / "status"), std::to_string(GetParam().status) + "\n");
    std::filesystem::remove_all(folder);
}

const ClosedPipe ClosedPipes[] = {
    {"SignalLeftAsItIs", "", 128 + 13},
    {"SignalIgnored", "trap '' PIPE; ", 3},
};

INSTANTIATE_TEST_SUITE_P(Cli, ClosedPipeReader, testing::ValuesIn(ClosedPipes), RowName());

} // namespace
} // namespace exprtree::test
