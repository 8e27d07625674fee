// What the views' lines stand for: the root line and the title, each
// node's line, and the line a stepper's step wrote.

#include "ViewLines.h"

#include "ConversionSupport.h"
#include "Convert.h"
#include "ResultViews.h"

#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

struct LineRow {
    const char* name;
    std::string text;
    int line;
    // The node of the line; the line of that node, -1 for none.
    int node;
    int lineOfNode;
};

const LineRow LineRows[] = {
    {"RootLineIsTheRoot", "1+2", 0, 2, 2},
    {"NodeLineIsItsNode", "1+2", 3, 3, 3},
    {"FirstNodeLine", "1+2", 1, 1, 1},
    {"PastTheLastLine", "1+2", 4, 0, -1},
    {"NoLine", "1+2", -1, 0, -1},
    {"PartialTableKeepsItsRoot", "1+(", 0, 2, 2},
    {"NoNodeNoRoot", "x", 0, 0, -1},
    {"RunTimeErrorShowsNoNode", "2147483600", 0, 0, -1},
    {"RunTimeErrorShowsNoNodeLine", "2147483600", 1, 0, -1},
};

class ViewLines : public testing::TestWithParam<LineRow> {};

TEST_P(ViewLines, StandForTheRootAndTheNodes) {
    const LineRow& row = GetParam();
    NodeTable table;
    const NodeTable& shown = TableShown(table, Convert(table, row.text));
    EXPECT_EQ(NodeOfLine(shown, row.line), row.node);
    EXPECT_EQ(LineOfNode(shown, NodeOfLine(shown, row.line)), row.lineOfNode);
}

INSTANTIATE_TEST_SUITE_P(Lines, ViewLines, testing::ValuesIn(LineRows), RowName());

// Every node's line stands for it, in the listing's and the tree's numbering
// alike.
TEST(ViewLines, EachNodeIsItsOwnLine) {
    NodeTable table;
    const NodeTable& shown = TableShown(table, Convert(table, "12+3^5^(-1/2)*(67-8+912)"));
    ASSERT_EQ(ListingLines(shown).size(), TreeLines(shown).size());
    for (TNodeIndex node = 1; node <= shown.NodeCount; ++node) {
        EXPECT_EQ(NodeOfLine(shown, LineOfNode(shown, node)), node);
    }
    EXPECT_EQ(LineOfNode(shown, 0), -1);
    EXPECT_EQ(LineOfNode(shown, shown.NodeCount + 1), -1);
}

struct WrittenRow {
    const char* name;
    Step step;
    int line;
};

Step Write(TNodeIndex node, Field field) {
    Step step;
    step.What = Step::Kind::Write;
    step.Node = node;
    step.Target = field;
    return step;
}

Step OfKind(Step::Kind kind) {
    Step step;
    step.What = kind;
    return step;
}

const WrittenRow WrittenRows[] = {
    {"RootIsTheRootLine", Write(0, Field::Root), 0},
    {"OperatorIsItsNodesLine", Write(2, Field::Op), 2},
    {"ValueIsItsNodesLine", Write(3, Field::Value), 3},
    {"ANodeNotShownHasNoLine", Write(9, Field::Left), -1},
    {"AScanWritesNothing", OfKind(Step::Kind::Scan), -1},
    {"AMessageWritesNothing", OfKind(Step::Kind::Message), -1},
};

class LineWritten : public testing::TestWithParam<WrittenRow> {};

TEST_P(LineWritten, IsTheLineOfWhatTheStepWrote) {
    NodeTable table;
    (void)Convert(table, "1+2");
    EXPECT_EQ(exprtree::LineWritten(GetParam().step, table), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Steps, LineWritten, testing::ValuesIn(WrittenRows), RowName());

} // namespace
} // namespace exprtree::test
