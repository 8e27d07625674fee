// What a conversion decided, as every front end reads it, and what the
// views show of it.

#include "ConversionSupport.h"
#include "Convert.h"
#include "ResultViews.h"

#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

using Lines = std::vector<std::string>;

struct Ending {
    const char* name;
    std::string text;
    Outcome ended;
    unsigned position;
    RunTimeError error;
    Limit passed;
    // The error's name for a program, and the user's text of the outcome.
    const char* errorName;
    const char* status;
    // Lines of the listing and of the tree, each; 0 for empty views.
    std::size_t lines;
};

const Ending Endings[] = {
    {"Accepted", "1+2", Outcome::Accepted, 0, RunTimeError::None, Limit::None, "", "", 4},
    {"InvalidKeepsWhatWasBuilt", "12 +3", Outcome::Invalid, 3, RunTimeError::None, Limit::None, "",
     "3文字目が不適当です", 2},
    {"InvalidAtTheEnd", "1+", Outcome::Invalid, 3, RunTimeError::None, Limit::None, "",
     "3文字目が不適当です", 3},
    {"InvalidFirst", "", Outcome::Invalid, 1, RunTimeError::None, Limit::None, "",
     "1文字目が不適当です", 1},
    {"InvalidAtPosition255", Repeat(" ", 254) + "x", Outcome::Invalid, 255, RunTimeError::None,
     Limit::None, "", "255文字目が不適当です", 1},
    {"TableFull", Repeat("-", 100) + "1", Outcome::Halted, 0, RunTimeError::Range, Limit::Nodes,
     "range", "範囲チェックエラー.", 0},
    {"LiteralTooLarge", std::to_string(LargestLiteral + 1), Outcome::Halted, 0,
     RunTimeError::Overflow, Limit::Literal, "overflow", "整数のオーバーフロー.", 0},
    {"PastPosition255", Repeat(" ", 255) + "1", Outcome::Halted, 0, RunTimeError::Overflow,
     Limit::Position, "overflow", "整数のオーバーフロー.", 0},
};

class Result : public testing::TestWithParam<Ending> {};

TEST_P(Result, SaysHowTheConversionEnded) {
    const Ending& row = GetParam();
    NodeTable table;
    const ConvertResult result = Convert(table, row.text);
    EXPECT_EQ(result.Ended, row.ended);
    EXPECT_EQ(result.Position, row.position);
    EXPECT_EQ(result.Error, row.error);
    EXPECT_EQ(NameOf(result.Error), row.errorName);
    EXPECT_EQ(result.Passed, row.passed);
    EXPECT_EQ(StatusText(result), row.status);
    EXPECT_EQ(table.ErrorFlag, row.ended == Outcome::Invalid);
    // Only recorded steps say what could have stood at the invalid character.
    EXPECT_EQ(result.Expected, "");
}

// The rule every front end follows: after a run-time error nothing of the
// table is shown, not even the views' first lines.
TEST_P(Result, GivesViewsEmptyOnlyAfterARunTimeError) {
    const Ending& row = GetParam();
    NodeTable table;
    const ConvertResult result = Convert(table, row.text);
    Lines listing;
    Lines tree;
    WriteViews(
        table, result, [&](std::string_view line) { listing.emplace_back(line); },
        [&](std::string_view line) { tree.emplace_back(line); });
    EXPECT_EQ(listing.size(), row.lines);
    EXPECT_EQ(tree.size(), row.lines);
    if (row.ended != Outcome::Halted) {
        EXPECT_EQ(listing, ListingLines(table));
        EXPECT_EQ(tree, TreeLines(table));
    }
    const NodeTable& shown = TableShown(table, result);
    EXPECT_EQ(shown.NodeCount, row.ended == Outcome::Halted ? 0 : table.NodeCount);
    EXPECT_EQ(shown.Root, row.ended == Outcome::Halted ? 0 : table.Root);
}

INSTANTIATE_TEST_SUITE_P(Conversions, Result, testing::ValuesIn(Endings), RowName());

// A table left by a halted conversion still holds nodes; what is shown of
// it must not.
TEST(Result, ShowsNothingOfAFullTableAfterTheRangeError) {
    NodeTable table;
    const ConvertResult result = Convert(table, Repeat("-", 100) + "1");
    ASSERT_EQ(table.NodeCount, MaxNodes);
    EXPECT_EQ(TableShown(table, result).NodeCount, 0);
}

TEST(Result, RecordingTellsWhatCouldStandAtTheInvalidCharacter) {
    NodeTable table;
    StepList steps;
    const ConvertResult result = Convert(table, "12 +3", nullptr, &steps);
    EXPECT_EQ(result.Ended, Outcome::Invalid);
    EXPECT_EQ(result.Expected, "*+-/0123456789^");
    EXPECT_TRUE(result.CouldEnd);
}

} // namespace
} // namespace exprtree::test
