// What the views' lines stand for: the root line and the title, each
// node's line in both views, finished and while stepping, and the line a
// stepper's step wrote.

#include "ViewLines.h"

#include "ConversionSupport.h"
#include "Convert.h"
#include "ResultViews.h"
#include "StepViews.h"

#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

// The table the views show of text after step steps, or finished for -1.
struct Shown {
    NodeTable table;
    StepList steps;
    // Must stay below table and steps: members are initialised in the order declared, and Convert,
    // which gives this value, writes into both.
    ConvertResult result;
    SteppedTable stepped;
    // Step 0 is a state of its own, the table before anything is done, so the test is for 0 or
    // more, and -1 means finished.
    bool stepping;

    Shown(const std::string& text, int step)
        : result(Convert(table, text, nullptr, &steps)), stepping(step >= 0) {
        if (stepping) {
            stepped = TableAtStep(steps, static_cast<std::size_t>(step));
        }
    }
    // The tables behind the reference are members, so callers keep the Shown in a variable for as
    // long as they use it.
    const NodeTable& Table() const {
        return stepping ? TableShownAt(stepped, result) : TableShown(table, result);
    }
};

struct LinesRow {
    const char* name;
    std::string text;
    int step;
    std::vector<TNodeIndex> listing;
    std::vector<TNodeIndex> tree;
};

// Nodes are numbered as they are taken: in "1+2" the 1 is node 1, the "+" node 2 and the 2 node 3,
// so the finished root is 2. While stepping, the listing shows a node as soon as it is taken, the
// tree once it hangs from the root: after 24 steps node 3 is in the listing alone.
const LinesRow LinesRows[] = {
    {"Finished", "1+2", -1, {2, 1, 2, 3}, {2, 1, 2, 3}},
    {"Partial", "1+(", -1, {2, 1, 2}, {2, 1, 2}},
    {"NoNode", "x", -1, {0}, {0}},
    {"RunTimeError", "2147483600", -1, {0}, {0}},
    {"NoStepYet", "1+2", 0, {0}, {0}},
    {"NodeBeforeTheRoot", "1+2", 7, {0, 1}, {0}},
    {"OperatorBesideTheRoot", "1+2", 15, {1, 1, 2}, {1, 1}},
    {"OperatorHoldingTheRootsTree", "1+2", 16, {1, 1, 2}, {1, 1}},
    {"OperatorTheRoot", "1+2", 17, {2, 1, 2}, {2, 1, 2}},
    {"NumberNotYetLinked", "1+2", 24, {2, 1, 2, 3}, {2, 1, 2}},
    {"MultiplicationHoldingTheRightOperand", "1+2*3", 32, {2, 1, 2, 3, 4}, {2, 1, 2, 3}},
};

class ViewLines : public testing::TestWithParam<LinesRow> {};

