#pragma once

#include "Steps.h"

#include <cstddef>
#include <vector>

namespace exprtree {

// A procedure active after some steps: where it began, and the step
// (0-based) that entered it, whose line of the call stack the narration
// holds.
struct ActiveCall {
    Rule Procedure = Rule::Expression;
    unsigned Position = 0;
    std::size_t Entered = 0;
};

// The procedures active after the first count steps, outermost first.
std::vector<ActiveCall> CallsAt(const StepList& steps, std::size_t count);

// Where the scanner stands after the first count steps, 0 before it first
// moves, and whether it stands at the message, on the invalid character.
struct ScannerPlace {
    unsigned Position = 0;
    bool Invalid = false;
};

ScannerPlace ScannerAt(const StepList& steps, std::size_t count);

} // namespace exprtree
