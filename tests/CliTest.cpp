#include "ConversionSupport.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

struct CliRun {
    std::string out;
    std::string err;
    int status;
};

std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Runs the companion with args, feeding input on its standard input; with
// sharedOutput, standard error goes into the same file as standard output.
CliRun RunCli(std::vector<std::string> args, const std::string& input, bool sharedOutput = false) {
    char dir[] = "/tmp/exprtree-cli-test-XXXXXX";
    if (!mkdtemp(dir)) {
        throw std::runtime_error("mkdtemp failed");
    }
    const std::string base = dir;
    std::ofstream(base + "/in", std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (base + "/in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (base + "/out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (sharedOutput) {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, (base + "/err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }

    args.insert(args.begin(), EXPRTREE_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + args[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);

    CliRun run{Slurp(base + "/out"), Slurp(base + "/err"),
               WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    for (const char* name : {"/in", "/out", "/err"}) {
        std::remove((base + name).c_str());
    }
    rmdir(dir);
    return run;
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
    const CliRun run = RunCli(GetParam().args, GetParam().input);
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
};

INSTANTIATE_TEST_SUITE_P(Cli, Companion, testing::ValuesIn(CliCases), RowName());

TEST(Cli, MessagesStayInPlaceWhenBothStreamsShareAFile) {
    const CliRun run = RunCli({"1", "1+", "99999999999", "2"}, "", true);
    EXPECT_EQ(run.out, ViewsOf("1") + "3文字目が不適当です\n" + ViewsOf("1+") +
                           "整数のオーバーフロー.\n\n" + ViewsOf("2"));
    EXPECT_EQ(run.status, 2);
}

TEST(Cli, HelpPrintsUsageAndSucceeds) {
    const CliRun run = RunCli({"--help"}, "");
    EXPECT_EQ(run.out.rfind("usage: exprtree-cli", 0), 0u);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

} // namespace
} // namespace exprtree::test
