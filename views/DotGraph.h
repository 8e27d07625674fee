#pragma once

#include "LineSink.h"
#include "NodeTable.h"

namespace exprtree {

// Writes the tree as a Graphviz digraph drawn top-down: one vertex per node,
// named by its index and labelled with its operator or value, and an edge
// to each operand, the left one first and drawn on the left.
void DotGraph(const NodeTable& table, const LineSink& appendLine);

} // namespace exprtree
