/*
 * Splits a stream into lines through one block. Next takes bytes from Begin up to End and has Fill
 * read more when they run out, so a line can span blocks and leftover bytes serve the next call.
 */
#include "TextReader.h"

#include "Platform.h"
#include "StandardStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace exprtree {

bool TextReader::Fill() {
    if (Begin < End) {
        return true;
    }
    const long count = platform::ReadSome(In, Block, sizeof Block);
    if (count < 0) {
        throw IoError("standard input", "read", errno != 0 ? errno : EIO);
    }
    Begin = 0;
    End = static_cast<std::size_t>(count);
    return End > 0;
}

bool TextReader::Next(TextLine& line) {
    if (!Fill()) {
        return false;
    }
    std::string& text = line.Text;
    text.clear();
    // One byte beyond those kept tells whether a final "\r" belongs to the
    // line end or lies in the part that is dropped anyway.
    const std::size_t room = KeptBytes + 1;
    bool cut = false;
    bool endsInReturn = false;
    do {
        const char* begin = Block + Begin;
        const char* end = Block + End;
        const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
        const char* stop = newline != nullptr ? newline : end;
        // Skipped when the newline opens a block, so that a "\r" ending the previous block still
        // counts.
        if (stop > begin) {
            const std::size_t size = stop - begin;
            // Cannot underflow: text holds at most room bytes, and once it is full, taken is 0.
            const std::size_t taken = std::min(size, room - text.size());
            text.append(begin, taken);
            cut = cut || taken < size;
            endsInReturn = stop[-1] == '\r';
        }
        Begin = stop - Block;
        if (newline != nullptr) {
            ++Begin;
            break;
        }
    } while (Fill());
    // With KeptBytes 4, "abcd\r" loses its "\r" uncut, while "abcde" is cut to "abcd".
    if (endsInReturn && !cut) {
        text.pop_back();
    }
    line.Cut = cut || text.size() > KeptBytes;
    if (line.Cut) {
        text.resize(KeptBytes);
    }
    return true;
}

} // namespace exprtree
