// The tree's three notations: their lines for texts of every kind, their
// tokens with the nodes they belong to, and round trips on generated texts:
// the infix converted again, prefix and postfix read back by a stack
// machine, each giving a tree of the same shape.

#include "Notation.h"

#include "ConversionSupport.h"
#include "Convert.h"
#include "Corpora.h"
#include "ResultViews.h"
#include "RunProgram.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;

constexpr Notation Notations[] = {Notation::Prefix, Notation::Postfix, Notation::Infix};

std::string Joined(const std::vector<NotationToken>& tokens, std::string_view separator) {
    std::string line;
    for (const NotationToken& token : tokens) {
        line += (line.empty() ? "" : std::string(separator)) + std::string(token.Text());
    }
    return line;
}

struct Lines {
    const char* name;
    std::string text;
    std::string prefix;
    std::string postfix;
    std::string infix;
};

const Lines LinesOfTexts[] = {
    {"ProductBeforeSum", "1+2*3", "+ 1 * 2 3", "1 2 3 * +", "(1+(2*3))"},
    {"PowerBeforeProduct", "2^3*4", "* ^ 2 3 4", "2 3 ^ 4 *", "((2^3)*4)"},
    {"DifferenceChainsLeft", "1-2-3", "- - 1 2 3", "1 2 - 3 -", "((1-2)-3)"},
    {"QuotientChainsLeft", "8/4/2", "/ / 8 4 2", "8 4 / 2 /", "((8/4)/2)"},
    {"PowerChainsRight", "2^3^4", "^ 2 ^ 3 4", "2 3 4 ^ ^", "(2^(3^4))"},
    {"SignAbovePower", "-2^2", "neg ^ 2 2", "2 2 ^ neg", "(-(2^2))"},
    {"PlusSign", "+4", "pos 4", "4 pos", "(+4)"},
    {"SignsNest", "-+1", "neg pos 1", "1 pos neg", "(-(+1))"},
    {"SignAfterOperator", "2*-3", "* 2 neg 3", "2 3 neg *", "(2*(-3))"},
    {"SignedOperandOfProduct", "-1*2", "* neg 1 2", "1 neg 2 *", "((-1)*2)"},
    {"ParenthesesGroup", "(1+2)*3", "* + 1 2 3", "1 2 + 3 *", "((1+2)*3)"},
    {"ParenthesesAroundNumber", "((7))", "7", "7", "7"},
    {"SignedPowerInParentheses", "(-2)^2", "^ neg 2 2", "2 neg 2 ^", "((-2)^2)"},
    {"LeadingZeros", "007", "7", "7", "7"},
    {"LargestLiteral", "2147483599", "2147483599", "2147483599", "2147483599"},
    {"DefaultText", "12+3^5^(-1/2)*(67-8+912)", "+ 12 * ^ 3 ^ 5 / neg 1 2 + - 67 8 912",
     "12 3 5 1 neg 2 / ^ ^ 67 8 - 912 + * +", "(12+((3^(5^((-1)/2)))*((67-8)+912)))"},
    {"DeepestTree", Repeat("-", 99) + "1", Repeat("neg ", 99) + "1", "1" + Repeat(" neg", 99),
     Repeat("(-", 99) + "1" + Repeat(")", 99)},
    {"OperandMissingAtEnd", "1+", "+ 1 ?", "1 ? +", "(1+?)"},
    {"OperandMissingAtLetter", "1*x", "* 1 ?", "1 ? *", "(1*?)"},
    {"SignAlone", "-", "neg ?", "? neg", "(-?)"},
    {"OperandMissingInside", "2^(1*)", "^ 2 * 1 ?", "2 1 ? * ^", "(2^(1*?))"},
    {"OperandMissingAfterSign", "1-(-", "- 1 neg ?", "1 ? neg -", "(1-(-?))"},
    {"StoppedAtBlankAfterNumber", "12 +3", "12", "12", "12"},
    {"EmptyText", "", "", "", ""},
    {"InvalidFirst", "x", "", "", ""},
    {"Overflow", "2147483647", "", "", ""},
    {"TooManyNodes", Repeat("-", 100) + "1", "", "", ""},
};

class NotationOfText : public testing::TestWithParam<Lines> {};

