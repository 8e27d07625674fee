#include "JsonRecord.h"

#include <nlohmann/json.hpp>

namespace exprtree {

std::string JsonRecord(std::string_view text, bool textCut, const NodeTable& table,
                       const ConvertResult& result, const SpanTable* spans) {
    using Json = nlohmann::ordered_json;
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
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace exprtree
