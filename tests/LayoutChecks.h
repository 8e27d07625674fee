#pragma once

#include "NodeTable.h"
#include "TreeLayout.h"

#include <string>

namespace exprtree::test {

// What is wrong with the layout of a table, or "" when it holds what the
// tidy layout promises: a box for every node, as wide as its label; each
// operand one row below its operator or sign; a binary node's left operand
// left of it and its right one right of it, the node centred between them;
// a sign's operand straight below it; a place for every operand missing;
// no two boxes of a row closer than the gap, and a binary node's two
// subtrees exactly the gap apart on some row; no two links crossing; and
// everything inside the picture.
std::string LayoutViolation(const NodeTable& table, const TreeLayout& layout);

} // namespace exprtree::test
