#pragma once

#include "Convert.h"
#include "LineSink.h"
#include "NodeTable.h"

namespace exprtree {

// What every front end shows of a conversion. An invalid character leaves
// what was built before it, which is shown; a run-time error leaves a table
// of no further use, and nothing of it is shown.

// The table the views, the record and the graph show: the conversion's, or
// an empty one after a run-time error.
const NodeTable& TableShown(const NodeTable& table, const ConvertResult& result);

// Writes the listing's lines to listing and the tree's to tree; after a
// run-time error both views are empty, not even their first lines written.
void WriteViews(const NodeTable& table, const ConvertResult& result, const LineSink& listing,
                const LineSink& tree);

} // namespace exprtree
