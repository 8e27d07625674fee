// Where the picture's keys go, from the table of cases the page's and the
// window's tests read too, and what holds for every node at every step.

#include "PictureKeys.h"

#include "ConversionSupport.h"
#include "Convert.h"
#include "PictureKeyCases.h"
#include "ResultViews.h"
#include "StepViews.h"
#include "ViewLines.h"

#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

// The table and the picture a front end shows of text: the conversion's,
// or, while stepping, as the first step steps wrote them.
struct Showing {
    bool stepping;
    NodeTable converted;
    StepList steps;
    ConvertResult result;
    SteppedTable stepped;
    TreeLayout layout;

    Showing(const std::string& text, int step)
        : stepping(step >= 0), result(Convert(converted, text, nullptr, &steps)) {
        if (stepping) {
            stepped = TableAtStep(steps, static_cast<std::size_t>(step));
        }
        layout = stepping ? PictureAt(stepped, result) : LayOut(Shown());
    }

    const NodeTable& Shown() const {
        return stepping ? TableShownAt(stepped, result) : TableShown(converted, result);
    }
};

class PictureKeys : public testing::TestWithParam<PictureKeyCase> {};

TEST_P(PictureKeys, GoWhereTheTableSays) {
    const PictureKeyCase& row = GetParam();
    const Showing showing(row.text, row.step);
    ASSERT_LE(row.step, static_cast<int>(showing.steps.size()));
    const TNodeIndex from = NodeOfLine(showing.Shown(), View::Listing, row.line);
    const TNodeIndex to = NodeAfterKey(showing.layout, from, row.key);
    EXPECT_EQ(to, row.to);
    // The node chosen is its own line in the listing.
    EXPECT_EQ(LineOfNode(showing.Shown(), View::Listing, to), row.to == 0 ? -1 : row.to);
}

INSTANTIATE_TEST_SUITE_P(Fixture, PictureKeys, testing::ValuesIn(PictureKeyCases()), RowName());

// At every step of each text, from every node: each key lands on a node
// drawn; Down, where it moves, goes to a node whose Up comes back; Up,
// where it moves, to a node whose Down goes to its left operand, which
// stands before any other of its operands.
TEST(PictureKeys, MoveAmongTheNodesDrawnAtEveryStep) {
    for (const std::string text : {"12+3^5^(-1/2)*(67-8+912)", "--1+-(+2)", "(1*(2+", "1-2-3"}) {
        const Showing whole(text, -1);
        for (std::size_t k = 0; k <= whole.steps.size(); ++k) {
            const Showing showing(text, static_cast<int>(k));
            const auto count = static_cast<TNodeIndex>(showing.layout.NodeCount());
            for (TNodeIndex from = 1; from <= count; ++from) {
                for (const PictureKey key : {PictureKey::Left, PictureKey::Right, PictureKey::Up,
                                             PictureKey::Down, PictureKey::Home, PictureKey::End}) {
                    const TNodeIndex to = NodeAfterKey(showing.layout, from, key);
                    ASSERT_TRUE(to >= 1 && to <= count) << text << " step " << k;
                }
                const TNodeIndex down = NodeAfterKey(showing.layout, from, PictureKey::Down);
                if (down != from) {
                    ASSERT_EQ(NodeAfterKey(showing.layout, down, PictureKey::Up), from)
                        << text << " step " << k << " node " << int(from);
                }
                const TNodeIndex up = NodeAfterKey(showing.layout, from, PictureKey::Up);
                if (up != from) {
                    const TNodeIndex left = NodeAfterKey(showing.layout, up, PictureKey::Down);
                    ASSERT_TRUE(left != up && left <= from)
                        << text << " step " << k << " node " << int(from);
                }
            }
        }
    }
}

} // namespace
} // namespace exprtree::test
