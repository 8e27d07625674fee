/*
 * Runs the built exprtree-cli as a separate process and compares its standard output, standard
 * error and exit status with what is expected for options, texts, streams and failures. Tables of
 * cases feed the parameterized tests, most of which start the program through RunCli; those that
 * redirect a stream to a path or need a shell pipeline set it up themselves. Expected views are
 * mostly computed in the test by ViewsOf, from the same conversion code, so a change in their
 * layout needs no edits here. Status 0 means success, 1 an invalid character, 2 a run-time or
 * usage error, and 3 a failed stream. Constants used by a table must stand above it, since they
 * are initialized in order of definition.
 */
#include "ConversionSupport.h"
#include "RunProgram.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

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

// Ends each line with a newline, the last one included, and gives an empty string for no lines.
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
    // The messages of the conversion are not wanted here: the program writes them to standard
    // error, which the cases state separately.
    NodeTable table;
    ConvertCollecting(table, text);
    // The listing, the tree and a closing empty line make up one text's output. After a run-time
    // error only that empty line is printed, which is why such cases expect a bare newline.
    return Joined(ListingLines(table)) + Joined(TreeLines(table)) + "\n";
}

struct CliCase {
    const char* name;
    std::vector<std::string> args;
    // Read as texts, one to a line, when the arguments hold no text; the row ArgumentsInOrder
    // shows it being ignored otherwise.
    std::string input;
    std::string out;
    std::string err;
    // One status stands for all the texts together: 2 if any met a run-time error, else 1 if any
    // had an invalid character, else 0, whatever their order.
    int status;
};

class Companion : public testing::TestWithParam<CliCase> {};

TEST_P(Companion, PrintsViewsMessagesAndStatus) {
    const ProgramRun run = RunCli(GetParam().args, GetParam().input);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.status, GetParam().status);
}

// The one expected view taken from stored fixtures, so a change that affected the program and
// ViewsOf alike would still be noticed here.
const std::string DefaultViews =
    Joined(ReadFixture("default-listing.txt")) + Joined(ReadFixture("default-tree.txt")) + "\n";

// Some rows sit on a limit. In StdinHugeLineIsReadInFull, 2 characters and 252 blanks put the x at
// 255, and the 7 after more than 1 MiB must still be read as its own text.
// StdinLineOf256BytesAndReturn has 2 + 252 + 2 = 256 bytes before its carriage return. The row
// with a null byte passes its length, 5, because a plain literal would end at the null. StdinLines
// shows that an empty line is a text, and that the last line needs no newline.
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
    {"TextsStartingWithSignsStayTexts",
     {"-1+2", "--1", "-(1)", "- 1", "+1"},
     "",
     ViewsOf("-1+2") + ViewsOf("--1") + ViewsOf("-(1)") + ViewsOf("- 1") + ViewsOf("+1"),
     "",
     0},
    {"LoneDashIsATextAndDoubleDashEndsOptions",
     {"-", "--", "-x"},
     "",
     ViewsOf("-") + ViewsOf("-x"),
     "2文字目が不適当です\n2文字目が不適当です\n",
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
     R"json("position":3,"error":null,"prefix":"+ 1 ?","postfix":"1 ? +","infix":"(1+?)"})json"
     "\n"
     R"({"text":"2147483647","root":0,"nodes":[],"message":null,"position":null,)"
     R"("error":"整数のオーバーフロー","prefix":"","postfix":"","infix":""})"
     "\n",
     "",
     2},
    {"PrefixOfTexts",
     {"--format=prefix", "1+2*3", "-2^2", "1-2-3", "1+"},
     "",
     "+ 1 * 2 3\nneg ^ 2 2\n- - 1 2 3\n+ 1 ?\n",
     "3文字目が不適当です\n",
     1},
    {"PostfixOfStandardInputLines",
     {"--format=postfix"},
     "1+2*3\n2147483647\n\n007\r\n-2^2",
     "1 2 3 * +\n\n\n7\n2 2 ^ neg\n",
     "整数のオーバーフロー.\n1文字目が不適当です\n",
     2},
    {"InfixOfTexts",
     {"--format=infix", "1+2*3", "-2^2", "1-2-3", "1+", "x"},
     "",
     "(1+(2*3))\n(-(2^2))\n((1-2)-3)\n(1+?)\n\n",
     "3文字目が不適当です\n1文字目が不適当です\n",
     1},
};

