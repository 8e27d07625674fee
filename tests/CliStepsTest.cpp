// exprtree-cli --format=steps over the texts the page is held against:
// each record is the JSON record with the parser's steps, whose writes,
// replayed on an empty table, give the record's nodes.

#include "Corpora.h"
#include "Narration.h"
#include "RunProgram.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace exprtree::test {
namespace {

using Json = nlohmann::ordered_json;

// Runs the program once over the whole input and parses one JSON record from each output line, so
// record i belongs to input line i. The exit status is left unchecked because a corpus may hold
// texts that do not convert, while standard error must stay empty: in these formats the messages
// travel inside the records. EXPECT is used since ASSERT cannot return from a function with a
// result. A line that is not JSON makes parse throw, which fails the calling test.
std::vector<Json> Records(const std::string& input, const char* format) {
    Streams streams;
    streams.input = input;
    const ProgramRun run = RunProgram(EXPRTREE_CLI_PATH, {format}, streams);
    EXPECT_EQ(run.err, "");
    std::vector<Json> records;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        records.push_back(Json::parse(line));
    }
    return records;
}

// The nodes and root a record's writes build, in the record's own terms.
struct Replayed {
    // Stays 0 until a root write is met, the same root that a record without nodes gives, as for
    // 2147483647.
    int root = 0;
    // Keyed by node index, so walking the map goes in rising order, the order Violation needs to
    // compare with the record's array.
    std::map<int, Json> nodes;
};

// Applies the writes in step order and passes over the other kinds. For the text 7 the writes are
// node 1 branches = 0, root = 1, node 1 value = 7, which leaves root 1 and one node with links 0
// and value 7.
Replayed ReplayWrites(const Json& steps) {
    Replayed table;
    for (const Json& step : steps) {
        if (step["kind"] != "write") {
            continue;
        }
        // Reading the node before the field is known is sound because a root write carries a node
        // member too, as StepsCarryTheirKindsMembers holds.
        const int node = step["node"];
        const std::string field = step["field"];
        if (field == "root") {
            table.root = step["value"];
        } else if (field == "branches") {
            // The branches write is what brings a node into being. Its links start at 0, meaning
            // no child, and stay so where no later write sets them, as for the missing right
            // operand of "1+".
            table.nodes[node] = {
                {"index", node}, {"left", 0}, {"right", 0}, {"branches", step["value"]}};
        } else {
            // Here at() throws if a field is written before its node's branches, so a wrong order
            // of writes fails the test instead of quietly making a node.
            table.nodes.at(node)[field] = step["value"];
        }
    }
    return table;
}

// What is wrong with a steps record against the JSON record of the same
// text, or "".
std::string Violation(const Json& withSteps, const Json& plain) {
    // Works on a copy, since the steps are still needed below. Once they are erased the two
    // records must be equal, and ordered_json compares the order of members as well as their
    // values.
    Json rest = withSteps;
    rest.erase("steps");
    if (rest != plain) {
        return "the record's other members differ from --format=json";
    }
    std::vector<std::string> active;
    // Starts below the first position, 1, and must be exceeded by each scan, so scanning one
    // position twice counts as a violation.
    unsigned lastScan = 0;
    for (const Json& step : withSteps["steps"]) {
        const std::string kind = step["kind"];
        if (kind == "enter") {
            active.push_back(step["rule"]);
        } else if (kind == "leave") {
            if (active.empty() || active.back() != step["rule"]) {
                return "a leave closes a procedure that was not the last entered";
            }
            active.pop_back();
        } else if (kind == "scan") {
            if (step["position"].get<unsigned>() <= lastScan) {
                return "the scanner's positions do not rise";
            }
            lastScan = step["position"];
        }
    }
    // A run-time error ends the parse at once: the halt is the last step.
    if (!plain["error"].is_null()) {
        // After a halt the procedures still active are never left, and the record gives root 0 and
        // no nodes, so neither the check for open procedures nor the replay below would apply. The
        // function therefore answers here, from the last step alone.
        return withSteps["steps"].back()["kind"] == "halt" ? "" : "the halt is not the last step";
    }
    if (!active.empty()) {
        return "a procedure is left open";
    }
    const Replayed table = ReplayWrites(withSteps["steps"]);
    if (table.root != plain["root"]) {
        return "replaying the writes gives another root";
    }
    Json nodes = Json::array();
    // Each node is rebuilt with the record's members in the record's order, because the comparison
    // at the end is sensitive to order. A node with 0 branches holds a number under "value"; any
    // other holds an operator under "op". If the replay never wrote that member, the lookup yields
    // null and the nodes differ.
    for (auto [index, node] : table.nodes) {
        Json ordered = {{"index", index},
                        {"left", node["left"]},
                        {"right", node["right"]},
                        {"branches", node["branches"]}};
        ordered[node["branches"] == 0 ? "value" : "op"] =
            node[node["branches"] == 0 ? "value" : "op"];
        nodes.push_back(std::move(ordered));
    }
    Json recorded = plain["nodes"];
    // The replay builds no span, so it is taken out of the copy before comparing.
    for (Json& node : recorded) {
        node.erase("span");
    }
    return nodes == recorded ? "" : "replaying the writes gives other nodes";
}

