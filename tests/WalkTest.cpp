// The walk of the tree in the notations' orders: which nodes it visits in
// what order, for whole and partial trees, and what it says at each visit
// in both languages.

#include "Walk.h"

#include "ConversionSupport.h"
#include "Convert.h"
#include "ResultViews.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace exprtree::test {
namespace {

// Goes through TableShown, not the raw table, because the outcome decides what there is to walk:
// stopped text keeps its partial tree, while a run-time error leaves no visits.
NodeTable Shown(std::string_view text) {
    NodeTable table;
    const ConvertResult result = Convert(table, text);
    return TableShown(table, result);
}

struct Order {
    const char* name;
    std::string text;
    Notation notation;
    std::vector<TNodeIndex> visits;
};

// Nodes are numbered as the text creates them, so "1+2*3" gives 1, + = 2, 2 = 3, * = 4 and 3 = 5;
// prefix order then starts at the root, 2, and goes 1, 4, 3, 5. Parentheses take no number, which
// leaves "((7))" with node 1 alone. "1-2-3" groups to the left, so its root is 4.
const Order Orders[] = {
    {"PreorderRootFirst", "1+2*3", Notation::Prefix, {2, 1, 4, 3, 5}},
    {"InorderLeftRootRight", "1+2*3", Notation::Infix, {1, 2, 3, 4, 5}},
    {"PostorderRootLast", "1+2*3", Notation::Postfix, {1, 3, 5, 4, 2}},
    {"PreorderOfLeftChain", "1-2-3", Notation::Prefix, {4, 2, 1, 3, 5}},
    {"InorderOfRightChain", "2^3^4", Notation::Infix, {1, 2, 3, 4, 5}},
    {"PostorderOfSigns", "-+1", Notation::Postfix, {3, 2, 1}},
    {"InorderSignBeforeOperand", "-2^2", Notation::Infix, {1, 2, 3, 4}},
    {"OneNumber", "((7))", Notation::Prefix, {1}},
    // A partial tree: the missing operand is no visit.
    {"PartialTreeSkipsTheMissing", "2^(1*", Notation::Postfix, {1, 3, 4, 2}},
    {"EmptyText", "", Notation::Prefix, {}},
    {"RunTimeError", "2147483647", Notation::Infix, {}},
};

class WalkOrder : public testing::TestWithParam<Order> {};

TEST_P(WalkOrder, VisitsTheNodesWhereTheNotationWritesThem) {
    EXPECT_EQ(VisitOrder(Shown(GetParam().text), GetParam().notation), GetParam().visits);
}

INSTANTIATE_TEST_SUITE_P(Walk, WalkOrder, testing::ValuesIn(Orders), RowName());

// Each node of a tree is visited once in every order.
TEST(Walk, EveryOrderVisitsEachNodeOnce) {
    for (const std::string text : {"12+3^5^(-1/2)*(67-8+912)", "(1+2)*(3-4)", "-2^2+-(+3)"}) {
        const NodeTable table = Shown(text);
        for (const Notation notation : {Notation::Prefix, Notation::Infix, Notation::Postfix}) {
            std::vector<TNodeIndex> visits = VisitOrder(table, notation);
            // Sorting drops the order and keeps the counts: a node visited twice or left out makes
            // the list differ from 1 to NodeCount.
            std::sort(visits.begin(), visits.end());
            std::vector<TNodeIndex> nodes(table.NodeCount);
            // Node numbers start at 1, since 0 stands for a missing child.
            std::iota(nodes.begin(), nodes.end(), TNodeIndex{1});
            EXPECT_EQ(visits, nodes) << text << ' ' << NameOf(notation);
        }
    }
}

struct Visited {
    const char* name;
    std::string text;
    Notation notation;
    // 1-based.
    std::size_t visit;
    std::string japanese;
    std::string english;
};

// The wording depends on the notation and on the number of operands. A sign is written neg or pos
// in prefix and postfix, but as itself in infix. In "1*x" the missing operand is no visit, so *
// comes second in postfix, after node 1, and is still described as having operands.
const Visited Sentences[] = {
    {"NumberInAnyOrder", "1+2*3", Notation::Prefix, 2, "節点 1 (1) を訪れる: 数をそのまま書く",
     "Visit node 1 (1): write the number"},
    {"OperatorBefore", "1+2*3", Notation::Prefix, 1, "節点 2 (+) を訪れる: 被演算子の前に書く",
     "Visit node 2 (+): write it before its operands"},
    {"OperatorBetween", "1+2*3", Notation::Infix, 2,
     "節点 2 (+) を訪れる: 2 つの被演算子の間に書く",
     "Visit node 2 (+): write it between its operands"},
    {"OperatorAfter", "1+2*3", Notation::Postfix, 4, "節点 4 (*) を訪れる: 被演算子の後に書く",
     "Visit node 4 (*): write it after its operands"},
    {"SignBeforeInPrefix", "-3", Notation::Prefix, 1, "節点 1 (neg) を訪れる: 被演算子の前に書く",
     "Visit node 1 (neg): write it before its operand"},
    {"SignBeforeInInfix", "-3", Notation::Infix, 1, "節点 1 (-) を訪れる: 被演算子の前に書く",
     "Visit node 1 (-): write it before its operand"},
    {"SignAfterInPostfix", "+3", Notation::Postfix, 2, "節点 1 (pos) を訪れる: 被演算子の後に書く",
     "Visit node 1 (pos): write it after its operand"},
    {"OperatorOfPartialTree", "1*x", Notation::Postfix, 2,
     "節点 2 (*) を訪れる: 被演算子の後に書く", "Visit node 2 (*): write it after its operands"},
};

class VisitSaid : public testing::TestWithParam<Visited> {};

TEST_P(VisitSaid, SaysTheNodeItsTokenAndWhereItIsWritten) {
    const Visited& row = GetParam();
    const NodeTable table = Shown(row.text);
    // The rows count visits from 1 and the vector from 0. With at(), a walk shorter than expected
    // throws and fails the test instead of reading past the end.
    EXPECT_EQ(WalkSentences(table, row.notation, Language::Japanese).at(row.visit - 1),
              row.japanese);
    EXPECT_EQ(WalkSentences(table, row.notation, Language::English).at(row.visit - 1), row.english);
}

INSTANTIATE_TEST_SUITE_P(Walk, VisitSaid, testing::ValuesIn(Sentences), RowName());

// On a table the stepper shows, a node with no value or operator yet says
// so: here the + before its operator is written, and the 2 before its value
// is read.
TEST(Walk, ANodeNotYetWrittenSaysSo) {
    NodeTable table;
    StepList steps;
    // The steps are recorded only when a StepList is passed; the rest of the test replays them
    // without converting again.
    ASSERT_EQ(Convert(table, "1+2", nullptr, &steps).Ended, Outcome::Accepted);
    std::vector<std::string> said;
    for (std::size_t count = 0; count < steps.size(); ++count) {
        // The pending values must be taken for the same count as the table, because together they
        // describe one moment of the conversion.
        const PendingValues pending = ValuesPending(steps, count);
        for (const std::string& sentence : WalkSentences(
                 TableAfter(steps, count), Notation::Postfix, Language::English, &pending)) {
            // A node can stay unwritten over several steps and repeat its sentence, so each
            // sentence is kept once, in the order first seen. That gives one for each of the nodes
            // 1, 2 and 3.
            if (sentence.find("nothing") != std::string::npos &&
                std::find(said.begin(), said.end(), sentence) == said.end()) {
                said.push_back(sentence);
            }
        }
    }
    EXPECT_EQ(said, (std::vector<std::string>{"Visit node 1: nothing is written in it yet",
                                              "Visit node 2: nothing is written in it yet",
                                              "Visit node 3: nothing is written in it yet"}));
    // Before the first step the table has no nodes, so even with pending values passed there is
    // nothing to say.
    const PendingValues none{};
    EXPECT_EQ(WalkSentences(TableAfter(steps, 0), Notation::Prefix, Language::Japanese, &none),
              std::vector<std::string>{});
}

// A sentence for each visit, none for an empty table.
TEST(Walk, OneSentenceAVisit) {
    // The four texts cover no text, a rejected first character, a whole tree of five nodes and a
    // partial one of four, so both the empty and the cut-off walks are compared in length.
    for (const std::string text : {"", "x", "1+2*3", "2^(1*"}) {
        const NodeTable table = Shown(text);
        for (const Language language : {Language::Japanese, Language::English}) {
            EXPECT_EQ(WalkSentences(table, Notation::Infix, language).size(),
                      VisitOrder(table, Notation::Infix).size())
                << text;
        }
    }
}

} // namespace
} // namespace exprtree::test
