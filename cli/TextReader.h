#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace exprtree {

struct TextLine {
    std::string Text;
    // Whether bytes of the line were dropped beyond those kept.
    bool Cut = false;
};

// Reads a stream line by line, each line one expression text. Each read
// takes what the stream has at that moment, so that a line typed at a
// terminal is there as soon as it is ended, and a file or a pipe is still
// read in large blocks.
class TextReader {
public:
    // Keeps at most keptBytes of each line; the rest is read and dropped, so
    // that a line of any length takes bounded memory.
    TextReader(std::FILE* in, std::size_t keptBytes) : In(in), KeptBytes(keptBytes) {}

    // Reads the next line without its "\n" and a "\r" right before it; a
    // last line without "\n" counts. Returns false at the end of the input
    // and throws IoError when the stream cannot be read.
    bool Next(TextLine& line);

private:
    // Whether unread bytes are left, reading more if needed.
    bool Fill();

    std::FILE* In;
    std::size_t KeptBytes;
    char Block[1 << 16];
    std::size_t Begin = 0;
    std::size_t End = 0;
};

} // namespace exprtree
