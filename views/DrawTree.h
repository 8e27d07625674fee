#pragma once

#include "LineSink.h"
#include "NodeTable.h"

namespace exprtree {

// Draws the tree sideways: the title line, then one line per node in order,
// each node's left subtree above it and its right subtree below.
void DrawTree(const NodeTable& table, const LineSink& appendLine);

} // namespace exprtree
