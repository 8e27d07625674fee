#pragma once

#include "Convert.h"

#include <string>

namespace exprtree::test {

// What is wrong with the steps of a conversion that left table and result,
// or "" when they hold: replaying the writes on an empty table gives
// the table; enter and leave nest, each leave closing the procedure last
// entered, and every procedure is left unless a halt, the last step, ends
// the parse; the scanner's positions rise; a message step stands for the
// invalid character reported, and says of it what the result says; a halt
// step stands for the run-time error.
std::string StepViolation(const StepList& steps, const NodeTable& table,
                          const ConvertResult& result);

} // namespace exprtree::test