class StepsFormat : public testing::TestWithParam<Corpus> {};

TEST_P(StepsFormat, ReplaysToTheRecordsNodes) {
    const ProgramRun texts = RunProgram(EXPRTREE_GENERATOR_PATH, GetParam().generatorArgs);
    ASSERT_EQ(texts.status, 0);
    const std::vector<Json> stepped = Records(texts.out, "--format=steps");
    const std::vector<Json> plain = Records(texts.out, "--format=json");
    // The sizes must agree before one index can serve both lists, and an empty list would let the
    // loop pass without having checked a text.
    ASSERT_EQ(stepped.size(), plain.size());
    ASSERT_FALSE(stepped.empty());
    for (std::size_t i = 0; i < stepped.size(); ++i) {
        const std::string violation = Violation(stepped[i], plain[i]);
        // Stops at the first text that fails and prints it, rather than reporting the rest of the
        // corpus.
        ASSERT_EQ(violation, "") << plain[i]["text"];
    }
}

std::string TraceOf(const std::string& input) {
    Streams streams;
    streams.input = input;
    return RunProgram(EXPRTREE_CLI_PATH, {"--format=trace"}, streams).out;
}

// The pieces of a step's trace line after its kind, in order: each of its
// members as the trace writes it.
std::vector<std::string> MembersOf(const Json& step) {
    const std::string kind = step["kind"];
    const auto number = [&](const char* name) { return std::to_string(step[name].get<int>()); };
    // A control character stands as \xNN, as a terminal shows it.
    const auto quoted = [](const std::string& text) {
        std::string shown = "\"";
        for (const char ch : text) {
            // Without the cast, a byte from 0x80 up would be negative where char is signed, and
            // would pass for a control character below 0x20.
            const auto code = static_cast<unsigned char>(ch);
            // Room for the backslash, the x, two hexadecimal digits and the terminating null: a
            // tab becomes \x09.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", code);
            // Bytes from 0x80 up go through unchanged, so the Japanese message texts keep their
            // UTF-8 form.
            shown += code < 0x20 || code == 0x7F ? std::string(escape) : std::string(1, ch);
        }
        return shown + "\"";
    };
    if (kind == "enter") {
        return {step["rule"], "at " + number("position")};
    }
    if (kind == "leave") {
        return {step["rule"]};
    }
    if (kind == "scan") {
        // An empty char marks the end of the text, which the trace writes as the bare word end,
        // without quotes.
        return {number("position"), step["char"] == "" ? "end" : quoted(step["char"])};
    }
    if (kind == "write") {
        // An op's value is a string and the other values are numbers, so the field decides how it
        // may be read; asking for a number from an op would throw.
        const std::string value = step["field"] == "op" ? quoted(step["value"]) : number("value");
        // The trace names no node for the root: it says "write root = 1", though the step has a
        // node member.
        if (step["field"] == "root") {
            return {"root = " + value};
        }
        return {"node " + number("node"), step["field"].get<std::string>() + " = " + value};
    }
    if (kind == "message") {
        // The expected characters themselves are not compared here, only the word before them and
        // whether the end is allowed. If it is not, the piece is an empty string, which find meets
        // at once, so it adds no condition.
        return {"at " + number("position"), quoted(step["text"]), "expected",
                step["end"] ? std::string("the end") : std::string()};
    }
    return {step["error"]};
}

