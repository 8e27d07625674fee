#include "ConversionSupport.h"

#include <gtest/gtest.h>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

using Lines = std::vector<std::string>;

TEST(Views, DefaultTextMatchesWorkedExamplesByteForByte) {
    NodeTable table;
    ConvertCollecting(table, "12+3^5^(-1/2)*(67-8+912)");
    EXPECT_EQ(ListingLines(table), ReadFixture("default-listing.txt"));
    EXPECT_EQ(TreeLines(table), ReadFixture("default-tree.txt"));
}

struct Rendering {
    const char* name;
    std::string text;
    Lines listing;
    Lines tree;
};

class RenderedText : public testing::TestWithParam<Rendering> {};

TEST_P(RenderedText, GivesExactLines) {
    NodeTable table;
    ConvertCollecting(table, GetParam().text);
    EXPECT_EQ(ListingLines(table), GetParam().listing);
    EXPECT_EQ(TreeLines(table), GetParam().tree);
}

// A 0 for a root or child means there is none, so text without a usable first character gives only
// headings. "1+" stops with its right operand missing: node 2 keeps 枝＝2 with 右＝ 0, and the tree
// still draws the fork. In "1*2*3" the second * becomes the root, 4, with the first, 2, as its
// left child.
const Rendering Renderings[] = {
    {"NoNode", "", {"根＝ 0"}, {"Route"}},
    {"InvalidFirstCharacter", "x", {"根＝ 0"}, {"Route"}},
    {"SingleNumber", "5", {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝5"}, {"Route", "   └ 5"}},
    {"StoppedAtEnd",
     "1+",
     {"根＝ 2", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝1", " 2 : 左＝ 1  右＝ 0  枝＝2　+"},
     {"Route", "   │   ┌ 1", "   └ + ┤"}},
    {"SignChain",
     "--1",
     {"根＝ 1", " 1 : 左＝ 0  右＝ 2  枝＝1　-", " 2 : 左＝ 0  右＝ 3  枝＝1　-",
      " 3 : 左＝ 0  右＝ 0  枝＝0　値＝1"},
     {"Route", "   └ - ┐", "        └ - ┐", "             └ 1"}},
    {"LeftSpine",
     "1*2*3",
     {"根＝ 4", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝1", " 2 : 左＝ 1  右＝ 3  枝＝2　*",
      " 3 : 左＝ 0  右＝ 0  枝＝0　値＝2", " 4 : 左＝ 2  右＝ 5  枝＝2　*",
      " 5 : 左＝ 0  右＝ 0  枝＝0　値＝3"},
     {"Route", "   │        ┌ 1", "   │   ┌ * ┤", "   │   │   └ 2", "   └ * ┤", "        └ 3"}},
    {"LargestLiteral",
     "2147483599",
     {"根＝ 1", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝2147483599"},
     {"Route", "   └ 2147483599"}},
};

INSTANTIATE_TEST_SUITE_P(Views, RenderedText, testing::ValuesIn(Renderings), RowName());

// A literal of each length from where the digits are written in pairs,
// with zeros inside the pairs and ahead of them.
TEST(Views, LongLiteralsAreWrittenDigitForDigit) {
    for (const char* literal : {"99999999", "100000000", "100000001", "203040506", "999999999",
                                "1000000000", "1000000009", "2000000070", "2147483599"}) {
        NodeTable table;
        ConvertCollecting(table, literal);
        EXPECT_EQ(ListingLines(table).at(1),
                  std::string(" 1 : 左＝ 0  右＝ 0  枝＝0　値＝") + literal);
        EXPECT_EQ(TreeLines(table).at(1), std::string("   └ ") + literal);
    }
}

TEST(Views, HundredthNodeIsWiderThanItsField) {
    NodeTable table;
    // One sign, 49 pairs and a last number make 1 + 98 + 1 = 100 nodes, hence 101 lines with the
    // heading. Numbers are padded to two places, so 100 pushes its line wider instead of being
    // cut.
    ConvertCollecting(table, "-" + Repeat("1+", 49) + "1");
    const Lines listing = ListingLines(table);
    ASSERT_EQ(listing.size(), 101u);
    EXPECT_EQ(listing.back(), "100 : 左＝ 0  右＝ 0  枝＝0　値＝1");
    EXPECT_EQ(listing[99], "99 : 左＝97  右＝100  枝＝2　+");
}

TEST(Views, DeepestChainIndentsNumberByNinetyNineLevels) {
    NodeTable table;
    ConvertCollecting(table, Repeat("-", 99) + "8");
    const Lines tree = TreeLines(table);
    ASSERT_EQ(tree.size(), 101u);
    EXPECT_EQ(tree.back(), Repeat("     ", 99) + "   └ 8");
    EXPECT_EQ(tree[99], Repeat("     ", 98) + "   └ - ┐");
}

// Both conversions use one table on purpose: the second fills three nodes where the first filled
// sixteen, and only those three may show.
TEST(Views, ShorterConversionHidesSlotsLeftFromLongerOne) {
    NodeTable table;
    ConvertCollecting(table, "12+3^5^(-1/2)*(67-8+912)");
    ConvertCollecting(table, "4*5");
    EXPECT_EQ(ListingLines(table),
              (Lines{"根＝ 2", " 1 : 左＝ 0  右＝ 0  枝＝0　値＝4", " 2 : 左＝ 1  右＝ 3  枝＝2　*",
                     " 3 : 左＝ 0  右＝ 0  枝＝0　値＝5"}));
    EXPECT_EQ(TreeLines(table), (Lines{"Route", "   │   ┌ 4", "   └ * ┤", "        └ 5"}));
}

} // namespace
} // namespace exprtree::test