TEST_P(ViewLines, StandForTheRootAndTheNodesDrawn) {
    const LinesRow& row = GetParam();
    const Shown shown(row.text, row.step);
    EXPECT_EQ(NodesOfLines(shown.Table(), View::Listing), row.listing);
    EXPECT_EQ(NodesOfLines(shown.Table(), View::Tree), row.tree);
    for (const View view : {View::Listing, View::Tree}) {
        const std::vector<TNodeIndex>& lines = view == View::Listing ? row.listing : row.tree;
        // One past the last line, like -1, stands for no node; a click or caret outside the lines
        // must not yield one.
        EXPECT_EQ(NodeOfLine(shown.Table(), view, static_cast<int>(lines.size())), 0);
        EXPECT_EQ(NodeOfLine(shown.Table(), view, -1), 0);
        for (std::size_t line = 1; line < lines.size(); ++line) {
            EXPECT_EQ(LineOfNode(shown.Table(), view, lines[line]), static_cast<int>(line));
        }
    }
    EXPECT_EQ(LinkedLine(shown.Table(), View::Listing, 0), 0);
    EXPECT_EQ(LinkedLine(shown.Table(), View::Tree, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, ViewLines, testing::ValuesIn(LinesRows), RowName());

// At every step of each text, the tree's lines are as many as it draws,
// each node's line draws that node, and a line linked from the other view
// stands for the same node.
TEST(ViewLines, AreTheLinesTheViewsDrawAtEveryStep) {
    for (const std::string text : {"12+3^5^(-1/2)*(67-8+912)", "--1+-(+2)", "(1*(2+", "1-2*3^4"}) {
        // Converted once just to learn how many steps there are; k then runs from 0 to that
        // number, both included.
        const Shown whole(text, -1);
        for (std::size_t k = 0; k <= whole.steps.size(); ++k) {
            const Shown shown(text, static_cast<int>(k));
            const NodeTable& table = shown.Table();
            const std::vector<std::string> tree = TreeLines(table);
            const std::vector<TNodeIndex> nodes = NodesOfLines(table, View::Tree);
            // Fatal, because the loop below uses the line numbers of nodes as indexes into tree.
            ASSERT_EQ(nodes.size(), tree.size()) << text << " step " << k;
            ASSERT_EQ(NodesOfLines(table, View::Listing).size(), ListingLines(table).size());
            for (std::size_t line = 1; line < nodes.size(); ++line) {
                const TNode& node = table.Nodes[nodes[line]];
                // The space before a number keeps 2 from being found in a line that shows 12.
                const std::string label =
                    node.Branches == 0 ? " " + std::to_string(node.Value) : std::string(1, node.Op);
                ASSERT_NE(tree[line].find(label), std::string::npos) << text << " step " << k;
                // The round trip starts from the tree, since while stepping a node in the listing
                // may not have a line in the tree yet.
                const int linked = LinkedLine(table, View::Tree, static_cast<int>(line));
                ASSERT_EQ(NodeOfLine(table, View::Listing, linked), nodes[line]);
                ASSERT_EQ(LinkedLine(table, View::Listing, linked), static_cast<int>(line));
            }
        }
    }
}

// In a finished table both views' line k is node k.
TEST(ViewLines, AreOneNodeInBothViewsOnceFinished) {
    for (const std::string text : {"12+3^5^(-1/2)*(67-8+912)", "--1+-(+2)", "(1*(2+", "1-2*3^4"}) {
        const Shown shown(text, -1);
        EXPECT_EQ(NodesOfLines(shown.Table(), View::Listing),
                  NodesOfLines(shown.Table(), View::Tree))
            << text;
    }
}

struct WrittenRow {
    const char* name;
    Step step;
    View view;
    int line;
};

// Sets the kind, the node and the field, which is what the rows below tell apart.
Step Write(TNodeIndex node, Field field) {
    Step step;
    step.What = Step::Kind::Write;
    step.Node = node;
    step.Target = field;
    return step;
}

// For steps that write to no node, so neither node nor field is given.
Step OfKind(Step::Kind kind) {
    Step step;
    step.What = kind;
    return step;
}

// After 24 steps of 1+2: the "+" is the root over the 1, and the 2 is
// taken but not yet linked.
const WrittenRow WrittenRows[] = {
    {"RootIsTheRootLine", Write(0, Field::Root), View::Listing, 0},
    {"RootIsTheTitle", Write(0, Field::Root), View::Tree, 0},
    {"OperatorIsItsNodesLine", Write(2, Field::Op), View::Tree, 2},
    {"TakenIsItsListingLine", Write(3, Field::Branches), View::Listing, 3},
    {"TakenIsNotYetInTheTree", Write(3, Field::Branches), View::Tree, -1},
    {"ANodeNotShownHasNoLine", Write(9, Field::Left), View::Listing, -1},
    {"AScanWritesNothing", OfKind(Step::Kind::Scan), View::Listing, -1},
    {"AMessageWritesNothing", OfKind(Step::Kind::Message), View::Tree, -1},
};

// Inside this namespace the class hides the function of the same name, so the test calls that one
// as exprtree::LineWritten.
class LineWritten : public testing::TestWithParam<WrittenRow> {};

TEST_P(LineWritten, IsTheLineOfWhatTheStepWrote) {
    const Shown shown("1+2", 24);
    EXPECT_EQ(exprtree::LineWritten(GetParam().step, shown.Table(), GetParam().view),
              GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Steps, LineWritten, testing::ValuesIn(WrittenRows), RowName());

} // namespace
} // namespace exprtree::test
