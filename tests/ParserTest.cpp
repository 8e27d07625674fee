/*
 * Runs texts through the conversion and checks what it leaves: a tree, the message for an invalid
 * character, or a run-time error at a limit. Each parameterized fixture takes its rows from a
 * constant array further down, converts the row's text into a fresh NodeTable through
 * ConvertCollecting and compares the outcome with the row. Trees are compared as fully
 * parenthesised infix, which shows the grouping, or by node index, which shows numbering and
 * links. The plain tests at the end fill a table to its limit and convert twice into one table,
 * where state could carry over.
 */
#include "ConversionSupport.h"
#include "Convert.h"
#include "Notation.h"
#include "RunTimeError.h"

#include <gtest/gtest.h>
#include <tuple>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

// Comparing with "" rather than testing for emptiness makes a failure print the violation itself.
// It is applied to rejected texts too, so a partial tree has to be as sound as a complete one.
void ExpectWellNumbered(const NodeTable& table) {
    EXPECT_EQ(InvariantViolation(table), "");
}

struct Accepted {
    const char* name;
    std::string text;
    std::string shape;
};

class AcceptedText : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedText, BuildsTreeOfExpectedShape) {
    NodeTable table;
    EXPECT_TRUE(ConvertCollecting(table, GetParam().text).empty());
    EXPECT_FALSE(table.ErrorFlag);
    // The infix has one pair of parentheses per operation and none from the text, so "((1-2)-3)"
    // pins the associativity of "1-2-3", while "( 1)" comes out as "1".
    EXPECT_EQ(NotationLine(table, Notation::Infix), GetParam().shape);
    ExpectWellNumbered(table);
}

// The long rows sit just inside the position limit: "1+", 251 blanks and "2" make 254 characters,
// which leaves position 255, the last, for the end marker. The rows of seven to nine digits vary
// the length around eight, with and without an operator following.
const Accepted AcceptedTexts[] = {
    {"SingleNumber", "5", "5"},
    {"LeadingZeros", "00012", "12"},
    {"SumIsLeftAssociative", "1-2-3", "((1-2)-3)"},
    {"ProductIsLeftAssociative", "1*2/3", "((1*2)/3)"},
    {"PowerIsRightAssociative", "2^3^4", "(2^(3^4))"},
    {"ProductBindsTighterThanSum", "1+2*3", "(1+(2*3))"},
    {"ParenthesesGroup", "(1+2)*3", "((1+2)*3)"},
    {"PowerBindsTighterThanProduct", "2^3*4", "((2^3)*4)"},
    {"SignBindsLooserThanPower", "-2^2", "(-(2^2))"},
    {"SignBindsTighterThanProduct", "-1*2", "((-1)*2)"},
    {"SignsNest", "--1", "(-(-1))"},
    {"SignOpensExponent", "2^-3", "(2^(-3))"},
    {"SignAfterProduct", "2*-3", "(2*(-3))"},
    {"SignAfterMinus", "2--3", "(2-(-3))"},
    {"SignAfterParenthesis", "(+4)", "(+4)"},
    {"BlankAtStart", " 1", "1"},
    {"BlankAfterParenthesis", "( 1)", "1"},
    {"BlanksAroundOperatorAfterParenthesis", "(1) + 2", "(1+2)"},
    {"BlankAfterOperator", "1+ 2", "(1+2)"},
    {"BlankAfterSign", "- 1", "(-1)"},
    {"DefaultText", "12+3^5^(-1/2)*(67-8+912)", "(12+((3^(5^((-1)/2)))*((67-8)+912)))"},
    {"LargestLiteral", "2147483599", "2147483599"},
    {"LargestLiteralAfterZeros", "0000000002147483599", "2147483599"},
    {"SevenDigits", "1234567", "1234567"},
    {"EightDigits", "12345678", "12345678"},
    {"NineDigits", "123456789", "123456789"},
    {"EightDigitsBeforeOperator", "87654321*2", "(87654321*2)"},
    {"EightZerosThenDigit", "000000009", "9"},
    {"SlashEighthAfterDigits", "1234567/2", "(1234567/2)"},
    {"EightDigitsEndingBeforeLastPosition", "1+" + Repeat(" ", 244) + "12345678", "(1+12345678)"},
    {"DigitsUpToEndMarkerAtLastPosition", Repeat("0", 253) + "7", "7"},
    {"DeepestParentheses", Repeat("(", 126) + "7" + Repeat(")", 126), "7"},
    {"EndMarkerAtLastPosition", "1+" + Repeat(" ", 251) + "2", "(1+2)"},
};

