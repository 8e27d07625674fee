#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace exprtree {

// A limit of the data model was passed; the whole conversion run is abandoned.
class RunTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// More nodes than the table holds.
class RangeError : public RunTimeError {
public:
    RangeError();
};

// The scanner stepped past its last position, or a literal left 32 bits.
class OverflowError : public RunTimeError {
public:
    OverflowError();
};

// The text of the error box: the message closed by a full stop, unless it is
// empty or already ends in ASCII punctuation at or below '.'.
std::string ErrorBoxText(std::string_view message);

} // namespace exprtree