TEST_P(NotationOfText, IsWrittenFromTheTableShown) {
    NodeTable table;
    const ConvertResult result = Convert(table, GetParam().text);
    const NodeTable& shown = TableShown(table, result);
    EXPECT_EQ(NotationLine(shown, Notation::Prefix), GetParam().prefix);
    EXPECT_EQ(NotationLine(shown, Notation::Postfix), GetParam().postfix);
    EXPECT_EQ(NotationLine(shown, Notation::Infix), GetParam().infix);
    std::vector<NotationToken> tokens;
    for (const Notation notation : Notations) {
        NotationTokens(shown, notation, tokens);
        EXPECT_EQ(Joined(tokens, notation == Notation::Infix ? "" : " "),
                  NotationLine(shown, notation))
            << NameOf(notation);
    }
}

INSTANTIATE_TEST_SUITE_P(Notation, NotationOfText, testing::ValuesIn(LinesOfTexts), RowName());

// A token as the rows below write it: a visit as "+@2", its text and node;
// a missing operand as "?@2-right", as the picture's data-missing names it;
// a parenthesis as "(:2", of the node whose operation it encloses.
std::string Described(const NotationToken& token) {
    const std::string node = std::to_string(token.Node);
    switch (token.What) {
    case NotationToken::Kind::Node:
        return std::string(token.Text()) + "@" + node;
    case NotationToken::Kind::Missing:
        return std::string(token.Text()) + "@" + node +
               (token.Missing == Side::Left ? "-left" : "-right");
    case NotationToken::Kind::Parenthesis:
        return std::string(token.Text()) + ":" + node;
    }
    return "unknown kind";
}

std::string DescribedTokens(const NodeTable& table, Notation notation) {
    std::vector<NotationToken> tokens;
    NotationTokens(table, notation, tokens);
    std::string described;
    for (const NotationToken& token : tokens) {
        described += (described.empty() ? "" : " ") + Described(token);
    }
    return described;
}

struct Tokens {
    const char* name;
    std::string text;
    Notation notation;
    std::string tokens;
};

// Nodes are numbered in text order: in "(1+2)*3", 1 is node 1, + node 2,
// 2 node 3, * node 4 and 3 node 5.
const Tokens TokensOfTexts[] = {
    {"PostfixOfGroup", "(1+2)*3", Notation::Postfix, "1@1 2@3 +@2 3@5 *@4"},
    {"InfixOfPowerChain", "2^3^4", Notation::Infix, "(:2 2@1 ^@2 (:4 3@3 ^@4 4@5 ):4 ):2"},
    {"PrefixOfSigns", "-+7", Notation::Prefix, "neg@1 pos@2 7@3"},
    {"PrefixOfMissingRightOperand", "1+", Notation::Prefix, "+@2 1@1 ?@2-right"},
    {"InfixOfSignWithoutOperand", "-", Notation::Infix, "(:1 -@1 ?@1-right ):1"},
    {"EmptyTable", "x", Notation::Prefix, ""},
};

class NotationTokensOfText : public testing::TestWithParam<Tokens> {};

TEST_P(NotationTokensOfText, NameTheirNodes) {
    NodeTable table;
    const ConvertResult result = Convert(table, GetParam().text);
    EXPECT_EQ(DescribedTokens(TableShown(table, result), GetParam().notation), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Notation, NotationTokensOfText, testing::ValuesIn(TokensOfTexts),
                         RowName());

// A step's table can hold an operator before its left operand is linked;
// its place is missing on the left.
TEST(Notation, MissingLeftOperandIsOnTheLeft) {
    NodeTable table;
    table.Root = table.NewNode(2);
    table.Nodes[table.Root].Op = '*';
    EXPECT_EQ(DescribedTokens(table, Notation::Postfix), "?@1-left ?@1-right *@1");
}

// Whether the trees from a's node i and b's node j are alike: the same
// kinds, operators and values, and the same operands missing.
bool SameTree(const NodeTable& a, TNodeIndex i, const NodeTable& b, TNodeIndex j) {
    if (i == 0 || j == 0) {
        return i == j;
    }
    const TNode& x = a.Nodes[i];
    const TNode& y = b.Nodes[j];
    return x.Branches == y.Branches && (x.Branches == 0 ? x.Value == y.Value : x.Op == y.Op) &&
           SameTree(a, x.LeftChild, b, y.LeftChild) && SameTree(a, x.RightChild, b, y.RightChild);
}

// Reads a prefix or postfix line back as a stack machine does, into a
// table of its own numbered in reading order; "?" is an operand missing.
// Prefix is read from its end, where each operator finds its left operand
// on top. Says in what what is wrong with the line, if anything.
NodeTable ReadBack(const std::string& line, Notation notation, std::string& what) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; std::getline(split, word, ' ');) {
        words.push_back(word);
    }
    if (notation == Notation::Prefix) {
        std::reverse(words.begin(), words.end());
    }
    NodeTable table;
    std::vector<TNodeIndex> stack;
    const auto pop = [&]() -> TNodeIndex {
        if (stack.empty()) {
            what = "an operator lacks an operand";
            return 0;
        }
        const TNodeIndex top = stack.back();
        stack.pop_back();
        return top;
    };
    for (const std::string& word : words) {
        if (word == "?") {
            stack.push_back(0);
        } else if (word == "neg" || word == "pos") {
            const TNodeIndex operand = pop();
            const TNodeIndex sign = table.NewNode(1);
            table.Nodes[sign].Op = word == "neg" ? '-' : '+';
            table.Nodes[sign].RightChild = operand;
            stack.push_back(sign);
        } else if (word.size() == 1 &&
                   std::string_view("+-*/^").find(word[0]) != std::string::npos) {
            const TNodeIndex first = pop();
            const TNodeIndex second = pop();
            const TNodeIndex op = table.NewNode(2);
            table.Nodes[op].Op = word[0];
            table.Nodes[op].LeftChild = notation == Notation::Prefix ? first : second;
            table.Nodes[op].RightChild = notation == Notation::Prefix ? second : first;
            stack.push_back(op);
        } else if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) {
            const TNodeIndex number = table.NewNode(0);
            table.Nodes[number].Value = std::stoi(word);
            stack.push_back(number);
        } else {
            what = "not a token: \"" + word + "\"";
        }
    }
    if (stack.size() > 1) {
        what = "operands left over";
    }
    table.Root = stack.empty() ? 0 : stack.back();
    return table;
}

