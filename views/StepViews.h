#pragma once

#include "Convert.h"
#include "LineSink.h"
#include "Steps.h"
#include "TreeLayout.h"

#include <cstddef>

namespace exprtree {

// Writes both views of the table as the first count steps of a conversion
// wrote it, as the stepper shows them: a number whose value is not yet read
// shows a blank in its place, as an operator not yet written does. After the
// last step they are the conversion's own views, empty after a run-time
// error.
void WriteViewsAfter(const StepList& steps, std::size_t count, const ConvertResult& result,
                     const LineSink& listing, const LineSink& tree);

// The picture's layout after the first count steps, in the same way.
TreeLayout PictureAfter(const StepList& steps, std::size_t count, const ConvertResult& result);

} // namespace exprtree
