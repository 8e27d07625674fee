#include "JsonRecord.h"

#include <nlohmann/json.hpp>

namespace exprtree {

namespace {

using Json = nlohmann::ordered_json;

Json StepJson(const Step& step) {
    Json entry = {{"kind", NameOf(step.What)}};
    switch (step.What) {
    case Step::Kind::Enter:
    case Step::Kind::Leave:
        entry["rule"] = NameOf(step.Procedure);
        entry["position"] = step.Position;
        break;
    case Step::Kind::Scan:
        entry["position"] = step.Position;
        entry["char"] = step.Char;
        break;
    case Step::Kind::Write:
        entry["node"] = step.Node;
        entry["field"] = NameOf(step.Target);
        if (step.Target == Field::Op) {
            entry["value"] = std::string(1, static_cast<char>(step.Value));
        } else {
            entry["value"] = step.Value;
        }
        break;
    case Step::Kind::Message:
        entry["position"] = step.Position;
        entry["text"] = InvalidCharMessage(step.Position);
        entry["expected"] = step.Expected;
        entry["end"] = step.End;
        break;
    case Step::Kind::Halt:
        entry["error"] = MessageOf(step.Error);
        entry["text"] = ErrorBoxText(MessageOf(step.Error));
        break;
    }
    return entry;
}

} // namespace

std::string JsonRecord(std::string_view text, bool textCut, const NodeTable& table,
                       const ConvertResult& result, const SpanTable* spans, const StepList* steps) {
    const bool failed = result.Error != RunTimeError::None;
    Json nodes = Json::array();
    if (!failed) {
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
    }
    Json record = {{"text", std::string(text)}};
    if (textCut) {
        record["truncated"] = true;
    }
    record["root"] = failed ? 0 : table.Root;
    record["nodes"] = std::move(nodes);
    record["message"] =
        result.InvalidCharPos != 0 ? Json(InvalidCharMessage(result.InvalidCharPos)) : Json();
    record["position"] = result.InvalidCharPos != 0 ? Json(result.InvalidCharPos) : Json();
    record["error"] = failed ? Json(std::string(MessageOf(result.Error))) : Json();
    if (steps != nullptr) {
        Json all = Json::array();
        for (const Step& step : *steps) {
            all.push_back(StepJson(step));
        }
        record["steps"] = std::move(all);
    }
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace exprtree
