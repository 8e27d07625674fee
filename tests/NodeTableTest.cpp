/*
 * Checks the node table on its own, without a parser, and the wording of the error box. Nodes are
 * numbered from 1, which leaves 0 free to mean a missing child or a refused node.
 */
#include "NodeTable.h"

#include "ConversionSupport.h"
#include "RunTimeError.h"

#include <gtest/gtest.h>

namespace exprtree {
namespace {

using test::PrintTo;

TEST(NodeTable, NewNodeClearsLinksButKeepsOldOpAndValue) {
    NodeTable table;
    // Fills the slot before it is handed out, as an earlier use of the table would have left it.
    table.Nodes[1] = TNode{3, 4, 2, '*', 77};
    EXPECT_EQ(table.NewNode(1), 1);
    EXPECT_EQ(table.Nodes[1].LeftChild, 0);
    EXPECT_EQ(table.Nodes[1].RightChild, 0);
    EXPECT_EQ(table.Nodes[1].Branches, 1);
    EXPECT_EQ(table.Nodes[1].Op, '*');
    EXPECT_EQ(table.Nodes[1].Value, 77);
}

TEST(NodeTable, HoldsExactlyMaxNodes) {
    NodeTable table;
    for (int i = 1; i <= MaxNodes; ++i) {
        ASSERT_EQ(table.NewNode(0), i);
    }
    // Kept to show that the refused call does not touch the last node: its branches stay 0, not 2.
    const TNode last = table.Nodes[MaxNodes];
    EXPECT_EQ(table.NewNode(2), 0);
    EXPECT_EQ(table.NodeCount, MaxNodes);
    EXPECT_EQ(table.Nodes[MaxNodes].Branches, last.Branches);
}

struct BoxText {
    const char* name;
    std::string message;
    std::string shown;
};

class ErrorBox : public testing::TestWithParam<BoxText> {};

// A full stop is added unless the message is empty or already ends in "." or "!".
TEST_P(ErrorBox, ClosesMessageWithFullStopByRule) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

const BoxText BoxTexts[] = {
    {"Range", std::string(MessageOf(RunTimeError::Range)), "範囲チェックエラー."},
    {"Overflow", std::string(MessageOf(RunTimeError::Overflow)), "整数のオーバーフロー."},
    {"Empty", "", ""},
    {"EndsInFullStop", "done.", "done."},
    {"EndsInBang", "stop!", "stop!"},
    {"EndsInLetter", "fail", "fail."},
    {"EndsInSlash", "a/", "a/."},
};

INSTANTIATE_TEST_SUITE_P(RunTimeError, ErrorBox, testing::ValuesIn(BoxTexts), test::RowName());

} // namespace
} // namespace exprtree
