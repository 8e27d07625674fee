#pragma once

#include "LineSink.h"
#include "TreeLayout.h"

#include <string>
#include <string_view>

namespace exprtree {

// Writes the laid-out tree as a standalone SVG 1.1 document, black on
// white, with no script and no external reference, titled with the text:
// with its first DecisiveTextBytes as ShownPartOf gives them, ending in
// CutMark when cut.
// Its attributes are the picture's interface: each node is a group with
// data-node="K" whose text is its label, each link an element with
// data-edge="P-C", each missing operand an element with
// data-missing="P-left" or "P-right". Whatever of the text XML cannot hold
// (control characters, U+FFFE, U+FFFF, bytes that are not UTF-8) becomes
// U+FFFD, so that the document is well-formed for any text.
void TreeSvg(std::string_view text, const TreeLayout& layout, const LineSink& appendLine);

// The text as XML character data or an attribute's value, escaped, with
// whatever XML cannot hold made U+FFFD.
std::string XmlText(std::string_view text);

} // namespace exprtree
