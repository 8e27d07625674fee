#pragma once

#include "Convert.h"

#include <string>
#include <string_view>

namespace exprtree::test {

// What is wrong with the steps of a conversion of text that left table and
// result, or "" when they hold: replaying the writes on an empty table gives
// the table; enter and leave nest, each leave closing the procedure last
// entered, and every procedure is left unless a halt, the last step, ends
// the parse; the scanner's positions rise; a message step stands for the
// invalid character reported, a halt step for the run-time error; and a
// message's expected characters and end are exactly what trying each
// character, and the end, at its position gives.
std::string StepViolation(std::string_view text, const StepList& steps, const NodeTable& table,
                          const ConvertResult& result);

// The characters of " " to "~" that, put at position (1-based) in place of
// what the text has there, the parser takes and steps past, by converting
// each such text; and whether the text cut just before position converts.
struct Tried {
    std::string expected;
    bool end = false;
};
Tried TryEveryCharacter(std::string_view text, unsigned position);

} // namespace exprtree::test
