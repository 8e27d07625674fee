/*
 * Turns a run-time error into its message, its program name and the text of its box.
 */
#include "RunTimeError.h"

#include <array>
#include <cstddef>

namespace exprtree {

namespace {

// The user's message and the program's name of each error, by its value.
struct ErrorNames {
    std::string_view Message;
    std::string_view Name;
};
// Indexed by the enumerator's value, so the rows must follow the order of RunTimeError.
constexpr std::array<ErrorNames, 3> Names = {{
    {"", ""},
    {"範囲チェックエラー", "range"},
    {"整数のオーバーフロー", "overflow"},
}};

} // namespace

std::string_view MessageOf(RunTimeError error) {
    return Names[static_cast<std::size_t>(error)].Message;
}

std::string_view NameOf(RunTimeError error) {
    return Names[static_cast<std::size_t>(error)].Name;
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Compared unsigned, since where char is signed a UTF-8 byte above 0x7F would be negative and
    // lose its full stop.
    const bool endsInLowAscii =
        !text.empty() && static_cast<unsigned char>(text.back()) <= static_cast<unsigned char>('.');
    if (!text.empty() && !endsInLowAscii) {
        text += '.';
    }
    return text;
}

} // namespace exprtree
