// The span of each node: the part of the text the node stands for.

#include "ConversionSupport.h"
#include "Convert.h"
#include "Notation.h"

#include <gtest/gtest.h>
#include <utility>

namespace exprtree::test {
namespace {

using Spans = std::vector<std::pair<unsigned, unsigned>>;

// Converts text into the caller's table and returns the spans in node order. Nodes count from 1
// and the vector from 0, so node i's span is at index i - 1. A halted conversion fails the test
// but does not stop it.
Spans SpansOf(const std::string& text, NodeTable& table) {
    SpanTable spans{};
    const ConvertResult result = Convert(table, text, &spans);
    EXPECT_NE(result.Ended, Outcome::Halted);
    Spans found;
    for (int i = 1; i <= table.NodeCount; ++i) {
        found.emplace_back(spans[i].First, spans[i].Last);
    }
    return found;
}

struct Spanned {
    const char* name;
    std::string text;
    // Left empty in ValidTexts, since SpanText works from the spans the conversion gives.
    Spans spans;
};

class NodeSpan : public testing::TestWithParam<Spanned> {};

TEST_P(NodeSpan, CoversWhatTheRuleTook) {
    NodeTable table;
    EXPECT_EQ(SpansOf(GetParam().text, table), GetParam().spans);
}

// Positions count from 1 and both ends are included. An operator comes before its right operand:
// in "1-2-3" node 2 is the first minus, over 1 to 3, and node 3 is the "2". Parentheses belong to
// the operator around them, not to what they hold: in "(1+2)*3" the sum has 2 to 4, the product 1
// to 7.
const Spanned SpannedTexts[] = {
    {"NumberIsItsDigits", "912", {{1, 3}}},
    {"LeftAssociative", "1-2-3", {{1, 1}, {1, 3}, {3, 3}, {1, 5}, {5, 5}}},
    {"PowerRightAssociative", "2^3^4", {{1, 1}, {1, 5}, {3, 3}, {3, 5}, {5, 5}}},
    {"NoBlankAtEitherEnd", "  1+ 2", {{3, 3}, {3, 6}, {6, 6}}},
    {"ParenthesesOfAnOperand", "(1+2)*3", {{2, 2}, {2, 4}, {4, 4}, {1, 7}, {7, 7}}},
    {"BlanksInsideParentheses", "2*( 3)", {{1, 1}, {1, 6}, {5, 5}}},
    {"SignThroughItsOperand", "-(1)^2", {{1, 6}, {3, 3}, {2, 6}, {6, 6}}},
    {"SignChain", "+-7", {{1, 3}, {2, 3}, {3, 3}}},
    {"OperatorWithoutRightOperand", "1+x", {{1, 1}, {1, 2}}},
    {"SignWithoutOperand", "-x", {{1, 1}}},
    {"UnclosedParenthesis", "(1+2", {{2, 2}, {2, 4}, {4, 4}}},
    {"MissingOperandInParentheses", "2*(3+)", {{1, 1}, {1, 5}, {4, 4}, {4, 5}}},
};

INSTANTIATE_TEST_SUITE_P(Spans, NodeSpan, testing::ValuesIn(SpannedTexts), RowName());

// The text under a node's span, converted on its own, gives that node's
// subtree.
class SpanText : public testing::TestWithParam<Spanned> {};

TEST_P(SpanText, ParsesToTheNodesSubtree) {
    NodeTable table;
    const std::string& text = GetParam().text;
    const Spans spans = SpansOf(text, table);
    // A node cut short by an error, such as the "1+" of "1+x", would not convert on its own.
    ASSERT_TRUE(table.ErrorFlag == false);
    for (int i = 1; i <= table.NodeCount; ++i) {
        const auto [first, last] = spans[i - 1];
        // A span of 3 to 6 in "  1+ 2" becomes substr(2, 4), which is "1+ 2".
        const std::string part = text.substr(first - 1, last - first + 1);
        // The copy keeps every node and only moves the root to node i. Its node numbers differ
        // from those of the part converted alone, so the infix lines are compared, not the
        // listings.
        NodeTable subtree = table;
        subtree.Root = static_cast<TNodeIndex>(i);
        NodeTable alone;
        EXPECT_TRUE(ConvertCollecting(alone, part).empty()) << part;
        EXPECT_EQ(NotationLine(alone, Notation::Infix), NotationLine(subtree, Notation::Infix))
            << "node " << i << ": " << part;
    }
}

const Spanned ValidTexts[] = {
    {"DefaultText", "12+3^5^(-1/2)*(67-8+912)", {}},
    {"SignsAndPowers", "-(1+2)^-3*(4)", {}},
    {"NestedParentheses", "((1))-((2)*(3))", {}},
    {"Mixed", "1/-2^+3-4*(5-6)/7", {}},
    {"Blanks", " 1+ ( 2* -3)^ 4", {}},
    {"PowerOfPower", "2^(3^4)^5", {}},
};

INSTANTIATE_TEST_SUITE_P(Spans, SpanText, testing::ValuesIn(ValidTexts), RowName());

// Without spans asked for, the conversion is the same.
TEST(Spans, AskingChangesNothingElse) {
    // These rows hold invalid texts too, so the error flag is checked both set and clear.
    for (const Spanned& row : SpannedTexts) {
        NodeTable plain;
        NodeTable spanned;
        const std::vector<std::string> messages = ConvertCollecting(plain, row.text);
        SpansOf(row.text, spanned);
        EXPECT_EQ(ListingLines(spanned), ListingLines(plain)) << row.name;
        EXPECT_EQ(spanned.ErrorFlag, !messages.empty()) << row.name;
    }
}

} // namespace
} // namespace exprtree::test
