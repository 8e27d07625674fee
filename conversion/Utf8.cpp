/*
 * Reads one UTF-8 character at a byte offset, taking a malformed byte as a character of length 1
 * so that a caller can always move on.
 */
#include "Utf8.h"

namespace exprtree {

char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    // 0x80 to 0xC1 start nothing: they are continuation bytes or leads of overlong pairs.
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (size == 0 || lead > 0xF4 || at + size > text.size()) {
        return ReplacementCharacter;
    }
    // Keeps the lead's payload bits: for size 3 the mask is 0x0F, so 0xE3 gives 3.
    char32_t code = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return ReplacementCharacter;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    const char32_t least = size == 2 ? 0x80 : size == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return ReplacementCharacter;
    }
    length = size;
    return code;
}

std::string_view CharacterAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return {};
    }
    std::size_t length = 0;
    Decode(text, at, length);
    return text.substr(at, length);
}

} // namespace exprtree