INSTANTIATE_TEST_SUITE_P(Cli, Companion, testing::ValuesIn(CliCases), RowName());

// A command line that must be refused as a whole, with the single complaint expected for it.
struct Mistyped {
    const char* name;
    std::vector<std::string> args;
    // What standard error says before how to get the help.
    std::string said;
};

// Closes every usage error, on a line of its own after the complaint.
const std::string HowToGetHelp = "Try 'exprtree-cli --help' for more information.\n";
// Shared by the rows for an unknown and an empty format. The row FormatWithoutValue spells the
// same list out again, so a new format has to be added in both places. The formats gift and moodle
// are not in it, as they are accepted only together with --practice.
const std::string KnownFormats =
    "(known: text, json, dot, steps, trace, narration, svg, prefix, postfix, infix)";

// A mistyped option converts nothing, not even the texts before it, and
// prints nothing on standard output.
const Mistyped MistypedOptions[] = {
    {"UnknownLongOption", {"--frobnicate"}, "unknown option '--frobnicate'"},
    {"UnknownShortOption", {"-x1"}, "unknown option '-x1'"},
    {"UnknownFormat", {"--format=bogus"}, "unknown format 'bogus' " + KnownFormats},
    {"EmptyFormat", {"--format="}, "unknown format '' " + KnownFormats},
    {"FormatWithoutValue",
     {"--format", "json"},
     "option '--format' needs a format: --format=FORMAT (text, json, dot, steps, trace, narration, "
     "svg, prefix, postfix, infix)"},
    {"PrefixOfAnOption", {"--vers"}, "unknown option '--vers'"},
    {"OptionInCapitals", {"--HELP"}, "unknown option '--HELP'"},
    {"AfterTexts", {"1", "1+", "--verbose", "2"}, "unknown option '--verbose'"},
    {"FirstOfTwoMistakesTold", {"--a", "--b"}, "unknown option '--a'"},
    {"BeforeHelp", {"--bogus", "--help"}, "unknown option '--bogus'"},
    {"TwoPictures", {"--format=svg", "1", "2"}, "--format=svg draws one TEXT, not more"},
    {"UnknownLanguage",
     {"--format=narration", "--lang=fr"},
     "unknown language 'fr' (known: ja, en)"},
    {"EmptyLanguage", {"--lang=", "--format=narration"}, "unknown language '' (known: ja, en)"},
    {"LanguageWithoutValue",
     {"--format=narration", "--lang", "en"},
     "option '--lang' needs a language: --lang=LANG (ja, en)"},
    {"LanguageOfTheViews", {"--lang=en", "1"}, "option '--lang' is for --format=narration only"},
    {"LanguageOfTheTrace",
     {"--format=trace", "--lang=ja"},
     "option '--lang' is for --format=narration only"},
    {"PracticeSetZero", {"--practice=0"}, "invalid set number '0' (1 to 999999999)"},
    {"PracticeSetLeadingZero", {"--practice=01"}, "invalid set number '01' (1 to 999999999)"},
    {"PracticeSetPastTheLast",
     {"--practice=1000000000"},
     "invalid set number '1000000000' (1 to 999999999)"},
    {"PracticeSetNotANumber", {"--practice=-1"}, "invalid set number '-1' (1 to 999999999)"},
    {"PracticeWithoutSet",
     {"--practice", "7"},
     "option '--practice' needs a set number: --practice=N (1 to 999999999)"},
    {"PracticeAsViews",
     {"--practice=7", "--format=text"},
     "--practice writes --format=json, --format=gift or --format=moodle"},
    {"PracticeAsSteps",
     {"--format=steps", "--practice=7"},
     "--practice writes --format=json, --format=gift or --format=moodle"},
    {"PracticeWithText", {"--practice=7", "1+2"}, "--practice writes a set and converts no TEXT"},
    {"GiftWithoutPractice",
     {"--format=gift", "1"},
     "--format=gift and --format=moodle are for --practice only"},
    {"MoodleWithoutPractice",
     {"--format=moodle"},
     "--format=gift and --format=moodle are for --practice only"},
};

