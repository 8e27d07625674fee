// libFuzzer target: one conversion run and both views for arbitrary bytes,
// checked against what must hold whatever the text.

#include "ConversionSupport.h"
#include "Convert.h"
#include "LayoutChecks.h"
#include "Notation.h"
#include "StepChecks.h"
#include "TreeLayout.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace exprtree;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "oracle failed: %s\n", what.c_str());
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

struct RunSeen {
    std::vector<std::string> messages;
    bool runTimeError = false;
    std::vector<std::string> listing;
    std::vector<std::string> tree;
};

RunSeen Run(NodeTable& table, std::string_view text) {
    RunSeen outcome;
    RunTimeError error = RunTimeError::None;
    outcome.messages = test::ConvertCollecting(table, text, &error);
    if (error != RunTimeError::None) {
        outcome.runTimeError = true;
        return outcome;
    }
    outcome.listing = test::ListingLines(table);
    outcome.tree = test::TreeLines(table);
    return outcome;
}

// The message is "N文字目が不適当です"; returns N.
unsigned long Position(const std::string& message) {
    const std::string suffix = "文字目が不適当です";
    Check(message.size() > suffix.size() &&
              message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0,
          "message text");
    const std::string digits = message.substr(0, message.size() - suffix.size());
    Check(digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0',
          "message position is a plain number");
    return std::stoul(digits);
}

// With spans asked for, the same outcome, and every span a part of the text
// that holds the spans of the node's operands.
void CheckSpans(std::string_view text, const NodeTable& plain, const RunSeen& outcome) {
    NodeTable table;
    SpanTable spans{};
    const ConvertResult result = Convert(table, text, &spans);
    Check((result.Ended == exprtree::Outcome::Halted) == outcome.runTimeError,
          "spans change no outcome");
    if (outcome.runTimeError) {
        return;
    }
    Check(test::ListingLines(table) == outcome.listing && table.Root == plain.Root,
          "spans change no table");
    for (int i = 1; i <= table.NodeCount; ++i) {
        const Span span = spans[i];
        Check(span.First >= 1 && span.First <= span.Last && span.Last <= text.size(),
              "a span lies within the text");
        Check(text[span.First - 1] != ' ' && text[span.Last - 1] != ' ',
              "a span has no blank at either end");
        for (const TNodeIndex child : {table.Nodes[i].LeftChild, table.Nodes[i].RightChild}) {
            if (child != 0) {
                Check(spans[child].First >= span.First && spans[child].Last <= span.Last,
                      "an operand's span lies within its node's");
            }
        }
    }
}

// With steps asked for, the same outcome, and steps that hold what they
// claim: above all, that a message's expected characters and end are what
// trying each printable character there gives.
void CheckSteps(std::string_view text, const RunSeen& outcome) {
    NodeTable table;
    StepList steps;
    const ConvertResult result = Convert(table, text, nullptr, &steps);
    Check((result.Ended == exprtree::Outcome::Halted) == outcome.runTimeError,
          "steps change no outcome");
    if (!outcome.runTimeError) {
        Check(test::ListingLines(table) == outcome.listing, "steps change no table");
    }
    const std::string violation = test::StepViolation(steps, table, result);
    if (!violation.empty()) {
        Fail(violation);
    }
    // The picture is tidy for the table and for the forest it is after
    // every write.
    for (std::size_t k = 0; k <= steps.size(); ++k) {
        if (k == steps.size() || steps[k].What == Step::Kind::Write) {
            const NodeTable written = TableAfter(steps, k);
            const std::string untidy = test::LayoutViolation(written, LayOut(written));
            if (!untidy.empty()) {
                Fail(untidy);
            }
        }
    }
}

// The infix line of a tree the whole text made converts again, where the
// scanner reaches its end, to the same table: its parentheses make no node.
void CheckInfix(const NodeTable& table, const RunSeen& outcome) {
    if (outcome.runTimeError || !outcome.messages.empty()) {
        return;
    }
    const std::string infix = NotationLine(table, Notation::Infix);
    if (infix.size() >= MaxPosition) {
        return;
    }
    NodeTable again;
    const RunSeen reconverted = Run(again, infix);
    Check(!reconverted.runTimeError && reconverted.messages.empty() &&
              reconverted.listing == outcome.listing,
          "the infix line converts again to the same table");
}

// Shared by all inputs, as the window's table is by all its runs.
NodeTable ReusedTable;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const RunSeen first = Run(ReusedTable, text);
    Check(first.messages.size() <= 1, "at most one message");
    if (first.runTimeError) {
        Check(first.messages.empty(), "no run-time error after a message");
    } else {
        Check(ReusedTable.ErrorFlag == (first.messages.size() == 1), "ErrorFlag set by a message");
        if (!first.messages.empty()) {
            const unsigned long position = Position(first.messages.front());
            Check(position >= 1 && position <= 255, "position within 1..255");
            Check(position <= size + 1, "position at most the text's length plus one");
        }
        const std::string violation = test::InvariantViolation(ReusedTable);
        if (!violation.empty()) {
            Fail(violation);
        }
        Check(first.listing.size() == ReusedTable.NodeCount + 1u,
              "listing has NodeCount + 1 lines");
        Check(first.tree.size() == ReusedTable.NodeCount + 1u, "diagram has NodeCount + 1 lines");
    }
    CheckSpans(text, ReusedTable, first);
    CheckInfix(ReusedTable, first);
    CheckSteps(text, first);

    const RunSeen again = Run(ReusedTable, text);
    NodeTable freshTable;
    const RunSeen fresh = Run(freshTable, text);
    for (const RunSeen* other : {&again, &fresh}) {
        Check(other->runTimeError == first.runTimeError && other->messages == first.messages &&
                  other->listing == first.listing && other->tree == first.tree,
              "the same text gives the same outcome and views on a reused or fresh table");
    }
    return 0;
}
