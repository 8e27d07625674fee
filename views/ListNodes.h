#pragma once

#include "LineSink.h"
#include "NodeTable.h"

namespace exprtree {

// Writes the table as stored: the root line, then one line per node.
void ListNodes(const NodeTable& table, const LineSink& appendLine);

} // namespace exprtree
