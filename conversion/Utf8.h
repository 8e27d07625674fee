#pragma once

#include <cstddef>
#include <string_view>

namespace exprtree {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The character that starts at text[at], and how many bytes it takes; a
// byte that starts no well-formed UTF-8 character is U+FFFD on its own.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length);

// The bytes of the character that starts at text[at], as Decode reads it: a
// byte that starts no well-formed character stands alone. Empty past the
// end of the text.
std::string_view CharacterAt(std::string_view text, std::size_t at);

} // namespace exprtree
