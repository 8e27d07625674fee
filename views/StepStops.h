#pragma once

#include "Steps.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace exprtree {

// What a stepper moves by: every step, a write to the table, the write that
// makes a node whole, an entry into a procedure, or the message or the
// halt.
enum class StepUnit : std::uint8_t { Step, Write, Node, Enter, Stop };

inline constexpr StepUnit StepUnits[] = {StepUnit::Step, StepUnit::Write, StepUnit::Node,
                                         StepUnit::Enter, StepUnit::Stop};

// "step", "write", "node", "enter", "stop"
std::string_view NameOf(StepUnit unit);

// For each step, from the first, whether it is a stop of the unit. A node
// is whole at the write of the last of its kind's fields: a number's value,
// an operator's right operand or operator, whichever comes last.
std::vector<bool> StopsOf(const StepList& steps, StepUnit unit);

// Where a move goes from step at (0 before the first): forward, the next
// stop after it, or the last step where there is none; back, the stop
// before it, or 0 where there is none.
std::size_t MoveBy(const std::vector<bool>& stops, std::size_t at, bool forward);

} // namespace exprtree
