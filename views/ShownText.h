#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace exprtree {

// Ends a text shown back that is only the start of the text given.
inline constexpr std::string_view CutMark = "…";

// The start of a text that is shown back to its reader, and whether
// anything of the text was left off.
struct ShownPart {
    std::string_view Text;
    bool Cut = false;
};

// How much of a longer text decides what is shown of its first limit bytes:
// a character that begins within them ends at most three bytes beyond. A
// text kept to this length is shown as the whole text is, and is known to
// be cut by its length alone.
constexpr std::size_t BytesToShow(std::size_t limit) {
    return limit + 3;
}

// The longest start of text of at most limit bytes that ends between two
// characters: a byte that is no well-formed UTF-8 counts as a character of
// its own. Whatever the limit, the conversion reads the text as it was
// given: this is only what is shown of it.
ShownPart ShownPartOf(std::string_view text, std::size_t limit);

// Appends text with what a terminal would act on written as \xNN, a byte at
// a time: the C0 and C1 controls, DEL, and bytes that are no well-formed
// UTF-8, which a terminal may read as the start of a control.
void PutVisible(std::string& line, std::string_view text);

// The text as a title shows it, in the picture's document and its window:
// the part of its first DecisiveTextBytes that ShownPartOf gives, ending in
// CutMark when anything was left off. What the title's reader cannot hold
// is for the writer of the title to escape.
std::string ShownTitle(std::string_view text);

// The text as one line to read at a terminal: the part of its first
// DecisiveTextBytes that ShownPartOf gives, the bytes that can decide its
// conversion, made visible, ending in CutMark when anything was left off.
std::string ShownLine(std::string_view text);

} // namespace exprtree
