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

// Standard output or standard error with every write checked.
class OutputStream {
public:
    OutputStream(std::FILE* file, const char* name) : File(file), Name(name) {}

    void Write(std::string_view bytes);
    void WriteLine(std::string_view line);
    void Flush();
    // Flushes and closes, so that a failure of the last write still counts.
    void Close();

private:
    [[noreturn]] void Fail();

    std::FILE* File;
    const char* Name;
};

} // namespace exprtree
