#pragma once

#include <cstdio>
#include <string>

namespace exprtree {

// Reads the next line of in as one expression text, without its "\n" and a
// "\r" right before it; a last line without "\n" counts. Returns false at the
// end of the input.
//
// Only the first 256 bytes of a text are kept: the scanner stops at position
// 255 at the latest, and a text of 256 bytes or more never reaches its end
// marker, so the rest cannot change the outcome. A line of any length thus
// takes bounded memory.
bool ReadText(std::FILE* in, std::string& text);

} // namespace exprtree