// RowName makes the row's name part of the test's name, so names must be unique within an array
// and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Parser, AcceptedText, testing::ValuesIn(AcceptedTexts), RowName());

// The links the node table holds, as the edge cases give them.
struct Link {
    int node;
    // 0 stands for no child; a sign has its operand on the right, so its left is 0.
    int left;
    int right;
};

struct Linked {
    const char* name;
    std::string text;
    int root;
    std::vector<Link> links;
};

class LinkedText : public testing::TestWithParam<Linked> {};

TEST_P(LinkedText, StoresNodesInTextOrder) {
    NodeTable table;
    // The messages are dropped on purpose: "1+" and "12 +3" are rejected, yet the nodes built
    // before the error are still checked.
    ConvertCollecting(table, GetParam().text);
    EXPECT_EQ(table.Root, GetParam().root);
    for (const Link& link : GetParam().links) {
        SCOPED_TRACE("node " + std::to_string(link.node));
        EXPECT_EQ(table.Nodes[link.node].LeftChild, link.left);
        EXPECT_EQ(table.Nodes[link.node].RightChild, link.right);
    }
}

// Indices follow the text, not the tree: in "1*2*3" the numbers are nodes 1, 3 and 5 and the
// operators 2 and 4. The second "*" is the root, with the first product (2) on its left and the
// last number (5) on its right.
const Linked LinkedTexts[] = {
    {"LeftSpine", "1*2*3", 4, {{4, 2, 5}, {2, 1, 3}}},
    {"RightSpine", "2^3^4", 2, {{2, 1, 4}, {4, 3, 5}}},
    {"SignAbovePower", "-2^2", 1, {{1, 0, 3}, {3, 2, 4}}},
    {"SignChain", "--1", 1, {{1, 0, 2}, {2, 0, 3}, {3, 0, 0}}},
    {"OperandNeverBuilt", "1+", 2, {{2, 1, 0}}},
    {"StoppedAtBlank", "12 +3", 1, {{1, 0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Parser, LinkedText, testing::ValuesIn(LinkedTexts), RowName());

struct Rejected {
    const char* name;
    std::string text;
    // Counted from 1; when the text ends too early it is one past the last character, so "" gives
    // 1 and "1+" gives 3.
    int position;
    // Infix of what was built before the error, with "?" for an operand that never came; it is
    // empty when no node was made, as for "()".
    std::string partialShape;
};

class RejectedText : public testing::TestWithParam<Rejected> {};

TEST_P(RejectedText, ReportsFirstInvalidCharacterOnce) {
    NodeTable table;
    const auto messages = ConvertCollecting(table, GetParam().text);
    // Has to be an ASSERT: going on with no message would index an empty vector on the next line.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::to_string(GetParam().position) + "文字目が不適当です");
    EXPECT_TRUE(table.ErrorFlag);
    EXPECT_EQ(NotationLine(table, Notation::Infix), GetParam().partialShape);
    ExpectWellNumbered(table);
}

// Rows with a NUL give the length explicitly, because a string built from the bare literal would
// end at the NUL: "1\0+x" would shrink to "1", which is accepted. In InvalidAtLastPosition, 254
// characters precede the "x", so position 255 is still reported as a message and not as an
// overflow.
const Rejected RejectedTexts[] = {
    {"Empty", "", 1, ""},
    {"BlankAfterNumberBeforeOperator", "12 +3", 3, "12"},
    {"BlankAfterLastNumber", "1 ", 2, "1"},
    {"BlankBetweenNumbers", "1 2", 2, "1"},
    {"BlankBeforeClosingParenthesis", "( 1 )", 4, "1"},
    {"OperatorAtEnd", "1+", 3, "(1+?)"},
    {"SignAlone", "-", 2, "(-?)"},
    {"EmptyParentheses", "()", 2, ""},
    {"UnclosedParenthesis", "(1", 3, "1"},
    {"UnopenedParenthesis", "1)", 2, "1"},
    {"Letter", "1+x", 3, "(1+?)"},
    {"TabIsNoBlank", "\t1", 1, ""},
    {"OnlyTheFirstErrorCounts", "1+x+y", 3, "(1+?)"},
    {"ErrorInsideExponent", "2^(1*)", 6, "(2^(1*?))"},
    {"InvalidAtLastPosition", "1+" + Repeat(" ", 252) + "x", 255, "(1+?)"},
    {"LetterAfterSixteenDigits", "0000000012345678x", 17, "12345678"},
    {"LetterSeventhOfEight", "123456x8", 7, "123456"},
    {"LetterSecondOfEight", "1x345678", 2, "1"},
    {"ColonAfterDigits", "1234567:", 8, "1234567"},
    {"BlankInsideEightDigits", "1234 678", 5, "1234"},
    {"NulEighthOfEight", std::string("1234567\0", 8), 8, "1234567"},
    {"HighByteEighthOfEight", "1234567\xB9", 8, "1234567"},
    {"ByteThatCarriesEighthOfEight", "1234567\xFF", 8, "1234567"},
    {"FullWidthDigitAfterFive", "12345０", 6, "12345"},
    {"NulInsideText", std::string("1\0+x", 4), 2, "1"},
    {"NulAsFirstCharacter", std::string("\0", 1), 1, ""},
    {"NulInsideParentheses", std::string("(1\0)", 4), 3, "1"},
};

INSTANTIATE_TEST_SUITE_P(Parser, RejectedText, testing::ValuesIn(RejectedTexts), RowName());

// Every character the grammar takes is ASCII, so a multi-byte character is
// rejected at its first byte: the reported position is the same whether the
// text is scanned as UTF-8 or as code page 932.
struct NonAscii {
    const char* name;
    std::string utf8;
    std::string cp932;
    int position;
};

class NonAsciiText : public testing::TestWithParam<NonAscii> {};

TEST_P(NonAsciiText, IsRejectedAtSamePositionInBothEncodings) {
    NodeTable utf8Table;
    NodeTable cp932Table;
    const auto utf8Messages = ConvertCollecting(utf8Table, GetParam().utf8);
    const auto cp932Messages = ConvertCollecting(cp932Table, GetParam().cp932);
    const auto expected = std::to_string(GetParam().position) + "文字目が不適当です";
    EXPECT_EQ(utf8Messages, std::vector<std::string>{expected});
    EXPECT_EQ(cp932Messages, std::vector<std::string>{expected});
    // The same position alone would not show that both runs built the same nodes before stopping,
    // so the listings are compared as well.
    EXPECT_EQ(ListingLines(utf8Table), ListingLines(cp932Table));
}

// The second byte in code page 932 can be an ASCII value, such as 0x50, so the error must come at
// the first byte. IdeographicSpace splits its literal because a hex escape takes in all the hex
// digits after it, and the "1" would become part of "\x40".
const NonAscii NonAsciiTexts[] = {
    {"FullWidthDigitFirst", "１", "\x82\x50", 1},
    {"HiraganaAfterOperator", "1+あ", "1+\x82\xa0", 3},
    {"FullWidthDigitAfterParentheses", "(1)*２", "(1)*\x82\x51", 5},
    {"IdeographicSpace", "　1",
     "\x81\x40"
     "1",
     1},
    {"KanjiAfterNumber", "12数", "12\x90\x94", 3},
};

INSTANTIATE_TEST_SUITE_P(Parser, NonAsciiText, testing::ValuesIn(NonAsciiTexts), RowName());

struct Failing {
    const char* name;
    std::string text;
    RunTimeError failure;
};

class FailingText : public testing::TestWithParam<Failing> {};

// Passing an error pointer keeps the failure from being thrown. A run-time error is a separate
// outcome from an invalid character, so there must be neither a message nor a set ErrorFlag.
TEST_P(FailingText, EndsWithRunTimeErrorAndNoMessage) {
    NodeTable table;
    RunTimeError error = RunTimeError::None;
    EXPECT_TRUE(ConvertCollecting(table, GetParam().text, &error).empty());
    EXPECT_EQ(error, GetParam().failure);
    EXPECT_FALSE(table.ErrorFlag);
}

// The run ends at the request that passes the limit: nothing is written for
// it, neither into slot 0, the index a failed request returns, nor into the
// last node's operand.
struct PastLimit {
    const char* name;
    std::string text;
};

class RangeError : public testing::TestWithParam<PastLimit> {};

TEST_P(RangeError, WritesNothingForTheRequestPastTheTable) {
    NodeTable table;
    // Non-zero in every field, so that even a write of zeros into slot 0 would show.
    const TNode marker{7, 7, 7, '?', 7};
    table.Nodes[0] = marker;
    RunTimeError error = RunTimeError::None;
    ConvertCollecting(table, GetParam().text, &error);
    EXPECT_EQ(error, RunTimeError::Range);
    EXPECT_EQ(table.NodeCount, MaxNodes);
    // In the rows of signs, node 100 is a sign whose operand would have been node 101, so its link
    // must stay 0.
    EXPECT_EQ(table.Nodes[MaxNodes].RightChild, 0);
    const TNode& zero = table.Nodes[0];
    EXPECT_EQ(
        std::tie(zero.LeftChild, zero.RightChild, zero.Branches, zero.Op, zero.Value),
        std::tie(marker.LeftChild, marker.RightChild, marker.Branches, marker.Op, marker.Value));
}

// "-" and 49 times "1+" take 99 nodes and the next "1" is node 100, so the "*" or "^" after it
// makes the request that fails.
const PastLimit PastTheTable[] = {
    {"SignAsNode101", Repeat("-", 101) + "1"},
    {"NumberAsNode101", Repeat("-", 100) + "1"},
    {"NumberInParenthesesAsNode101", Repeat("-", 100) + "(1)"},
    {"OperatorAsNode101", "-" + Repeat("1+", 49) + "1*2"},
    {"PowerAsNode101", "-" + Repeat("1+", 49) + "1^2"},
};

INSTANTIATE_TEST_SUITE_P(Parser, RangeError, testing::ValuesIn(PastTheTable), RowName());

// The counterparts of the accepted limits: 2147483600 is one above the largest literal, and a
// number whose last digit stands at position 255 leaves no position for what follows it. The final
// two rows need 101 nodes: 2 + 98 + 1 and 100 + 1.
const Failing FailingTexts[] = {
    {"LiteralOneAboveLargest", "2147483600", RunTimeError::Overflow},
    {"LiteralAtInt32Max", "2147483647", RunTimeError::Overflow},
    {"LiteralPastInt32Multiply", "21474835990", RunTimeError::Overflow},
    {"LiteralLargeAfterOperator", "1+99999999999", RunTimeError::Overflow},
    {"LiteralOneAboveLargestAfterZeros", "000000002147483600", RunTimeError::Overflow},
    {"DigitsEndingAtLastPosition", Repeat("0", 254) + "7", RunTimeError::Overflow},
    {"DigitsRunningPastLastPosition", Repeat("0", 300), RunTimeError::Overflow},
    {"ParenthesesPastLastPosition", Repeat("(", 127) + "7" + Repeat(")", 127),
     RunTimeError::Overflow},
    {"BlanksPastLastPosition", "1+" + Repeat(" ", 253) + "x", RunTimeError::Overflow},
    {"NumberEndingAtLastPosition", "1+" + Repeat(" ", 252) + "2", RunTimeError::Overflow},
    {"EightDigitsEndingAtLastPosition", "1+" + Repeat(" ", 245) + "12345678",
     RunTimeError::Overflow},
    {"EightDigitsPastLastPosition", "1+" + Repeat(" ", 246) + "12345678", RunTimeError::Overflow},
    {"EightDigitsTwoPastLastPosition", "1+" + Repeat(" ", 247) + "12345678",
     RunTimeError::Overflow},
    {"HundredAndFirstNode", "--" + Repeat("1+", 49) + "1", RunTimeError::Range},
    {"HundredAndFirstNodeIsSign", Repeat("-", 100) + "1", RunTimeError::Range},
};

INSTANTIATE_TEST_SUITE_P(Parser, FailingText, testing::ValuesIn(FailingTexts), RowName());

TEST(Parser, FillsExactlyAHundredNodes) {
    // Both texts come to exactly 100 nodes, 1 + 98 + 1 as a chain of sums and 99 + 1 as nested
    // signs; one more sign in front of either gives a Range row above.
    for (const std::string& text : {"-" + Repeat("1+", 49) + "1", Repeat("-", 99) + "1"}) {
        SCOPED_TRACE(text);
        NodeTable table;
        EXPECT_TRUE(ConvertCollecting(table, text).empty());
        EXPECT_EQ(table.NodeCount, 100);
        ExpectWellNumbered(table);
    }
}

// "1+2+3+4" fills seven slots, the 4 in slot 7. Converting "9" afterwards rewrites slot 1 and the
// count but does not clear the rest, so code reading a table must go by Root and NodeCount, not by
// what a slot holds.
TEST(Parser, ReusedTableKeepsOldSlotsAboveNodeCount) {
    NodeTable table;
    ConvertCollecting(table, "1+2+3+4");
    ConvertCollecting(table, "9");
    EXPECT_EQ(table.NodeCount, 1);
    EXPECT_EQ(table.Root, 1);
    EXPECT_EQ(table.Nodes[1].Value, 9);
    EXPECT_EQ(table.Nodes[7].Value, 4);
}

TEST(Parser, ErrorFlagIsResetByNextConversion) {
    NodeTable table;
    ConvertCollecting(table, "1+");
    // Without this precondition the last check would pass even if nothing reset the flag.
    ASSERT_TRUE(table.ErrorFlag);
    EXPECT_TRUE(ConvertCollecting(table, "1").empty());
    EXPECT_FALSE(table.ErrorFlag);
}

} // namespace
} // namespace exprtree::test