class MistypedOption : public testing::TestWithParam<Mistyped> {};

TEST_P(MistypedOption, IsAUsageErrorWithStatus2) {
    // Standard input holds a text that would convert, so an empty output shows that the mistake
    // also kept that text from being converted.
    const ProgramRun run = RunCli(GetParam().args, "1\n");
    EXPECT_EQ(run.out, "");
    // The whole of standard error is compared, so a second complaint would fail the test: with --a
    // and --b, only the first is told.
    EXPECT_EQ(run.err, "exprtree-cli: " + GetParam().said + "\n" + HowToGetHelp);
    EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(Cli, MistypedOption, testing::ValuesIn(MistypedOptions), RowName());

// Lines of standard input for --format=svg, with the complaint they lead to, if any.
struct PictureInput {
    const char* name;
    std::string input;
    // What standard error says; none for the picture of "1+2".
    std::string said;
};

// Standard input holds one picture's text: its one line that is not empty.
const PictureInput PictureInputs[] = {
    {"EmptyLineAfterTheText", "1+2\n\n", ""},
    {"EmptyLinesAroundTheText", "\n\r\n1+2\r\n\n", ""},
    {"TextWithoutLineEnd", "\n1+2", ""},
    {"SecondText", "1\n2\n", "--format=svg draws one TEXT, not more"},
    {"SecondTextAfterAnEmptyLine", "1\n\n2", "--format=svg draws one TEXT, not more"},
    {"EmptyInput", "", "no text: --format=svg draws one TEXT"},
    {"EmptyLinesOnly", "\n\r\n\n", "no text: --format=svg draws one TEXT"},
};

class PictureFromStandardInput : public testing::TestWithParam<PictureInput> {};

TEST_P(PictureFromStandardInput, IsOfItsOneText) {
    const ProgramRun run = RunCli({"--format=svg"}, GetParam().input);
    // An empty complaint marks the rows that must succeed, and all of those hold the text 1+2, so
    // one picture made from an argument serves to check them.
    if (GetParam().said.empty()) {
        const ProgramRun argument = RunCli({"--format=svg", "1+2"}, "");
        // Two empty outputs would be equal as well, so the picture used for comparison must first
        // be shown to hold something.
        ASSERT_NE(argument.out, "");
        EXPECT_EQ(run.out, argument.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "exprtree-cli: " + GetParam().said + "\n" + HowToGetHelp);
        EXPECT_EQ(run.status, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, PictureFromStandardInput, testing::ValuesIn(PictureInputs),
                         RowName());

// Messages and status as for the views; after a run-time error, a picture
// of no node.
TEST(Cli, PictureTellsAsTheViewsDo) {
    const ProgramRun invalid = RunCli({"--format=svg", "1+"}, "");
    // In "1+" the + is node 2 and has a left operand only, so the picture marks the place to the
    // right of node 2 as missing.
    EXPECT_NE(invalid.out.find("data-missing=\"2-right\""), std::string::npos);
    EXPECT_EQ(invalid.err, "3文字目が不適当です\n");
    EXPECT_EQ(invalid.status, 1);
    const ProgramRun halted = RunCli({"--format=svg"}, "2147483647\n");
    // The picture has no nodes after the overflow, yet the closing tag checked next shows that it
    // is still a complete document.
    EXPECT_EQ(halted.out.find("data-node"), std::string::npos);
    EXPECT_NE(halted.out.find("</svg>"), std::string::npos);
    EXPECT_EQ(halted.err, "整数のオーバーフロー.\n");
    EXPECT_EQ(halted.status, 2);
}

TEST(Cli, ShortHelpIsHelp) {
    const ProgramRun help = RunCli({"--help"}, "");
    const ProgramRun shortHelp = RunCli({"-h"}, "");
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_EQ(shortHelp.status, 0);
    // Help has to say this because a shortened option is refused, as the row for --vers holds.
    EXPECT_NE(help.out.find("must be written in full"), std::string::npos);
}

// The trace: the text, then a numbered line per step, indented by the
// procedures active, and an empty line between texts.
TEST(Cli, TraceOfTwoTexts) {
    // The two texts take 15 and 12 steps, so both number columns are two wide. The value of node 1
    // is written only after scan 2, because a number's end is known only once the next character
    // has been looked at. The message for x replaces the writes, and its procedures are still left
    // one by one.
    const ProgramRun run = RunCli({"--format=trace", "7", "x"}, "");
    EXPECT_EQ(run.out,
              "7\n"
              " 1 scan 1 \"7\"\n"
              " 2 enter expression at 1\n"
              " 3   enter term at 1\n"
              " 4     enter signed at 1\n"
              " 5       enter power at 1\n"
              " 6         enter primary at 1\n"
              " 7           write node 1 branches = 0\n"
              " 8           write root = 1\n"
              " 9           scan 2 end\n"
              "10           write node 1 value = 7\n"
              "11         leave primary\n"
              "12       leave power\n"
              "13     leave signed\n"
              "14   leave term\n"
              "15 leave expression\n"
              "\n"
              "x\n"
              " 1 scan 1 \"x\"\n"
              " 2 enter expression at 1\n"
              " 3   enter term at 1\n"
              " 4     enter signed at 1\n"
              " 5       enter power at 1\n"
              " 6         enter primary at 1\n"
              " 7           message at 1 \"1文字目が不適当です\": expected blank ( + - 0-9\n"
              " 8         leave primary\n"
              " 9       leave power\n"
              "10     leave signed\n"
              "11   leave term\n"
              "12 leave expression\n");
    EXPECT_EQ(run.err, "1文字目が不適当です\n");
    EXPECT_EQ(run.status, 1);
}

struct TraceLine {
    const char* name;
    // The test adds the line end, so the text is given without one.
    std::string text;
    // A line the trace holds, without its number and indentation.
    std::string line;
};

// NothingAtTheLastPosition puts an x after 254 blanks, at position 255, where no character and no
// end would be accepted any more. In EndAllowedAfterNumber the blank after 12 is itself the
// invalid character, at position 3. The last three rows hold that control characters and stray
// bytes are written as \xNN, and that a character of two bytes gives two escapes.
const TraceLine TraceLines[] = {
    {"OperatorWrittenAsCharacter", "1*2", "write node 2 op = \"*\""},
    {"BlankScanned", "( 1)", "scan 3 \"1\""},
    {"EndAllowedAfterNumber", "12 ",
     "message at 3 \"3文字目が不適当です\": expected * + - / 0-9 ^ or the end"},
    {"NothingAtTheLastPosition", Repeat(" ", 254) + "x",
     "message at 255 \"255文字目が不適当です\": expected nothing"},
    {"Halt", "2147483647", "halt 整数のオーバーフロー"},
    {"RangeHalt", Repeat("-", 100) + "1", "halt 範囲チェックエラー"},
    {"ControlCharacterEscaped", "1\t", "scan 2 \"\\x09\""},
    {"C1ControlEscaped", "1\xC2\x9B", "scan 2 \"\\xC2\\x9B\""},
    {"ByteNotUtf8Escaped", "1\x9B", "scan 2 \"\\x9B\""},
};

class Trace : public testing::TestWithParam<TraceLine> {};

// On standard input, where every byte of the text arrives as it is: a
// Windows command line would pass the argument through a code page.
TEST_P(Trace, SaysTheStep) {
    // The status is not compared, since several rows end in an invalid character or a halt and
    // only the wording matters here.
    const ProgramRun run = RunCli({"--format=trace"}, GetParam().text + "\n");
    std::istringstream lines(run.out);
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        // Steps over the padding, then the number, then the indentation: " 3   enter term at 1"
        // leaves "enter term at 1". Each search passes npos on to the next, so an empty line, or a
        // text line with no blank in it, ends as npos and is skipped below.
        const std::size_t words =
            line.find_first_not_of(' ', line.find(' ', line.find_first_not_of(' ')));
        // The rest of the line must equal the expected words in full, so a longer line that merely
        // contains them does not count.
        found = found || (words != std::string::npos && line.substr(words) == GetParam().line);
    }
    // Prints the whole trace on failure, as the loop remembers only whether a line matched.
    EXPECT_TRUE(found) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cli, Trace, testing::ValuesIn(TraceLines), RowName());

struct ShownText {
    const char* name;
    std::string text;
    // The trace's first line, the SVG's title and the JSON record's text,
    // the same for the text as an argument and as a line of standard input.
    std::string line;
    // Made for XML: each control character, or byte that is not UTF-8, gives a U+FFFD where the
    // trace line has escapes.
    std::string title;
    // Holds the text beyond 256 bytes too, and keeps control characters as they are, since JSON
    // can escape them; only bytes that are not UTF-8 are replaced.
    std::string record;
};

// Three bytes long, so it can end at, lie across or begin after the 256-byte limit.
const std::string A = "\xE3\x81\x82"; // あ
// U+FFFD in UTF-8, the replacement character.
const std::string Replaced = "\xEF\xBF\xBD";
// What is appended begins at byte 254. A character of three bytes then fills bytes 254 to 256 and
// is kept whole; with one more digit before it, it would end at 257, so the cut falls before it
// and 254 bytes are shown.
const std::string Ones253 = Repeat("1", 253);

// Shown back, a text is cut to the 256 bytes that can decide it, between
// two characters, and then says so; the record carries up to 1 MiB. What a
// terminal would act on is written as \xNN, byte by byte, and what XML
// cannot hold is U+FFFD.
const ShownText ShownTexts[] = {
    {"Short", "1+2", "1+2", "1+2", "1+2"},
    {"C0Controls", "1\t\x1b[2J", "1\\x09\\x1B[2J", "1" + Replaced + Replaced + "[2J", "1\t\x1b[2J"},
    {"Delete", "1\x7F", "1\\x7F", "1" + Replaced, "1\x7F"},
    {"CsiByte",
     "1\x9B"
     "2J",
     "1\\x9B2J", "1" + Replaced + "2J", "1" + Replaced + "2J"},
    {"CsiCharacter",
     "1\xC2\x9B"
     "2J",
     "1\\xC2\\x9B2J", "1" + Replaced + "2J",
     "1\xC2\x9B"
     "2J"},
    {"LastC1Control", "\xC2\x9F\xC2\xA0", "\\xC2\\x9F\xC2\xA0", Replaced + "\xC2\xA0",
     "\xC2\x9F\xC2\xA0"},
    {"NotUtf8", "1\xE3\x81+\xFF\xED\xA0\x80", "1\\xE3\\x81+\\xFF\\xED\\xA0\\x80",
     "1" + Replaced + Replaced + "+" + Repeat(Replaced, 4),
     // A record's JSON writes one U+FFFD for a character cut short.
     "1" + Replaced + "+" + Repeat(Replaced, 4)},
    {"Characters", A + Replaced + "\xF0\x9F\x98\x80", A + Replaced + "\xF0\x9F\x98\x80",
     A + Replaced + "\xF0\x9F\x98\x80", A + Replaced + "\xF0\x9F\x98\x80"},
    {"Bytes256", Repeat("1", 256), Repeat("1", 256), Repeat("1", 256), Repeat("1", 256)},
    {"Bytes401", Repeat("1", 401), Repeat("1", 256) + "…", Repeat("1", 256) + "…",
     Repeat("1", 401)},
    {"CharacterEndingAtByte256", Ones253 + A, Ones253 + A, Ones253 + A, Ones253 + A},
    {"CharacterFrom254", Ones253 + A + "1", Ones253 + A + "…", Ones253 + A + "…",
     Ones253 + A + "1"},
    {"CharacterFrom255", Ones253 + "1" + A, Ones253 + "1…", Ones253 + "1…", Ones253 + "1" + A},
    {"CharacterFrom256", Ones253 + "11" + A, Ones253 + "11…", Ones253 + "11…", Ones253 + "11" + A},
    {"CharacterFrom257", Ones253 + "111" + A, Ones253 + "111…", Ones253 + "111…",
     Ones253 + "111" + A},
    {"ByteNotUtf8AtByte256",
     Ones253 + "11\xE3"
               "1",
     Ones253 + "11\\xE3…", Ones253 + "11" + Replaced + "…", Ones253 + "11" + Replaced + "1"},
    {"ControlAtByte256", Ones253 + "11\x1B[", Ones253 + "11\\x1B…", Ones253 + "11" + Replaced + "…",
     Ones253 + "11\x1B["},
};

// The text that the document's title holds.
std::string TitleOf(const std::string& document) {
    // The id is part of the searched tag, so a title element written otherwise is not found.
    const std::string start = "<title id=\"title\">";
    const std::size_t from = document.find(start);
    const std::size_t to = document.find("</title>");
    // Returns a description instead of letting substr throw, so the failed comparison shows the
    // document that came out.
    if (from == std::string::npos || to == std::string::npos) {
        return "no title in " + document;
    }
    return document.substr(from + start.size(), to - from - start.size());
}

// Without a newline, find gives npos and the whole output is returned.
std::string FirstLineOf(const std::string& out) {
    return out.substr(0, out.find('\n'));
}

class ShownBack : public testing::TestWithParam<ShownText> {};

// The tests hand a Windows program its arguments through the command
// line's code page, which no UTF-8 text outside ASCII survives; there the
// text goes only through standard input.
#ifdef _WIN32
constexpr bool AsArgumentToo[] = {false};
#else
// True passes the text as an argument and false as a line of standard input; both must be shown
// back alike.
constexpr bool AsArgumentToo[] = {true, false};
#endif

TEST_P(ShownBack, IsCutBetweenCharactersAndMadeVisible) {
    const std::string& text = GetParam().text;
    for (const bool asArgument : AsArgumentToo) {
        const auto run = [&](const char* format) {
            // The double dash keeps a text that begins with a dash from being read as an option.
            // On standard input there is no such danger, but the line needs its end.
            return asArgument ? RunCli({format, "--", text}, "") : RunCli({format}, text + "\n");
        };
        // Adds the way the text was passed to any failure below, as both passes of the loop share
        // the same checks.
        SCOPED_TRACE(asArgument ? "as an argument" : "on standard input");
        EXPECT_EQ(FirstLineOf(run("--format=trace").out), GetParam().line);
        EXPECT_EQ(TitleOf(run("--format=svg").out), GetParam().title);
        // Parsing the output as a whole also proves that it holds exactly one record, since
        // anything but white space after it would make parse throw.
        const nlohmann::json record = nlohmann::json::parse(run("--format=json").out);
        EXPECT_EQ(record["text"], GetParam().record);
        // The longest row has 401 bytes, far below the 1 MiB a record carries, so none may be
        // marked as cut.
        EXPECT_FALSE(record.contains("truncated"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, ShownBack, testing::ValuesIn(ShownTexts), RowName());

TEST(Cli, MessagesStayInPlaceWhenBothStreamsShareAFile) {
    // With both streams in one file, the order of writing becomes visible. The message for "1+"
    // must come after the views of 1 and before its own views, so output still held in a buffer
    // has to be written out before a message is.
    const ProgramRun run = RunCli({"1", "1+", "99999999999", "2"}, "", true);
    EXPECT_EQ(run.out, ViewsOf("1") + "3文字目が不適当です\n" + ViewsOf("1+") +
                           "整数のオーバーフロー.\n\n" + ViewsOf("2"));
    // The overflow decides the status, though a text with an invalid character came before it and
    // a good one after.
    EXPECT_EQ(run.status, 2);
}

TEST(Cli, HelpListsEveryOptionAndSucceeds) {
    // A text stands before the option, yet only the help is printed: the output must begin with
    // the usage line, which rfind at position 0 tests.
    const ProgramRun run = RunCli({"1", "--help"}, "");
    EXPECT_EQ(run.out.rfind("usage: exprtree-cli", 0), 0u);
    // The last entry has blanks on both sides, so that it matches the line about the bare double
    // dash and not the beginning of some option.
    for (const char* option :
         {"--format=text", "--format=json", "--format=dot", "--format=steps", "--format=trace",
          "--format=narration", "--lang=LANG", "--format=svg", "--format=prefix",
          "--format=postfix", "--format=infix", "-h, --help", "--version", "  -- "}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Options that only clash with each other do not keep help or the version
// from being given.
TEST(Cli, HelpAndVersionWinOverOptionsThatClash) {
    // Without --help or --version these would be usage errors: a language without the narration,
    // and two texts for one picture. An unknown option is different and is told even when help is
    // asked for, as the row BeforeHelp holds. Each row needs at least two arguments, because the
    // failure messages read the second.
    const std::vector<std::vector<std::string>> asked = {
        {"--lang=en", "--help"}, {"--format=svg", "--help", "1", "2"}, {"--version", "--lang=en"}};
    for (const std::vector<std::string>& arguments : asked) {
        const ProgramRun run = RunCli(arguments, "");
        EXPECT_EQ(run.status, 0) << arguments.front() << " " << arguments[1];
        EXPECT_EQ(run.err, "") << arguments.front() << " " << arguments[1];
        EXPECT_FALSE(run.out.empty()) << arguments.front() << " " << arguments[1];
    }
}

// A run in which one stream is a path that cannot be read or written. An empty path leaves that
// stream to be collected as usual.
struct IoFailure {
    const char* name;
    std::vector<std::string> args;
    const char* inputPath;
    const char* outputPath;
    const char* errorPath;
    // What can still be collected: nothing from a stream that goes to the full device.
    std::string out;
    std::string err;
};

class FailingStream : public testing::TestWithParam<IoFailure> {};

TEST_P(FailingStream, EndsWithStatus3AndTheReason) {
#ifdef _WIN32
    // The skip returns from the test, so nothing below it runs on Windows.
    GTEST_SKIP() << "needs /dev/full and a directory as standard input";
#endif
    Streams streams;
    streams.inputPath = GetParam().inputPath;
    streams.outputPath = GetParam().outputPath;
    streams.errorPath = GetParam().errorPath;
    const ProgramRun run = RunProgram(EXPRTREE_CLI_PATH, GetParam().args, streams);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
    // A failed stream outranks the result of the conversion: the row with x would otherwise end
    // with status 1.
    EXPECT_EQ(run.status, 3);
}

// The reason is the system's own wording for a full device, so these rows depend on a system that
// words it this way.
const std::string FullDevice =
    "exprtree-cli: standard output: write error: No space left on device\n";

// Opening a directory for reading can succeed while reading from it fails, which gives a read
// error without special rights. In the last row it is standard error that is full, so the reason
// cannot be told: the views still arrive and the status alone shows the failure.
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

// A way for the program to meet a pipe whose reader has gone.
struct ClosedPipe {
    const char* name;
    // Shell text placed before the command in the same subshell; it needs its own separator and a
    // blank at the end.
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
    // The shell needs real files here: one for the input, and one each for standard error, the
    // status and what head lets through.
    const std::filesystem::path folder = MakeTemporaryFolder();
    // The stream is a temporary, so the file is written out and closed before the shell starts.
    // The 50000 lines give far more output than a pipe buffers, so the program is still writing
    // when head has taken its 10 bytes and gone.
    std::ofstream(folder / "in") << Repeat("1+2\n", 50000);
    // A pipeline's status is that of its last command, head, so the subshell saves the program's
    // own status in a file. A signal ignored by the trap stays ignored in the program that the
    // subshell starts.
    const std::string command = std::string("(") + GetParam().setup + Quoted(EXPRTREE_CLI_PATH) +
                                " <" + Quoted((folder / "in").string()) + " 2>" +
                                Quoted((folder / "err").string()) + "; echo $? >" +
                                Quoted((folder / "status").string()) + ") | head -c 10 >" +
                                Quoted((folder / "out").string());
    // Checks head and the shell only; the program's own status is read from its file below.
    ASSERT_EQ(ExitStatusOf(std::system(command.c_str())), 0);
    EXPECT_EQ(ReadFile(folder / "out"), ViewsOf("1+2").substr(0, 10));
    // Even the case that ends with status 3 says nothing, unlike a full device, whose write error
    // is told.
    EXPECT_EQ(ReadFile(folder / "err"), "");
    EXPECT_EQ(ReadFile(folder / "status"), std::to_string(GetParam().status) + "\n");
    std::filesystem::remove_all(folder);
}

// A shell reports a program ended by a signal as 128 plus the signal's number, and SIGPIPE is 13,
// which gives 141. With the signal ignored, the write itself fails instead and the program ends by
// its own choice with 3.
const ClosedPipe ClosedPipes[] = {
    {"SignalLeftAsItIs", "", 128 + 13},
    {"SignalIgnored", "trap '' PIPE; ", 3},
};

INSTANTIATE_TEST_SUITE_P(Cli, ClosedPipeReader, testing::ValuesIn(ClosedPipes), RowName());

} // namespace
} // namespace exprtree::test
