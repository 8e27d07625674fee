#include "Utf8.h"

namespace exprtree {
namespace {

// What a lead byte begins, after the Unicode Standard's table of
// well-formed byte sequences: the character's size in bytes (0 for a byte
// that begins none) and the range of its second byte, which alone rules
// out overlong forms, surrogates and codes beyond U+10FFFF; every later
// byte is 80..BF.
struct Shape {
    std::size_t Size;
    unsigned char Low;
    unsigned char High;
};

Shape ShapeOf(unsigned char lead) {
    if (lead < 0x80) {
        return {1, 0, 0};
    }
    if (lead < 0xC2 || lead > 0xF4) {
        return {0, 0, 0};
    }
    if (lead < 0xE0) {
        return {2, 0x80, 0xBF};
    }
    if (lead < 0xF0) {
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
            static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
}

// How many bytes from text[at] on fit the shape of the character that its
// lead byte begins, the lead byte included.
std::size_t Fitting(std::string_view text, std::size_t at, const Shape& shape) {
    std::size_t count = 1;
    while (count < shape.Size && at + count < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at + count]);
        const unsigned char low = count == 1 ? shape.Low : 0x80;
        const unsigned char high = count == 1 ? shape.High : 0xBF;
        if (byte < low || byte > high) {
            break;
        }
        ++count;
    }
    return count;
}

} // namespace

char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const Shape shape = ShapeOf(lead);
    length = 1;
    if (shape.Size == 1) {
        return lead;
    }
    if (shape.Size == 0 || Fitting(text, at, shape) < shape.Size) {
        return ReplacementCharacter;
    }
    char32_t code = lead & (0x7F >> shape.Size);
    for (std::size_t i = 1; i < shape.Size; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    length = shape.Size;
    return code;
}

bool EndsInPartOfCharacter(std::string_view text, std::size_t at) {
    const Shape shape = ShapeOf(static_cast<unsigned char>(text[at]));
    const std::size_t fitting = Fitting(text, at, shape);
    return fitting < shape.Size && at + fitting == text.size();
}

} // namespace exprtree
