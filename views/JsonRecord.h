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
std::string JsonRecord(std::string_view text, bool textCut, const NodeTable& table,
                       const ConvertResult& result, const SpanTable* spans);

} // namespace exprtree
