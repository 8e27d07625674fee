// The parser's steps: what a learner steps through, recorded as the real
// parser takes them.

#include "ConversionSupport.h"
#include "Convert.h"
#include "ExpectedSet.h"
#include "StepChecks.h"
#include "StepViews.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

// One conversion with all it left behind, kept together so that the steps are checked against the
// table and result of the same run.
struct Recorded {
    NodeTable table;
    StepList steps;
    ConvertResult result;
};

// Converts into a fresh table with the steps recorded. The spans are asked for too but dropped on
// return, as no test here reads them.
Recorded Record(std::string_view text) {
    Recorded run;
    SpanTable spans{};
    run.result = Convert(run.table, text, &spans, &run.steps);
    return run;
}

// Gives the first message step, or null when there is none. The pointer leads into steps, so the
// list must outlive it.
const Step* MessageStep(const StepList& steps) {
    for (const Step& step : steps) {
        if (step.What == Step::Kind::Message) {
            return &step;
        }
    }
    return nullptr;
}

struct Text {
    const char* name;
    // A string that knows its length, so that a NUL inside the text is kept.
    std::string text;
};

// Many rows sit on a limit. Parentheses take no node, so "-" and 49 times "1+" make 1 + 98 = 99
// nodes, and the next number is the hundredth. 126 parentheses on each side of the 1 make 253
// characters, 127 make 255. The NUL row splits its literal, since \02 would be read as one octal
// escape, and gives the length 4 to keep what follows the NUL.
const Text Texts[] = {
    {"DefaultText", "12+3^5^(-1/2)*(67-8+912)"},
    {"LeftAssociative", "1-2-3"},
    {"RightAssociativePower", "2^3^4"},
    {"SignBelowPower", "-2^2"},
    {"SignsInOperands", "2*-3/+(4)"},
    {"Empty", ""},
    {"BlankAfterNumber", "12 +3"},
    {"BlanksSkipped", " ( 1 ) + 2"},
    {"BlankAtTheEnd", "1 "},
    {"EndAfterOperator", "1+"},
    {"UnclosedParenthesis", "(1+2"},
    {"EmptyParentheses", "()"},
    {"ClosingFirst", "1)"},
    {"JapaneseCharacter", "1+あ"},
    {"FullWidthDigit", "１"},
    {"Tab", "1\t+2"},
    {"NulInText", std::string("1+\0"
                              "2",
                              4)},
    {"HundredNodesThenOperator", "-" + Repeat("1+", 49) + "1+"},
    {"HundredNodesThenInvalid", "-" + Repeat("1+", 49) + "1x"},
    {"HundredNodesThenNumberGoesOn", "-" + Repeat("1+", 49) + "1 "},
    {"TableFullInsideParentheses", "(" + Repeat("1+", 49) + "1)x"},
    {"RangeError", Repeat("-", 100) + "1"},
    {"LargestLiteralThenInvalid", "2147483599x"},
    {"LiteralWithRoomForAllDigits", "214748359x"},
    {"LiteralWithRoomForNoDigit", "214748364x"},
    {"LiteralOverflow", "2147483647"},
    {"InvalidAtPosition254", Repeat(" ", 253) + "x"},
    {"InvalidAtPosition255", Repeat(" ", 254) + "x"},
    {"EndAtPosition255", "1+" + Repeat(" ", 252)},
    {"OverflowPastPosition255", Repeat(" ", 255) + "1"},
    {"NestThatConverts", Repeat("(", 126) + "1" + Repeat(")", 126)},
    {"NestTooLong", Repeat("(", 127) + "1" + Repeat(")", 127)},
    {"NestUnclosedAtPosition255", Repeat("(", 127) + "1" + Repeat(")", 126)},
};

class Steps : public testing::TestWithParam<Text> {};

// Replay, nesting, rising scans, and a message and a halt that match the
// result.
TEST_P(Steps, HoldWhatTheyClaim) {
    const Recorded run = Record(GetParam().text);
    // An empty string is a pass; anything else is the broken rule, which the failure then prints.
    EXPECT_EQ(StepViolation(run.steps, run.table, run.result), "");
}

