// The page's way into the core. Each call converts on the page's one node
// table, as the window and the companion do, and hands back JSON that the
// page reads as it is: the companion's records, both views' lines, and what
// only the core knows, such as the text of the status line.

#include "Convert.h"
#include "DrawTree.h"
#include "JsonRecord.h"
#include "ListNodes.h"

#include <algorithm>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

exprtree::NodeTable Table;
exprtree::SpanTable Spans{};
exprtree::StepList Steps;
// Lives until the next call, so that the page can read it.
std::string Answer;

using View = void (*)(const exprtree::NodeTable&, const exprtree::LineSink&);

Json LinesOf(const exprtree::NodeTable& table, View view) {
    Json lines = Json::array();
    view(table, [&lines](std::string_view line) { lines.push_back(std::string(line)); });
    return lines;
}

// Only the bytes that can decide the conversion are read, so that the page
// may hand over the start of a text of any length.
std::string_view Decisive(const char* text, int size) {
    return std::string_view(text, static_cast<std::size_t>(size))
        .substr(0, exprtree::DecisiveTextBytes);
}

// The UTF-16 units of the character at a 1-based byte position, as the
// page's string counts them: 2 for one beyond the Basic Multilingual
// Plane, 0 at the end of the text. Every character before an invalid one
// is ASCII, so the position itself is already the page's.
int UnitsAt(std::string_view text, unsigned position) {
    if (position == 0 || position > text.size()) {
        return 0;
    }
    return static_cast<unsigned char>(text[position - 1]) >= 0xF0 ? 2 : 1;
}

// The members that follow the record in both conversions' answers: the
// status line's text and the invalid character's UTF-16 length.
std::string StatusMembers(std::string_view source, const exprtree::ConvertResult& result) {
    std::string status;
    if (result.Error != exprtree::RunTimeError::None) {
        status = exprtree::ErrorBoxText(exprtree::MessageOf(result.Error));
    } else if (result.InvalidCharPos != 0) {
        status = exprtree::InvalidCharMessage(result.InvalidCharPos);
    }
    return ",\"status\":" + Json(status).dump() +
           ",\"invalidUnits\":" + std::to_string(UnitsAt(source, result.InvalidCharPos));
}

} // namespace

// {"record": the companion's JSON record, "listing": [...], "tree": [...],
// "status": the status line's text, "invalidUnits": the UTF-16 length of
// the invalid character} for the UTF-8 text of size bytes, the record's
// text being what was read. After a run-time error both views are empty,
// as in the window.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_convert(const char* text, int size) {
    const std::string_view source = Decisive(text, size);
    const exprtree::ConvertResult result = exprtree::Convert(
        Table, source, [](std::string_view) {}, &Spans);
    const bool failed = result.Error != exprtree::RunTimeError::None;
    // The record is spliced in as the companion writes it: parsing JSON
    // here would double the module.
    Answer =
        "{\"record\":" + exprtree::JsonRecord(source, false, Table, result, &Spans) +
        ",\"listing\":" + (failed ? Json::array() : LinesOf(Table, exprtree::ListNodes)).dump() +
        ",\"tree\":" + (failed ? Json::array() : LinesOf(Table, exprtree::DrawTree)).dump() +
        StatusMembers(source, result) + "}";
    return Answer.c_str();
}

// {"record": the companion's --format=steps record, "status", "invalidUnits"}
// for the text, as exprtree_convert gives them, so that the stepper needs
// no second conversion.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_steps(const char* text, int size) {
    const std::string_view source = Decisive(text, size);
    const exprtree::ConvertResult result = exprtree::Convert(
        Table, source, [](std::string_view) {}, &Spans, &Steps);
    Answer = "{\"record\":" + exprtree::JsonRecord(source, false, Table, result, &Spans, &Steps) +
             StatusMembers(source, result) + "}";
    return Answer.c_str();
}

// {"listing": [...], "tree": [...]} of a table the page built by replaying
// steps, handed over as 32-bit cells: the root, the count of nodes, then
// for each node in index order its left and right links, its kind, and its
// operator's character code or its value.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_views(const std::int32_t* cells) {
    exprtree::NodeTable built;
    built.Root = static_cast<exprtree::TNodeIndex>(cells[0]);
    const int count = std::min<int>(cells[1], exprtree::MaxNodes);
    for (int i = 1; i <= count; ++i) {
        const std::int32_t* node = cells + 2 + 4 * (i - 1);
        exprtree::TNode& slot = built.Nodes[i];
        slot.LeftChild = static_cast<exprtree::TNodeIndex>(node[0]);
        slot.RightChild = static_cast<exprtree::TNodeIndex>(node[1]);
        slot.Branches = static_cast<std::uint8_t>(node[2]);
        if (slot.Branches == 0) {
            slot.Value = node[3];
        } else {
            slot.Op = static_cast<char>(node[3]);
        }
    }
    built.NodeCount = static_cast<std::uint8_t>(count);
    Answer = "{\"listing\":" + LinesOf(built, exprtree::ListNodes).dump() +
             ",\"tree\":" + LinesOf(built, exprtree::DrawTree).dump() + "}";
    return Answer.c_str();
}