// The trace says every step of --format=steps, numbered from 1, indented
// by the procedures active, with each kind's members; an empty line stands
// between texts.
TEST_P(StepsFormat, TraceSaysEveryStep) {
    const ProgramRun texts = RunProgram(EXPRTREE_GENERATOR_PATH, GetParam().generatorArgs);
    ASSERT_EQ(texts.status, 0);
    const std::vector<Json> records = Records(texts.out, "--format=steps");
    std::istringstream trace(TraceOf(texts.out));
    std::string line;
    for (std::size_t text = 0; text < records.size(); ++text) {
        const Json& steps = records[text]["steps"];
        if (text > 0) {
            ASSERT_TRUE(std::getline(trace, line));
            ASSERT_EQ(line, "");
        }
        ASSERT_TRUE(std::getline(trace, line));
        // The number column is as wide as the largest number: 15 steps give width 2, so step 1 is
        // written with one blank before it.
        const std::size_t width = std::to_string(steps.size()).size();
        std::size_t depth = 0;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const Json& step = steps[k];
            ASSERT_TRUE(std::getline(trace, line)) << records[text]["text"];
            // A leave stands at the same indentation as its enter. The depth therefore falls
            // before a leave's line is checked and rises only after an enter's line has been.
            depth -= step["kind"] == "leave" ? 1 : 0;
            const std::string number = std::to_string(k + 1);
            // For step 3 of 15, entering term at depth 1, this gives " 3   enter ": the padded
            // number, a blank, two blanks of indentation and the kind.
            const std::string start = std::string(width - number.size(), ' ') + number + ' ' +
                                      std::string(2 * depth, ' ') +
                                      step["kind"].get<std::string>() + ' ';
            ASSERT_EQ(line.substr(0, start.size()), start) << records[text]["text"];
            std::size_t at = start.size();
            for (const std::string& member : MembersOf(step)) {
                // Each search begins where the previous piece was found, so the pieces must appear
                // in the order of MembersOf, with other words allowed between them.
                at = line.find(member, at);
                ASSERT_NE(at, std::string::npos)
                    << member << " missing in " << line << " of " << records[text]["text"];
            }
            depth += step["kind"] == "enter" ? 1 : 0;
        }
    }
    EXPECT_FALSE(std::getline(trace, line));
}

// The narration writes, for each text, the trace's first line, then the
// core's sentence of each step, numbered as the trace numbers them, and
// under the message and the last step what the stepper says besides; the
// messages and the status are those of the views.
TEST_P(StepsFormat, NarrationSaysEachStepAsTheCoreDoes) {
    const ProgramRun texts = RunProgram(EXPRTREE_GENERATOR_PATH, GetParam().generatorArgs);
    ASSERT_EQ(texts.status, 0);
    Streams streams;
    streams.input = texts.out;
    // The run without options supplies the messages and the status that both languages must
    // repeat.
    const ProgramRun views = RunProgram(EXPRTREE_CLI_PATH, {}, streams);
    for (const auto& [option, language] :
         {std::pair{"--lang=ja", Language::Japanese}, {"--lang=en", Language::English}}) {
        const ProgramRun told =
            RunProgram(EXPRTREE_CLI_PATH, {"--format=narration", option}, streams);
        EXPECT_EQ(told.err, views.err);
        EXPECT_EQ(told.status, views.status);
        std::istringstream said(told.out);
        std::istringstream traced(TraceOf(texts.out));
        std::istringstream input(texts.out);
        NodeTable table;
        StepList steps;
        std::string text;
        std::string line;
        std::string first;
        for (bool firstText = true; std::getline(input, text); firstText = false) {
            // The expected sentences come from converting the same line inside the test, so the
            // program's output is held to the library's own narration and not to a stored copy.
            const ConvertResult result = Convert(table, AsRead(text), nullptr, &steps);
            const Narration narration = Narrate(text, steps, result, table, language);
            if (!firstText) {
                ASSERT_TRUE(std::getline(said, line));
                ASSERT_EQ(line, "");
            }
            // The trace's text line, past the empty line before it.
            for (std::size_t skipped = firstText ? 0 : 1; skipped-- > 0;) {
                // Runs once for each text but the first and drops the empty line, so that the next
                // read gets the text's own line.
                ASSERT_TRUE(std::getline(traced, first));
            }
            ASSERT_TRUE(std::getline(traced, first));
            ASSERT_TRUE(std::getline(said, line));
            ASSERT_EQ(line, first);
            // Passes over the trace's step lines, one for each step, to leave the stream just
            // before the next text.
            for (std::size_t k = 0; k < steps.size(); ++k) {
                ASSERT_TRUE(std::getline(traced, first));
            }
            const std::size_t width = std::to_string(steps.size()).size();
            // As wide as the number column and the blank after it, so the added lines begin under
            // the sentences.
            const std::string indent(width + 1, ' ');
            for (std::size_t k = 1; k <= steps.size(); ++k) {
                const std::string number = std::to_string(k);
                ASSERT_TRUE(std::getline(said, line));
                ASSERT_EQ(line, std::string(width - number.size(), ' ') + number + ' ' +
                                    narration.Sentences[k - 1])
                    << text;
                std::vector<std::string> besides;
                // MessageStep counts from 1 like k, whereas Sentences is indexed from 0. Should
                // the message also be the last step, the explanation comes first and the ending
                // after it.
                if (k == narration.MessageStep) {
                    besides = narration.Explanation;
                }
                if (k == steps.size()) {
                    besides.push_back(narration.Ending);
                }
                for (const std::string& more : besides) {
                    ASSERT_TRUE(std::getline(said, line));
                    ASSERT_EQ(line, indent + more) << text;
                }
            }
        }
        EXPECT_FALSE(std::getline(said, line));
    }
}

