// The tree drawn top-down: the tidy layout's properties, on finished
// tables, partial ones and the forests a table is while stepping.

#include "TreeLayout.h"

#include "ConversionSupport.h"
#include "Convert.h"
#include "LayoutChecks.h"

#include <gtest/gtest.h>
#include <utility>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

struct Drawn {
    const char* name;
    std::string text;
};

const Drawn Texts[] = {
    {"DefaultText", "12+3^5^(-1/2)*(67-8+912)"},
    {"Precedence", "1+2*3"},
    {"LeftChain", "1-2-3-4-5"},
    {"RightPowerChain", "2^3^4^5"},
    {"Signs", "--1+-(+2)"},
    {"SignBelowPower", "-2^2"},
    {"SignOverAWideNumber", "+2147d483600"},
    {"OperatorOverWideOperands", "-2147483599*(+1000)"},
    {"WideLabels", "2147483599*1+1000000000/7"},
    {"LeftChainOf100Nodes", "-" + Repeat("1+", 49) + "1"},
    {"SignChainOf100Nodes", Repeat("-", 99) + "1"},
    {"PowerChainOf99Nodes", Repeat("1^", 49) + "1"},
    {"DeepNest", Repeat("(", 126) + "1" + Repeat(")", 126)},
    {"NestedBothWays", "((1+2)*(3-(4/5)))^-(6+7*8)"},
    // Below the shallower operand, the outline goes on along a thread to
    // the deeper one's: its offset places the subtree beside.
    {"ThreadBelowAShallowRightOperand", "(1*2-3)/(4*5*6)"},
    {"ThreadBelowAShallowLeftOperand", "(1*(2*3))/(4-5*6)"},
    {"PartialOperator", "1+"},
    {"PartialSign", "-"},
    {"PartialInParentheses", "(1*(2+"},
    {"Empty", ""},
};

class Layout : public testing::TestWithParam<Drawn> {};

TEST_P(Layout, IsTidyForTheTable) {
    NodeTable table;
    ConvertCollecting(table, GetParam().text);
    EXPECT_EQ(LayoutViolation(table, LayOut(table)), "");
}

// Every step of the conversion, the forests between them included.
TEST_P(Layout, IsTidyAtEveryStep) {
    NodeTable table;
    StepList steps;
    (void)Convert(table, GetParam().text, nullptr, &steps);
    for (std::size_t k = 0; k <= steps.size(); ++k) {
        const NodeTable written = TableAfter(steps, k);
        ASSERT_EQ(LayoutViolation(written, LayOut(written)), "") << "after step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, Layout, testing::ValuesIn(Texts), RowName());

// While an operator takes its slot, it stands beside the tree, nothing
// dropped: "1+2" after the "+" is made and before it holds the 1.
TEST(Layout, DrawsANodeNotYetLinkedBesideTheTree) {
    NodeTable table;
    StepList steps;
    (void)Convert(table, "1+2", nullptr, &steps);
    std::size_t made = 0;
    while (!(steps[made].What == Step::Kind::Write && steps[made].Node == 2)) {
        ++made;
    }
    const NodeTable written = TableAfter(steps, made + 1);
    const TreeLayout layout = LayOut(written);
    ASSERT_EQ(written.NodeCount, 2);
    EXPECT_EQ(layout.Boxes[1].Row, 0);
    EXPECT_GT(layout.Boxes[1].Left, layout.Boxes[0].Left + layout.Boxes[0].Width);
    // Both operands of the new operator are still to come.
    EXPECT_EQ(layout.Missings.size(), 2u);
}

TEST(Layout, PlacesTheMissingOperandWhereTheParserWantedIt) {
    NodeTable table;
    ConvertCollecting(table, "1+");
    const TreeLayout layout = LayOut(table);
    ASSERT_EQ(layout.Missings.size(), 1u);
    EXPECT_EQ(layout.Missings[0].Parent, 2);
    EXPECT_FALSE(layout.Missings[0].Left);
    const TreeLayout::Box& place = layout.Boxes[layout.Missings[0].Box];
    EXPECT_EQ(place.Row, 1);
    EXPECT_GT(place.Left, layout.Boxes[0].Left);
}

// Subtrees are pushed together: the default text's picture is no wider
// than its widest row would be with every box of it side by side.
TEST(Layout, IsNarrow) {
    NodeTable table;
    ConvertCollecting(table, "1+2");
    const TreeLayout layout = LayOut(table);
    const int boxes = layout.Boxes[0].Width + layout.Boxes[2].Width;
    EXPECT_EQ(layout.Width, boxes + 3 * TreeLayout::Gap);
}

struct Spoiled {
    const char* name;
    void (*spoil)(TreeLayout& layout);
    const char* found;
};

// The checks above can fail: each row spoils a good layout of
// "(1+2)*(3-4)" one way, and the check names it (or begins so).
const Spoiled Spoils[] = {
    {"BoxTooNarrow", [](TreeLayout& layout) { layout.Boxes[0].Width -= 1; },
     "the box of node 1 is not as wide as its label"},
    {"OperandOnTheWrongSide",
     [](TreeLayout& layout) { std::swap(layout.Boxes[0].Left, layout.Boxes[2].Left); },
     "the operands not on their sides at node 2"},
    {"OperatorOffCentre", [](TreeLayout& layout) { layout.Boxes[1].Left += 4; },
     "an operator not centred between its operands at node 2"},
    {"OperandInTheWrongRow", [](TreeLayout& layout) { layout.Boxes[0].Row += 1; },
     "an operand not one row below its node"},
    {"BoxesTooClose",
     [](TreeLayout& layout) {
         // The right subtree moved left, and the root with it, centred.
         for (const int node : {5, 6, 7}) {
             layout.Boxes[node - 1].Left -= 20;
         }
         layout.Boxes[3].Left -= 10;
     },
     "two boxes of row"},
    {"SubtreesApart",
     [](TreeLayout& layout) {
         // The right subtree moved right, and the root with it, centred.
         for (const int node : {5, 6, 7}) {
             layout.Boxes[node - 1].Left += 2;
         }
         layout.Boxes[3].Left += 1;
         layout.Width += 2;
     },
     "subtrees not pushed together at node 4"},
    {"BoxOutside", [](TreeLayout& layout) { layout.Width = 10; }, "a box outside the picture"},
};

class SpoiledLayout : public testing::TestWithParam<Spoiled> {};

TEST_P(SpoiledLayout, IsFound) {
    NodeTable table;
    ConvertCollecting(table, "(1+2)*(3-4)");
    TreeLayout layout = LayOut(table);
    ASSERT_EQ(LayoutViolation(table, layout), "");
    GetParam().spoil(layout);
    const std::string found = GetParam().found;
    EXPECT_EQ(LayoutViolation(table, layout).substr(0, found.size()), found);
}

INSTANTIATE_TEST_SUITE_P(Checks, SpoiledLayout, testing::ValuesIn(Spoils), RowName());

TEST(SpoiledLayout, CrossingLinksAreFound) {
    NodeTable table;
    ConvertCollecting(table, "(1+2)*(3-4)");
    TreeLayout layout = LayOut(table);
    // The "+" and the "-" keep only their links to 2 and 3, whose boxes
    // change places: the links cross.
    layout.Edges = {{2, 3}, {6, 5}};
    std::swap(layout.Boxes[2].Left, layout.Boxes[4].Left);
    EXPECT_EQ(LayoutViolation(table, layout), "two links cross");
}

} // namespace
} // namespace exprtree::test