// The same conversion, table and result, whether the steps are recorded
// or not.
TEST_P(Steps, ChangeNothing) {
    const Recorded run = Record(GetParam().text);
    NodeTable plain;
    const ConvertResult result = Convert(plain, GetParam().text);
    EXPECT_EQ(result.Ended, run.result.Ended);
    EXPECT_EQ(result.Position, run.result.Position);
    EXPECT_EQ(result.Error, run.result.Error);
    // After a halt only the result is compared, as there are no views to show after a run-time
    // error.
    if (result.Ended != Outcome::Halted) {
        EXPECT_EQ(ListingLines(plain), ListingLines(run.table));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Steps, testing::ValuesIn(Texts), RowName());

// What is expected depends on the number and the nodes so far. 214748359 takes any digit, since
// 2147483599 can still be read, but 214748364 takes none, since even 2147483640 is too large. With
// all 100 nodes used, digits can still lengthen the last number, while an operator would need a
// node more.
struct Expectation {
    const char* name;
    std::string text;
    // Counted from 1. Where the text ends too soon it is one past the last character, so 3 for
    // "1*".
    unsigned position;
    // In the order of the character codes, blank first and ^ last. The string is compared whole,
    // so a character in another place fails.
    const char* expected;
    // Whether the text could have ended there. An empty expected does not settle it: at position
    // 255 it is false after blanks alone and true after blanks and a 1.
    bool end;
};

// The characters as a learner is told them.
const Expectation Expectations[] = {
    {"OperandAtTheStart", "", 1, " (+-0123456789", false},
    {"OperandAfterOperator", "1*", 3, " (+-0123456789", false},
    {"AfterNumber", "12 ", 3, "*+-/0123456789^", true},
    {"AfterNumberInParentheses", "(1", 3, ")*+-/0123456789^", false},
    {"AfterParenthesis", "(1)x", 4, " *+-/^", true},
    {"NoDigitPastTheLiteralLimit", "214748364x", 10, "*+-/^", true},
    {"DigitsUpToTheLimit", "214748359x", 10, "*+-/0123456789^", true},
    {"FullTableTakesNoOperator", "-" + Repeat("1+", 49) + "1x", 101, "0123456789", true},
    {"FullTableTakesNoOperand", "(" + Repeat("1+", 49) + "1+x", 102, " (", false},
    {"AfterSign", "-x", 2, " (+-0123456789", false},
    {"AfterPowerOperator", "2^x", 3, " (+-0123456789", false},
    {"AfterNul", std::string("1\0", 2), 2, "*+-/0123456789^", true},
    {"NoDigitAfterTheLargestLiteral", "2147483599x", 11, "*+-/^", true},
    {"FullTableInsideParentheses", "(-" + Repeat("1+", 49) + "1x", 102, ")0123456789", false},
    {"FullTableAfterParenthesis", "-" + Repeat("1+", 49) + "(1)x", 103, " ", true},
    {"FullTableOfSigns", Repeat("-", 100) + "x", 101, " (", false},
    {"DeepNest", Repeat("(", 100) + "1x", 102, ")*+-/0123456789^", false},
    {"EverythingAtPosition254", Repeat(" ", 253) + "x", 254, " (+-0123456789", false},
    {"NothingAtPosition255", Repeat(" ", 254) + "x", 255, "", false},
    {"OnlyTheEndAtPosition255", Repeat(" ", 253) + "1x", 255, "", true},
    {"NestUnclosedAtPosition255", Repeat("(", 127) + "1" + Repeat(")", 126), 255, "", false},
};

class Expected : public testing::TestWithParam<Expectation> {};

TEST_P(Expected, NamesWhatCouldStandThere) {
    const Recorded run = Record(GetParam().text);
    // Points into run.steps, so run must stay alive until the last check.
    const Step* message = MessageStep(run.steps);
    // Ends the test when there is no message, as the checks below would read through null.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Position, GetParam().position);
    EXPECT_EQ(message->Expected, GetParam().expected);
    EXPECT_EQ(message->End, GetParam().end);
}

// The page asks for the set after a plain conversion, with no steps.
TEST_P(Expected, IsWhatThePlainConversionIsToldToo) {
    NodeTable table;
    const ConvertResult result = Convert(table, GetParam().text);
    // The position handed to ExpectedAt is that of an invalid character only when the conversion
    // ended this way.
    ASSERT_EQ(result.Ended, Outcome::Invalid);
    const ExpectedSet asked = ExpectedAt(GetParam().text, result.Position);
    EXPECT_EQ(asked.Characters, GetParam().expected);
    EXPECT_EQ(asked.End, GetParam().end);
}

// The rows serve both tests above, so a new one must hold for the recorded step and for ExpectedAt
// alike.
INSTANTIATE_TEST_SUITE_P(Steps, Expected, testing::ValuesIn(Expectations), RowName());

struct Moment {
    const char* name;
    std::string text;
    // The table is read right after the step that writes this field.
    TNodeIndex node;
    // The root belongs to no node: its write is recorded under node 0, so a row for it pairs 0
    // with Field::Root.
    Field field;
    // The root's line, then one line for each node taken so far.
    std::vector<std::string> listing;
};

// What the stepper shows at a step: a node taken but not yet given its
// operator shows a blank there.
const Moment Moments[] = {
    {"OperatorTaken",
     "1+2",
     2,
     Field::Branches,
     {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝1", " 2 : 左＝ 0  右＝ 0  枝＝2　 "}},
    {"NumberTakenBeforeItsValueIsRead",
     "7",
     0,
     Field::Root,
     {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝0"}},
    {"OperatorWritten",
     "1+2",
     2,
     Field::Op,
     {"根＝ 2", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝1", " 2 : 左＝ 1  右＝ 0  枝＝2　+"}},
    {"SignTaken", "-1", 1, Field::Branches, {"根＝ 0", " 1 : 左＝ 0  右＝ 0  枝＝1　 "}},
    {"NumberRead", "7", 1, Field::Value, {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝7"}},
};

// Inside this namespace the class hides the function exprtree::TableAtStep, so calls to the
// function must name its namespace.
class TableAtStep : public testing::TestWithParam<Moment> {};

TEST_P(TableAtStep, IsWhatTheStepsWroteSoFar) {
    const Moment& row = GetParam();
    const Recorded run = Record(row.text);
    std::size_t count = 0;
    // Stops at the first write of the field. A field can be written again, as the root is in
    // "1+2", first 1 and then 2, and a row can ask only for the first.
    while (count < run.steps.size() &&
           !(run.steps[count].What == Step::Kind::Write && run.steps[count].Node == row.node &&
             run.steps[count].Target == row.field)) {
        ++count;
    }
    // A row whose write never comes fails here, before the whole table is compared in its place.
    ASSERT_LT(count, run.steps.size());
    // count is the index of the write, so one more step is needed to take it in: for "7" the
    // root's write has index 7, and the table is read after 8 steps.
    EXPECT_EQ(ListingLines(TableAfter(run.steps, count + 1)), row.listing);
}

INSTANTIATE_TEST_SUITE_P(Steps, TableAtStep, testing::ValuesIn(Moments), RowName());

// googletest registers the rows above as Steps/TableAtStep, so this plain test can use the same
// suite name without a clash.
TEST(TableAtStep, BeforeAnyStepIsEmptyAndPastTheLastIsTheWholeTable) {
    const Recorded run = Record("12+3^5^(-1/2)*(67-8+912)");
    EXPECT_EQ(ListingLines(TableAfter(run.steps, 0)), std::vector<std::string>{"根＝ 0"});
    // Five steps too many must give the same as all of them: the replay ends with the list.
    EXPECT_EQ(ListingLines(TableAfter(run.steps, run.steps.size() + 5)), ListingLines(run.table));
}

// Moment lists the bare table, where a value not yet read is 0; here the lines come from
// WriteViewsAt, which leaves it blank.
struct Shown {
    const char* name;
    std::string text;
    // The views after this many steps; all of them for SIZE_MAX.
    std::size_t count;
    std::vector<std::string> listing;
    // Drawn from the root down, so a node not yet linked is absent: after 16 steps of "10+2" node
    // 2 is in the listing, but the root is still 1 and only the 10 is drawn.
    std::vector<std::string> tree;
};

// What the stepper shows: a number's value not yet read is blank, and the
// last step shows the conversion's own views, none after a run-time error.
const Shown ShownViews[] = {
    {"NumberTakenBeforeItsValueIsRead",
     "7",
     8,
     {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝ "},
     {"Route", "   └  "}},
    {"ValueRead", "7", 10, {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝7"}, {"Route", "   └ 7"}},
    {"OperatorNotYetWritten",
     "10+2",
     16,
     {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝10", " 2 : 左＝ 0  右＝ 0  枝＝2　 "},
     {"Route", "   └ 10"}},
    {"LastStepOfAnInvalidText",
     "1+",
     SIZE_MAX,
     {"根＝ 2", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝1", " 2 : 左＝ 1  右＝ 0  枝＝2　+"},
     {"Route", "   │   ┌ 1", "   └ + ┤"}},
    {"LastStepAfterARunTimeError", "1+2147483600", SIZE_MAX, {}, {}},
};

class StepperViews : public testing::TestWithParam<Shown> {};

TEST_P(StepperViews, ShowWhatIsWrittenSoFar) {
    const Shown& row = GetParam();
    const Recorded run = Record(row.text);
    std::vector<std::string> listing;
    std::vector<std::string> tree;
    // SIZE_MAX is cut to the length of this run's list, so a row can ask for the last step without
    // counting. The sinks copy each line, so the lists own their text.
    WriteViewsAt(
        exprtree::TableAtStep(run.steps, std::min(row.count, run.steps.size())), run.result,
        [&](std::string_view line) { listing.emplace_back(line); },
        [&](std::string_view line) { tree.emplace_back(line); });
    EXPECT_EQ(listing, row.listing);
    EXPECT_EQ(tree, row.tree);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepperViews, testing::ValuesIn(ShownViews), RowName());

// "1+": the order in which the parser works, step by step.
TEST(Steps, OfOnePlusFollowTheParser) {
    const Recorded run = Record("1+");
    std::vector<std::string> seen;
    for (const Step& step : run.steps) {
        std::string line(NameOf(step.What));
        switch (step.What) {
        case Step::Kind::Enter:
        case Step::Kind::Leave:
            line += " " + std::string(NameOf(step.Procedure)) + " " + std::to_string(step.Position);
            break;
        case Step::Kind::Scan:
            // At the end of the text Char adds nothing, which gives the line scan 3 ''.
            line += " " + std::to_string(step.Position) + " '" + step.Char + "'";
            break;
        case Step::Kind::Write:
            // The value is printed as a number whatever the field, so an operator shows as its
            // character code, 43 for '+'.
            line += " " + std::to_string(step.Node) + "." + std::string(NameOf(step.Target)) + "=" +
                    std::to_string(step.Value);
            break;
        case Step::Kind::Message:
            line += " " + std::to_string(step.Position);
            break;
        case Step::Kind::Halt:
            break;
        }
        seen.push_back(line);
    }
    // The scanner is one character ahead: '+' is scanned before the value of the 1 is written. The
    // new operator's node takes the old root as its left child before the root moves to it, and
    // its operator is written last. After the message nothing more is scanned, and the procedures
    // still open are left from the innermost out, all at position 3.
    const std::vector<std::string> expected = {
        "scan 1 '1'",         "enter expression 1", "enter term 1",       "enter signed 1",
        "enter power 1",      "enter primary 1",    "write 1.branches=0", "write 0.root=1",
        "scan 2 '+'",         "write 1.value=1",    "leave primary 2",    "leave power 2",
        "leave signed 2",     "leave term 2",       "write 2.branches=2", "write 2.left=1",
        "write 0.root=2",     "write 2.op=43",      "scan 3 ''",          "enter term 3",
        "enter signed 3",     "enter power 3",      "enter primary 3",    "message 3",
        "leave primary 3",    "leave power 3",      "leave signed 3",     "leave term 3",
        "leave expression 3",
    };
    // The whole list is compared, so a step added, dropped or moved in the parser fails here, even
    // where the finished table stays the same.
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace exprtree::test
