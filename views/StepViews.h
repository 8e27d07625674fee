#pragma once

#include "Convert.h"
#include "LineSink.h"
#include "Steps.h"
#include "TreeLayout.h"

#include <cstddef>

namespace exprtree {

// The table as the stepper shows it after the first count steps of a
// conversion: as those steps wrote it, with the numbers whose value is not
// yet read, and, after the last step, the conversion's own.
struct SteppedTable {
    NodeTable Table;
    PendingValues Pending{};
    bool Whole = false;
};

SteppedTable TableAtStep(const StepList& steps, std::size_t count);

// Writes both views of it: a number whose value is not yet read shows a
// blank in its place, as an operator not yet written does. After the last
// step they are the conversion's own views, empty after a run-time error.
void WriteViewsAt(const SteppedTable& stepped, const ConvertResult& result, const LineSink& listing,
                  const LineSink& tree);

// The table the views and the picture show of it: the conversion's own
// after the last step, as TableShown gives it.
const NodeTable& TableShownAt(const SteppedTable& stepped, const ConvertResult& result);

// The picture's layout of it, in the same way.
TreeLayout PictureAt(const SteppedTable& stepped, const ConvertResult& result);

} // namespace exprtree
