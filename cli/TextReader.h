#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace exprtree {

// Reads a stream line by line, each line one expression text, in large
// blocks of its own.
class TextReader {
public:
    explicit TextReader(std::FILE* in) : In(in) {}

    // Reads the next line without its "\n" and a "\r" right before it; a
    // last line without "\n" counts. Returns false at the end of the input
    // and throws IoError when the stream cannot be read.
    //
    // Only the first 256 bytes of a text are kept: the scanner stops at
    // position 255 at the latest, and a text of 256 bytes or more never
    // reaches its end marker, so the rest cannot change the outcome. A line
    // of any length thus takes bounded memory.
    bool Next(std::string& text);

private:
    // Whether unread bytes are left, reading the next block if needed.
    bool Fill();

    std::FILE* In;
    char Block[1 << 16];
    std::size_t Begin = 0;
    std::size_t End = 0;
};

} // namespace exprtree
