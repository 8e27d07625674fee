/*
 * Judges a recorded parse in one walk over its steps, then by replaying its writes, and answers
 * with the first broken rule as a sentence that a failing test can print. The walk keeps a stack
 * of open procedures, the last scan position and the counts of messages and halts, which the
 * checks after the loop need. The replayed table is compared as a tree, and only for a parse that
 * did not halt.
 */
#include "StepChecks.h"

#include <vector>

namespace exprtree::test {
namespace {

// The tables as the views read them: the root and each node's kind, links
// and operator or value.
bool SameTree(const NodeTable& a, const NodeTable& b) {
    // The counts must agree first, since the loop takes its bound from a and reads the same slots
    // of b.
    if (a.Root != b.Root || a.NodeCount != b.NodeCount) {
        return false;
    }
    for (int i = 1; i <= a.NodeCount; ++i) {
        const TNode& x = a.Nodes[i];
        const TNode& y = b.Nodes[i];
        // At 0 branches Value is compared, otherwise Op; the other field may differ. x alone can
        // choose, as unequal Branches have already failed.
        if (x.Branches != y.Branches || x.LeftChild != y.LeftChild ||
            x.RightChild != y.RightChild || (x.Branches == 0 ? x.Value != y.Value : x.Op != y.Op)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string StepViolation(const StepList& steps, const NodeTable& table,
                          const ConvertResult& result) {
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
            // The empty test must come first: back() on an empty vector is undefined.
            if (active.empty() || active.back() != step.Procedure) {
                return "a leave closes a procedure that was not the last entered";
            }
            active.pop_back();
            break;
        case Step::Kind::Scan:
            // Starting from 0, the first position must be at least 1; a repeat fails too, while a
            // gap passes.
            if (step.Position <= lastScan) {
                return "the scanner's positions do not rise";
            }
            lastScan = step.Position;
            break;
        case Step::Kind::Write:
            break;
        case Step::Kind::Message:
            ++messages;
            if (result.Ended != Outcome::Invalid || step.Position != result.Position) {
                return "the message step is not at the invalid character";
            }
            if (result.Expected != step.Expected || result.CouldEnd != step.End) {
                return "the result says another thing of the invalid character than its step";
            }
            break;
        case Step::Kind::Halt:
            ++halts;
            if (step.Error != result.Error) {
                return "the halt step names another error";
            }
            break;
        }
    }
    if (result.Ended == Outcome::Halted) {
        if (steps.empty() || steps.back().What != Step::Kind::Halt) {
            return "the halt is not the last step";
        }
    } else if (!active.empty()) {
        return "a procedure is left open";
    }
    // A message that is missing shows only here, as does a second halt before the last step.
    if (messages != (result.Ended == Outcome::Invalid ? 1 : 0) ||
        halts != (result.Ended == Outcome::Halted ? 1 : 0)) {
        return "the message and halt steps do not match the result";
    }
    if (result.Ended != Outcome::Halted && !SameTree(TableAfter(steps, steps.size()), table)) {
        return "replaying the writes does not give the table";
    }
    return "";
}

} // namespace exprtree::test
