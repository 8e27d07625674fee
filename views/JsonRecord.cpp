/*
 * Builds the record front to back by appending to one string. JsonRecord picks the table to show,
 * then writes the text, the root, the nodes, the outcome and the notation lines, and last the
 * steps if it was given them. Each AppendMember starts with its own comma, so it can only follow a
 * member already written in the same object, while the arrays put their commas between elements.
 */
#include "JsonRecord.h"

#include "JsonText.h"
#include "Notation.h"
#include "ResultViews.h"
#include "ShownText.h"

namespace exprtree {

namespace {

void AppendString(std::string& out, std::string_view text) {
    out += JsonString(text);
}

// The name goes out unescaped here and in the overloads for text, so it must need no JSON
// escaping; only values pass through JsonString.
void AppendMember(std::string& out, std::string_view name, long long value) {
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

void AppendMember(std::string& out, std::string_view name, std::string_view text) {
    out += ",\"";
    out += name;
    out += "\":";
    AppendString(out, text);
}

// One step, written out by hand: a record holds a thousand or more, which
// the page records at every move of its stepper.
void AppendStep(std::string& out, const Step& step) {
    // The kind is written by hand because it is the object's first member and AppendMember would
    // put a comma before it.
    out += "{\"kind\":\"";
    out += NameOf(step.What);
    out += '"';
    switch (step.What) {
    case Step::Kind::Enter:
    case Step::Kind::Leave:
        AppendMember(out, "rule", NameOf(step.Procedure));
        AppendMember(out, "position", step.Position);
        break;
    case Step::Kind::Scan:
        AppendMember(out, "position", step.Position);
        AppendMember(out, "char", step.Char);
        break;
    case Step::Kind::Write:
        AppendMember(out, "node", step.Node);
        AppendMember(out, "field", NameOf(step.Target));
        // An operator travels in Value as its character code, so 43 written to Op comes out as the
        // string "+", while 43 written to another field stays the number 43.
        if (step.Target == Field::Op) {
            AppendMember(out, "value", std::string(1, static_cast<char>(step.Value)));
        } else {
            AppendMember(out, "value", step.Value);
        }
        break;
    case Step::Kind::Message:
        AppendMember(out, "position", step.Position);
        AppendMember(out, "text", InvalidCharMessage(step.Position));
        AppendMember(out, "expected", step.Expected);
        out += ",\"end\":";
        out += step.End ? "true" : "false";
        break;
    case Step::Kind::Halt:
        AppendMember(out, "error", MessageOf(step.Error));
        AppendMember(out, "text", ErrorBoxText(MessageOf(step.Error)));
        break;
    }
    out += '}';
}

// A member whose value is a string, or null where there is none.
void AppendMember(std::string& out, std::string_view name, bool present, std::string_view text) {
    out += ",\"";
    out += name;
    out += "\":";
    // Without present the text is ignored and never reaches the record, so callers may pass a
    // placeholder.
    if (present) {
        AppendString(out, text);
    } else {
        out += "null";
    }
}

// One node, written out by hand as the steps are: the page writes a record
// at every edit, and building a JSON value of each node took more of it
// than the conversion.
void AppendNode(std::string& out, const NodeTable& table, int index, const SpanTable* spans) {
    const TNode& node = table.Nodes[index];
    out += "{\"index\":";
    out += std::to_string(index);
    AppendMember(out, "left", node.LeftChild);
    AppendMember(out, "right", node.RightChild);
    AppendMember(out, "branches", node.Branches);
    // A leaf gets "value" and an operator node gets "op", never both, so a reader can tell them
    // apart by the member as well as by "branches".
    if (node.Branches == 0) {
        AppendMember(out, "value", node.Value);
    } else {
        // Op is a single char with no terminator after it, so the view is given its length of 1.
        AppendMember(out, "op", std::string_view(&node.Op, 1));
    }
    if (spans != nullptr) {
        out += ",\"span\":[";
        out += std::to_string((*spans)[index].First);
        out += ',';
        out += std::to_string((*spans)[index].Last);
        out += ']';
    }
    out += '}';
}

} // namespace

std::string JsonRecord(std::string_view text, bool textCut, const NodeTable& converted,
                       const ConvertResult& result, const SpanTable* spans, const StepList* steps) {
    // Everything below reads this table and not converted, so the root, the nodes and the notation
    // lines agree with one another.
    const NodeTable& table = TableShown(converted, result);
    const bool invalid = result.Ended == Outcome::Invalid;
    const bool halted = result.Ended == Outcome::Halted;
    const ShownPart shown = ShownPartOf(text, RecordTextBytes);
    std::string line = "{\"text\":";
    AppendString(line, shown.Text);
    // textCut tells of a cut made before the call and shown.Cut of the one made here. With
    // neither, the member is left out and not written as false.
    if (textCut || shown.Cut) {
        line += ",\"truncated\":true";
    }
    AppendMember(line, "root", table.Root);
    line += ",\"nodes\":[";
    // Nodes are numbered from 1, so the comma goes before every node but the first, and index 0 is
    // not written.
    for (int i = 1; i <= table.NodeCount; ++i) {
        if (i > 1) {
            line += ',';
        }
        AppendNode(line, table, i, spans);
    }
    line += ']';
    AppendMember(line, "message", invalid, invalid ? InvalidCharMessage(result.Position) : "");
    line += ",\"position\":";
    // The value is a bare number or null, which no AppendMember overload writes, so the member is
    // put together by hand.
    line += invalid ? std::to_string(result.Position) : "null";
    AppendMember(line, "error", halted, halted ? MessageOf(result.Error) : std::string_view{});
    for (const Notation notation : {Notation::Prefix, Notation::Postfix, Notation::Infix}) {
        AppendMember(line, NameOf(notation), NotationLine(table, notation));
    }
    // A null pointer leaves the member out, while an empty list still writes "steps":[].
    if (steps != nullptr) {
        line += ",\"steps\":[";
        for (std::size_t i = 0; i < steps->size(); ++i) {
            if (i > 0) {
                line += ',';
            }
            AppendStep(line, (*steps)[i]);
        }
        line += ']';
    }
    return line + '}';
}

} // namespace exprtree
