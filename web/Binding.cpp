// The page's way into the core: one call converts a text on the page's one
// node table, as the window and the companion do, and hands back the JSON
// record of the companion with both views' lines.

#include "Convert.h"
#include "DrawTree.h"
#include "JsonRecord.h"
#include "ListNodes.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

exprtree::NodeTable Table;
exprtree::SpanTable Spans{};
// Lives until the next call, so that the page can read it.
std::string Answer;

using View = void (*)(const exprtree::NodeTable&, const exprtree::LineSink&);

nlohmann::json LinesOf(View view) {
    nlohmann::json lines = nlohmann::json::array();
    view(Table, [&lines](std::string_view line) { lines.push_back(std::string(line)); });
    return lines;
}

} // namespace

// {"record": the companion's JSON record, "listing": [...], "tree": [...]}
// for the UTF-8 text of size bytes, the record's text being what was read. After a run-time error
// both views are empty, as in the window. Only the bytes that can decide the conversion are read,
// so that the page may hand over the start of a text of any length.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exprtree_convert(const char* text, int size) {
    const std::string_view source = std::string_view(text, static_cast<std::size_t>(size))
                                        .substr(0, exprtree::DecisiveTextBytes);
    const exprtree::ConvertResult result = exprtree::Convert(
        Table, source, [](std::string_view) {}, &Spans);
    const bool failed = result.Error != exprtree::RunTimeError::None;
    const nlohmann::json none = nlohmann::json::array();
    Answer = "{\"record\":" + exprtree::JsonRecord(source, false, Table, result, &Spans) +
             ",\"listing\":" + (failed ? none : LinesOf(exprtree::ListNodes)).dump() +
             ",\"tree\":" + (failed ? none : LinesOf(exprtree::DrawTree)).dump() + "}";
    return Answer.c_str();
}
