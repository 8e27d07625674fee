#include "JsonRecord.h"

#include "JsonText.h"
#include "Notation.h"
#include "ResultViews.h"
#include "ShownText.h"

#include <nlohmann/json.hpp>

namespace exprtree {

namespace {

using Json = nlohmann::ordered_json;

void AppendString(std::string& out, std::string_view text) {
    out += JsonString(text);
}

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

} // namespace

std::string JsonRecord(std::string_view text, bool textCut, const NodeTable& converted,
                       const ConvertResult& result, const SpanTable* spans, const StepList* steps) {
    const NodeTable& table = TableShown(converted, result);
    Json nodes = Json::array();
    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        Json entry = {{"index", i},
                      {"left", node.LeftChild},
                      {"right", node.RightChild},
                      {"branches", node.Branches}};
        if (node.Branches == 0) {
            entry["value"] = node.Value;
        } else {
            entry["op"] = std::string(1, node.Op);
        }
        if (spans != nullptr) {
            entry["span"] = {(*spans)[i].First, (*spans)[i].Last};
        }
        nodes.push_back(std::move(entry));
    }
    const bool invalid = result.Ended == Outcome::Invalid;
    const bool halted = result.Ended == Outcome::Halted;
    const ShownPart shown = ShownPartOf(text, RecordTextBytes);
    Json record = {{"text", std::string(shown.Text)}};
    if (textCut || shown.Cut) {
        record["truncated"] = true;
    }
    record["root"] = table.Root;
    record["nodes"] = std::move(nodes);
    record["message"] = invalid ? Json(InvalidCharMessage(result.Position)) : Json();
    record["position"] = invalid ? Json(result.Position) : Json();
    record["error"] = halted ? Json(std::string(MessageOf(result.Error))) : Json();
    for (const Notation notation : {Notation::Prefix, Notation::Postfix, Notation::Infix}) {
        record[std::string(NameOf(notation))] = NotationLine(table, notation);
    }
    std::string line = record.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (steps != nullptr) {
        line.pop_back();
        line += ",\"steps\":[";
        for (std::size_t i = 0; i < steps->size(); ++i) {
            if (i > 0) {
                line += ',';
            }
            AppendStep(line, (*steps)[i]);
        }
        line += "]}";
    }
    return line;
}

} // namespace exprtree