// Two texts in English, exactly.
TEST(Cli, NarrationInEnglish) {
    const ProgramRun run =
        RunProgram(EXPRTREE_CLI_PATH, {"--format=narration", "--lang=en", "1", "x"});
    EXPECT_EQ(run.out, R"(1
 1 Look at 1, character 1
 2 Start reading the expression
 3 Start reading the term
 4 Start reading the signed factor
 5 Start reading the power
 6 Start reading the primary
 7 Write 0 (a number) into the branches of node 1
 8 Write 1 as the root
 9 Look at the end of the expression, character 2
10 Write 1 into the value of node 1
11 Finish reading the primary
12 Finish reading the power
13 Finish reading the signed factor
14 Finish reading the term
15 Finish reading the expression
   The conversion ends: 1 node, the root is node 1

x
 1 Look at x, character 1
 2 Start reading the expression
 3 Start reading the term
 4 Start reading the signed factor
 5 Start reading the power
 6 Start reading the primary
 7 Character 1 does not fit the grammar
   "x"
   The procedure primary was looking at it
   What could stand here: a blank ( + - 0 1 2 3 4 5 6 7 8 9
 8 Finish reading the primary
 9 Finish reading the power
10 Finish reading the signed factor
11 Finish reading the term
12 Finish reading the expression
   The conversion stops at character 1: it does not fit the grammar
)");
    // The option changes the language of the narration alone; the message on standard error is
    // still the Japanese one.
    EXPECT_EQ(run.err, "1文字目が不適当です\n");
    EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Cli, StepsFormat, testing::ValuesIn(Corpora),
                         [](const auto& info) { return std::string(info.param.name); });

// Each kind of step with exactly its members, an op's value a
// one-character string.
TEST(Cli, StepsCarryTheirKindsMembers) {
    // The first text converts with two operators and the second halts on overflow, which together
    // give every kind in the table below except message.
    const std::vector<Json> records = Records("2*+3\n2147483647\n", "--format=steps");
    ASSERT_EQ(records.size(), 2u);
    const std::map<std::string, std::vector<std::string>> members = {
        {"enter", {"kind", "rule", "position"}},
        {"leave", {"kind", "rule", "position"}},
        {"scan", {"kind", "position", "char"}},
        {"write", {"kind", "node", "field", "value"}},
        {"message", {"kind", "position", "text", "expected", "end"}},
        {"halt", {"kind", "error", "text"}},
    };
    std::map<std::string, int> seen;
    for (const Json& record : records) {
        for (const Json& step : record["steps"]) {
            std::vector<std::string> keys;
            for (const auto& item : step.items()) {
                keys.push_back(item.key());
            }
            // Comparing vectors holds the order of the members as well as their names, and at()
            // throws for a kind that the table does not know.
            EXPECT_EQ(keys, members.at(step["kind"])) << step.dump();
            ++seen[step["kind"]];
            if (step["kind"] == "write" && step["field"] == "op") {
                EXPECT_TRUE(step["value"] == "*" || step["value"] == "+") << step.dump();
            }
        }
    }
    // The + after * is accepted as a sign, so no message may arise; its row in the table goes
    // unused for these texts.
    EXPECT_EQ(seen.count("message"), 0u);
    // The halt's text ends with a full stop, as standard error prints it, while its error has
    // none.
    const Json halt = {
        {"kind", "halt"}, {"error", "整数のオーバーフロー"}, {"text", "整数のオーバーフロー."}};
    EXPECT_EQ(records[1]["steps"].back(), halt);
}

} // namespace
} // namespace exprtree::test
