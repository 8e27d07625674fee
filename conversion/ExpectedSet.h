#pragma once

#include <string>
#include <string_view>

namespace exprtree {

// What could have stood at an invalid character instead: the printable
// ASCII characters and the blank that the parser would take and go past
// there, in code order, and whether the text could have ended there.
struct ExpectedSet {
    std::string Characters;
    bool End = false;
};

// The expected set at position (1-based) of text, asked of the parser
// itself by converting the text cut before position with each character
// put there, and cut there for the end.
ExpectedSet ExpectedAt(std::string_view text, unsigned position);

} // namespace exprtree
