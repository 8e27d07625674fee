/*
 * Words a conversion's outcome for the user and names the limits, by enumerator value, for a
 * program.
 */
#include "Convert.h"

#include <array>

namespace exprtree {

std::string InvalidCharMessage(unsigned position) {
    return std::to_string(position) + "文字目が不適当です";
}

std::string_view NameOf(Limit limit) {
    static constexpr std::array<std::string_view, 4> Names = {"", "nodes", "position", "literal"};
    return Names[static_cast<std::size_t>(limit)];
}

std::string StatusText(const ConvertResult& result) {
    switch (result.Ended) {
    case Outcome::Invalid:
        return InvalidCharMessage(result.Position);
    case Outcome::Halted:
        // Taken from Error rather than Passed, so the position and literal limits, both overflows,
        // read the same.
        return ErrorBoxText(MessageOf(result.Error));
    case Outcome::Accepted:
        break;
    }
    return {};
}

} // namespace exprtree
