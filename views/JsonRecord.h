#pragma once

#include "Convert.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace exprtree {

// The most of a text that a JSON record carries, so that a line of any
// length read for a record takes bounded memory.
inline constexpr std::size_t RecordTextBytes = std::size_t{1} << 20;

// One line of JSON for a converted text: the text, its first RecordTextBytes
// as ShownPartOf gives them, "truncated": true where that is only the first
// part of the text or the text of a longer one (textCut), the root, the
// nodes in index order, each with its span where spans are given, and the
// invalid character's message and position or the run-time error, each
// null when there was none, and the tree's prefix, postfix and infix lines
// as NotationLine writes them. After a run-time error the root is 0, the
// nodes are empty and the lines too, as the views are. Bytes of the text
// that are not UTF-8 become U+FFFD.
// With steps, a last member "steps" holds them, each an object of its kind's
// members: "rule" and "position" for enter and leave, "position" and "char"
// for scan, "node", "field" and "value" (an op's as its character) for
// write, "position", "text", "expected" and "end" for a message, "error"
// and "text" for a halt.
std::string JsonRecord(std::string_view text, bool textCut, const NodeTable& table,
                       const ConvertResult& result, const SpanTable* spans,
                       const StepList* steps = nullptr);

} // namespace exprtree
