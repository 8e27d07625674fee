// The machine-readable formats of the companion, read back by a JSON parser
// and by Graphviz and held against the node table of the same text.

#include "ConversionSupport.h"
#include "Convert.h"
#include "Notation.h"
#include "RunProgram.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace exprtree::test {
namespace {

using exprtree::test::PrintTo;
using Json = nlohmann::ordered_json;

struct Sample {
    const char* name;
    std::string text;
};

// Used for both JSON and Graphviz. No text may hold a newline, since JsonOf() sends it as one
// line. HundredNodes has 50 numbers, 49 pluses and a sign, 100 nodes in all, and Range asks for
// one more. In CharacterAcrossByte256, 255 bytes come before あ, whose three bytes are then numbers
// 256 to 258.
const Sample Samples[] = {
    {"DefaultText", "12+3^5^(-1/2)*(67-8+912)"},
    {"LeftAssociative", "1-2-3"},
    {"RightAssociativePower", "2^3^4"},
    {"Signs", "--1"},
    {"StoppedAtEnd", "1+"},
    {"InvalidFirst", "x"},
    {"Empty", ""},
    {"BlankAfterNumber", "12 +3"},
    {"HundredNodes", "-" + Repeat("1+", 49) + "1"},
    {"Range", Repeat("-", 100) + "1"},
    {"Overflow", "2147483647"},
    {"JapaneseAfterOperator", "1+あ"},
    // A standard-input line is carried whole, also where the parse stops
    // long before its end and where a character straddles byte 256.
    {"CharacterAcrossByte256", "1+" + Repeat(" ", 253) + "あ"},
    {"LongLine", Repeat("1+", 5000) + "1"},
};

// Sends the text through standard input and parses the answer. The checks are EXPECT ones because
// gtest's ASSERT macros can't be used in a function that returns a value; output that isn't JSON
// makes parse() throw, which fails the test.
Json JsonOf(const std::string& text) {
    Streams streams;
    streams.input = text + "\n";
    const ProgramRun run = RunProgram(EXPRTREE_CLI_PATH, {"--format=json"}, streams);
    EXPECT_EQ(run.err, "");
    // The first newline must also be the last character, so a second record or a line break inside
    // the record fails.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line per text";
    return Json::parse(run.out);
}

class JsonRecord : public testing::TestWithParam<Sample> {};

TEST_P(JsonRecord, HoldsTheNodeTableOfTheText) {
    const std::string& text = GetParam().text;
    NodeTable table;
    RunTimeError error = RunTimeError::None;
    const std::vector<std::string> messages = ConvertCollecting(table, text, &error);
    // A second conversion of the same text, made to obtain the spans. They are used below with the
    // first table's node numbers, so both runs must number the nodes alike.
    NodeTable spanned;
    SpanTable spans{};
    (void)Convert(spanned, text, &spans);
    const Json record = JsonOf(text);

    // ordered_json keeps the keys as they were written, so this checks their order as well as
    // their names. It also shows that these texts, all far below 1 MiB, get no "truncated" key.
    std::vector<std::string> keys;
    for (const auto& item : record.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"text", "root", "nodes", "message", "position",
                                              "error", "prefix", "postfix", "infix"}));
    EXPECT_EQ(record["text"], text);
    // After a run-time error the lines are empty, as the views are.
    for (const Notation notation : {Notation::Prefix, Notation::Postfix, Notation::Infix}) {
        EXPECT_EQ(record[std::string(NameOf(notation))],
                  error != RunTimeError::None ? "" : NotationLine(table, notation))
            << NameOf(notation);
    }
    // A run-time error leaves a record without any tree, so the node checks below don't apply.
    if (error != RunTimeError::None) {
        EXPECT_EQ(record["error"], MessageOf(error));
        EXPECT_EQ(record["root"], 0);
        EXPECT_TRUE(record["nodes"].empty());
        EXPECT_TRUE(record["message"].is_null());
        return;
    }
    EXPECT_TRUE(record["error"].is_null());
    EXPECT_EQ(record["root"], table.Root);
    if (messages.empty()) {
        EXPECT_TRUE(record["message"].is_null());
        EXPECT_TRUE(record["position"].is_null());
    } else {
        EXPECT_EQ(record["message"], messages.front());
        // Rebuilds the message from the number, so the two can't disagree: position 3 must go with
        // "3文字目が不適当です".
        EXPECT_EQ(std::to_string(record["position"].get<int>()) + "文字目が不適当です",
                  messages.front());
    }
    // Must stop the test on a mismatch, because the loop indexes the array up to NodeCount.
    ASSERT_EQ(record["nodes"].size(), table.NodeCount);
    for (int i = 1; i <= table.NodeCount; ++i) {
        // Table nodes count from 1, as 0 means no child, while the JSON array counts from 0: node
        // 1 is element 0.
        const Json& node = record["nodes"][i - 1];
        const TNode& expected = table.Nodes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(node["index"], i);
        EXPECT_EQ(node["left"], expected.LeftChild);
        EXPECT_EQ(node["right"], expected.RightChild);
        EXPECT_EQ(node["branches"], expected.Branches);
        // A node without branches is a number and has only "value"; one with branches is an
        // operator and has only "op".
        if (expected.Branches == 0) {
            EXPECT_EQ(node["value"], expected.Value);
            EXPECT_FALSE(node.contains("op"));
        } else {
            EXPECT_EQ(node["op"], std::string(1, expected.Op));
            EXPECT_FALSE(node.contains("value"));
        }
        EXPECT_EQ(node["span"], Json::array({spans[i].First, spans[i].Last}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, JsonRecord, testing::ValuesIn(Samples), RowName());

struct RecordCut {
    const char* name;
    // A line of that many ones and then "あ" and more.
    int ones;
    // Text after the あ, to tell a line that ends with it from one that goes on.
    std::string more;
    bool keepsCharacter;
    bool truncated;
};

// A record carries at most the first 1 MiB of a line, cut between two
// characters.
const RecordCut RecordCuts[] = {
    {"CharacterEndingAt1MiB", (1 << 20) - 3, "", true, false},
    {"CharacterFrom1MiBLess2", (1 << 20) - 3, "1", true, true},
    {"CharacterFrom1MiBLess1", (1 << 20) - 2, "", false, true},
    {"CharacterFrom1MiB", (1 << 20) - 1, "", false, true},
    {"CharacterAfter1MiB", 1 << 20, "", false, true},
};

// The limit is 1048576 bytes and あ takes three. After 1048573 ones it just fits, and one more byte
// sets only the mark. After 1048574 ones it would end a byte too late, so it is dropped whole and
// the record holds nothing but ones.
class JsonRecordOfALongLine : public testing::TestWithParam<RecordCut> {};

TEST_P(JsonRecordOfALongLine, IsCutBetweenCharacters) {
    const std::string ones = Repeat("1", GetParam().ones);
    const Json record = JsonOf(ones + "あ" + GetParam().more);
    const std::string text = record["text"];
    const std::string expected = ones + (GetParam().keepsCharacter ? "あ" : "");
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both strings of about 1 MiB on a
    // failure. The size and the last four bytes are enough to see where the cut fell.
    EXPECT_TRUE(text == expected) << text.size() << " bytes, the last "
                                  << text.substr(text.size() - 4);
    // The key is present only in a cut record, so its presence is checked and not its value.
    EXPECT_EQ(record.contains("truncated"), GetParam().truncated);
}

INSTANTIATE_TEST_SUITE_P(Cli, JsonRecordOfALongLine, testing::ValuesIn(RecordCuts), RowName());

TEST(Cli, JsonTextReplacesBytesThatAreNotUtf8) {
    // Neither 0xFF nor 0xFE can occur in UTF-8, so each becomes its own U+FFFD, the bytes EF BF
    // BD. The first of them is the third character, hence position 3.
    const Json record = JsonOf("1+\xff\xfe");
    EXPECT_EQ(record["text"], "1+\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(record["position"], 3);
}

// What Graphviz made of a graph: the centre of each vertex by name, and
// the edges.
struct PlainGraph {
    std::map<int, double> x;
    // In the order Graphviz printed them, which the test has to sort before comparing.
    std::vector<std::pair<int, int>> edges;
};

PlainGraph LaidOutByGraphviz(const std::string& text) {
    const std::filesystem::path folder = MakeTemporaryFolder();
    const std::string dot = (folder / "tree.dot").string();
    const std::string plain = (folder / "tree.plain").string();
    // The "--" keeps a text such as "--1" from being read as an option. The ";" lets dot run
    // whatever status the program returns for an invalid text, so the status checked below is
    // dot's.
    const std::string command = Quoted(EXPRTREE_CLI_PATH) + " --format=dot -- " + Quoted(text) +
                                " >" + Quoted(dot) + " 2>" + Quoted((folder / "err").string()) +
                                " ; dot -Tplain " + Quoted(dot) + " >" + Quoted(plain);
    EXPECT_EQ(ExitStatusOf(std::system(command.c_str())), 0) << "Graphviz reads the graph";
    PlainGraph graph;
    // In the plain format a node line holds the name, x and y, and an edge line the tail and head.
    // Further fields and other kinds of line are skipped.
    std::istringstream lines(ReadFile(plain));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "node") {
            int name = 0;
            double x = 0;
            fields >> name >> x;
            graph.x[name] = x;
        } else if (kind == "edge") {
            int from = 0;
            int to = 0;
            fields >> from >> to;
            graph.edges.emplace_back(from, to);
        }
    }
    std::filesystem::remove_all(folder);
    return graph;
}

class DotGraphOfText : public testing::TestWithParam<Sample> {};

TEST_P(DotGraphOfText, IsReadByGraphvizWithOperandsInOrder) {
#ifdef _WIN32
    GTEST_SKIP() << "Graphviz is not part of the Windows build";
#endif
    const std::string& text = GetParam().text;
    NodeTable table;
    RunTimeError error = RunTimeError::None;
    ConvertCollecting(table, text, &error);
    const PlainGraph graph = LaidOutByGraphviz(text);
    // After a run-time error the output must still be a graph that dot accepts, only without
    // vertices and edges.
    if (error != RunTimeError::None) {
        EXPECT_TRUE(graph.x.empty());
        EXPECT_TRUE(graph.edges.empty());
        return;
    }
    std::vector<std::pair<int, int>> expectedEdges;
    ASSERT_EQ(graph.x.size(), table.NodeCount);
    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        for (const TNodeIndex child : {node.LeftChild, node.RightChild}) {
            if (child != 0) {
                // Listed by rising parent number, the left child first. As this list isn't sorted,
                // it equals the sorted edges only while a left child has a lower number than its
                // right sibling.
                expectedEdges.emplace_back(i, child);
            }
        }
        // Only nodes with two operands have an order to check; a sign has a single child.
        if (node.LeftChild != 0 && node.RightChild != 0) {
            EXPECT_LT(graph.x.at(node.LeftChild), graph.x.at(node.RightChild))
                << "left operand of node " << i << " drawn on the left";
        }
    }
    std::vector<std::pair<int, int>> edges = graph.edges;
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, expectedEdges);
}

INSTANTIATE_TEST_SUITE_P(Cli, DotGraphOfText, testing::ValuesIn(Samples), RowName());

} // namespace
} // namespace exprtree::test
