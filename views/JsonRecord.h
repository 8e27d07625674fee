#pragma once

#include "Convert.h"

#include <string>
#include <string_view>

namespace exprtree {

// One line of JSON for a converted text: the text, "truncated": true where
// the text is only the first part of a longer one (textCut), the root, the
// nodes in index order, each with its span where spans are given, and the
// invalid character's message and position or the run-time error, each
// null when there was none. After a run-time error the root is 0 and the
// nodes are empty, as the views are. Bytes of the text that are not UTF-8
// become U+FFFD.
// With steps, a last member "steps" holds them, each an object of its kind's
// members: "rule" and "position" for enter and leave, "position" and "char"
// for scan, "node", "field" and "value" (an op's as its character) for
// write, "position", "text", "expected" and "end" for a message, "error"
// and "text" for a halt.
std::string JsonRecord(std::string_view text, bool textCut, const NodeTable& table,
                       const ConvertResult& result, const SpanTable* spans,
                       const StepList* steps = nullptr);

} // namespace exprtree