class NotationRoundTrip : public testing::TestWithParam<Corpus> {};

TEST_P(NotationRoundTrip, GivesTheSameShape) {
    const ProgramRun texts = RunProgram(EXPRTREE_GENERATOR_PATH, GetParam().generatorArgs);
    ASSERT_EQ(texts.status, 0);
    std::istringstream lines(texts.out);
    NodeTable table;
    std::size_t read = 0;
    std::size_t reconverted = 0;
    for (std::string text; std::getline(lines, text); ++read) {
        SCOPED_TRACE(AsRead(text));
        const ConvertResult result = Convert(table, text);
        const NodeTable& shown = TableShown(table, result);
        for (const Notation notation : {Notation::Prefix, Notation::Postfix}) {
            const std::string line = NotationLine(shown, notation);
            std::string what;
            const NodeTable back = ReadBack(line, notation, what);
            ASSERT_EQ(what, "") << NameOf(notation) << " " << line;
            ASSERT_EQ(back.NodeCount, shown.NodeCount) << NameOf(notation) << " " << line;
            ASSERT_TRUE(SameTree(back, back.Root, shown, shown.Root))
                << NameOf(notation) << " " << line;
        }
        // The infix of a whole tree converts again when it fits in the
        // positions the scanner reaches; it adds no node, so the nodes
        // keep their numbers.
        const std::string infix = NotationLine(shown, Notation::Infix);
        if (result.Ended != Outcome::Accepted || infix.size() >= MaxPosition) {
            continue;
        }
        NodeTable again;
        ASSERT_EQ(Convert(again, infix).Ended, Outcome::Accepted) << infix;
        ASSERT_EQ(again.Root, shown.Root) << infix;
        ASSERT_EQ(ListingLines(again), ListingLines(shown)) << infix;
        ++reconverted;
    }
    EXPECT_GT(read, 400u);
    EXPECT_GT(reconverted, read / 10) << "too few infix lines converted again";
}

INSTANTIATE_TEST_SUITE_P(Notation, NotationRoundTrip, testing::ValuesIn(Corpora), RowName());

// At each step the stepper shows, the infix of the table so far: a number
// whose value is pending is a blank, as an operator not yet written is.
TEST(Notation, AtEachStepTheTableSoFar) {
    NodeTable table;
    StepList steps;
    ASSERT_EQ(Convert(table, "1+2", nullptr, &steps).Ended, Outcome::Accepted);
    std::vector<std::string> lines;
    std::vector<NotationToken> tokens;
    for (std::size_t count = 0; count < steps.size(); ++count) {
        const NodeTable after = TableAfter(steps, count);
        const PendingValues pending = ValuesPending(steps, count);
        NotationTokens(after, Notation::Infix, tokens, &pending);
        const std::string line = Joined(tokens, "");
        if (lines.empty() || lines.back() != line) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"", " ", "1", "(1 ?)", "(1+?)", "(1+ )", "(1+2)"}));
}

} // namespace
} // namespace exprtree::test
