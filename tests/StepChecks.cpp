#include "StepChecks.h"

#include <vector>

namespace exprtree::test {
namespace {

ConvertResult Quietly(NodeTable& table, std::string_view text) {
    return Convert(table, text, [](std::string_view) {});
}

// The tables as the views read them: the root and each node's kind, links
// and operator or value.
bool SameTree(const NodeTable& a, const NodeTable& b) {
    if (a.Root != b.Root || a.NodeCount != b.NodeCount) {
        return false;
    }
    for (int i = 1; i <= a.NodeCount; ++i) {
        const TNode& x = a.Nodes[i];
        const TNode& y = b.Nodes[i];
        if (x.Branches != y.Branches || x.LeftChild != y.LeftChild ||
            x.RightChild != y.RightChild || (x.Branches == 0 ? x.Value != y.Value : x.Op != y.Op)) {
            return false;
        }
    }
    return true;
}

} // namespace

Tried TryEveryCharacter(std::string_view text, unsigned position) {
    Tried tried;
    const std::string before(text.substr(0, position - 1));
    for (char ch = ' '; ch <= '~'; ++ch) {
        // What follows the character cannot change whether it is taken: the
        // parser has not looked beyond it then.
        NodeTable table;
        const ConvertResult result = Quietly(table, before + ch);
        if (result.Error == RunTimeError::None &&
            (result.InvalidCharPos == 0 || result.InvalidCharPos > position)) {
            tried.expected.push_back(ch);
        }
    }
    NodeTable table;
    const ConvertResult ended = Quietly(table, before);
    tried.end = ended.Error == RunTimeError::None && ended.InvalidCharPos == 0;
    return tried;
}

std::string StepViolation(std::string_view text, const StepList& steps, const NodeTable& table,
                          const ConvertResult& result) {
    NodeTable replayed;
    std::vector<Rule> active;
    unsigned lastScan = 0;
    int messages = 0;
    int halts = 0;
    for (const Step& step : steps) {
        switch (step.What) {
        case Step::Kind::Enter:
            active.push_back(step.Procedure);
            break;
        case Step::Kind::Leave:
            if (active.empty() || active.back() != step.Procedure) {
                return "a leave closes a procedure that was not the last entered";
            }
            active.pop_back();
            break;
        case Step::Kind::Scan:
            if (step.Position <= lastScan) {
                return "the scanner's positions do not rise";
            }
            lastScan = step.Position;
            break;
        case Step::Kind::Write:
            Replay(step, replayed);
            break;
        case Step::Kind::Message: {
            ++messages;
            if (step.Position != result.InvalidCharPos) {
                return "the message step is not at the invalid character";
            }
            const Tried tried = TryEveryCharacter(text, step.Position);
            if (tried.expected != step.Expected) {
                return "at " + std::to_string(step.Position) + " the steps expect \"" +
                       step.Expected + "\", trying gives \"" + tried.expected + "\"";
            }
            if (tried.end != step.End) {
                return "at " + std::to_string(step.Position) + " the end is " +
                       (step.End ? "" : "not ") + "allowed, trying says otherwise";
            }
            break;
        }
        case Step::Kind::Halt:
            ++halts;
            if (step.Error != result.Error) {
                return "the halt step names another error";
            }
            break;
        }
    }
    if (!active.empty()) {
        return "a procedure is left open";
    }
    if (messages != (result.InvalidCharPos != 0 ? 1 : 0) ||
        halts != (result.Error != RunTimeError::None ? 1 : 0)) {
        return "the message and halt steps do not match the result";
    }
    if (result.Error == RunTimeError::None && !SameTree(replayed, table)) {
        return "replaying the writes does not give the table";
    }
    return "";
}

} // namespace exprtree::test
