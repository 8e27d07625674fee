#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace exprtree {

// A limit of the data model passed during a conversion. It abandons the whole
// conversion run: the views stay empty and the error box shows its message.
enum class RunTimeError : std::uint8_t {
    None,
    // More nodes than the table holds.
    Range,
    // The scanner stepped past its last position, or a literal left 32 bits.
    Overflow,
};

// "範囲チェックエラー" or "整数のオーバーフロー"; empty for None.
std::string_view MessageOf(RunTimeError error);

// "range" or "overflow", the error's name for a program; empty for None.
std::string_view NameOf(RunTimeError error);

// The text of the error box: the message closed by a full stop, unless it is
// empty or already ends in ASCII punctuation at or below '.'.
std::string ErrorBoxText(std::string_view message);

} // namespace exprtree
