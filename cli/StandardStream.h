#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace exprtree {

// A read or write of a standard stream failed; what() names the stream and
// the system's reason, as in "standard output: write error: No space left
// on device".
class IoError : public std::runtime_error {
public:
    IoError(const char* stream, const char* operation, int errorNumber);

    int ErrorNumber() const { return Number; }

private:
    int Number;
};

// Standard output or standard error with every write checked. Lines are
// gathered in a block of its own and handed to the stream a block at a
// time: a call into the C library for each short line would cost more than
// making the line.
class OutputStream {
public:
    OutputStream(std::FILE* file, const char* name) : File(file), Name(name) {
        Pending.reserve(BlockSize);
    }

    void Write(std::string_view bytes);
    void WriteLine(std::string_view line);
    // Hands every gathered byte to the system.
    void Flush();
    // Flushes and closes, so that a failure of the last write still counts.
    void Close();

private:
    static constexpr std::size_t BlockSize = 1 << 16;

    [[noreturn]] void Fail();
    void WritePending();

    std::FILE* File;
    const char* Name;
    std::string Pending;
};

} // namespace exprtree
