/*
 * Cuts a text at a byte limit without splitting a character and, for a terminal, writes out
 * controls and malformed bytes in hex. The cut comes before the escaping, so a shown line can be
 * longer than the limit.
 */
#include "ShownText.h"

#include "Convert.h"
#include "Utf8.h"

namespace exprtree {

ShownPart ShownPartOf(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return {text, false};
    }
    std::size_t end = 0;
    for (;;) {
        std::size_t length = 0;
        Decode(text, end, length);
        // With a limit of 5 and characters of three bytes, end goes from 0 to 3; the next would
        // reach 6, so three bytes are kept. The text is longer than limit here, so some character
        // always crosses it.
        if (end + length > limit) {
            break;
        }
        end += length;
    }
    return {text.substr(0, end), true};
}

void PutVisible(std::string& line, std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const char32_t code = Decode(text, at, length);
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        // A real U+FFFD takes three bytes.
        const bool notUtf8 = code == ReplacementCharacter && length == 1;
        if (control || notUtf8) {
            for (const char ch : text.substr(at, length)) {
                // A plain char may be signed, and a negative value would index outside Hex.
                const auto byte = static_cast<unsigned char>(ch);
                line += "\\x";
                line += Hex[byte >> 4];
                line += Hex[byte & 0xF];
            }
        } else {
            line += text.substr(at, length);
        }
        at += length;
    }
}

std::string ShownTitle(std::string_view text) {
    const ShownPart shown = ShownPartOf(text, DecisiveTextBytes);
    std::string title(shown.Text);
    if (shown.Cut) {
        title += CutMark;
    }
    return title;
}

std::string ShownLine(std::string_view text) {
    const ShownPart shown = ShownPartOf(text, DecisiveTextBytes);
    std::string line;
    PutVisible(line, shown.Text);
    if (shown.Cut) {
        line += CutMark;
    }
    return line;
}

} // namespace exprtree
