#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// What the companion needs of the operating system, with a POSIX and a
// Windows side. Everything else is standard C++.
namespace exprtree::platform {

// While it lives, the standard streams pass bytes unchanged (no "\r\n" for
// "\n", no end of input at a 0x1A byte) and a console shows UTF-8; the
// console gets back the code page it had, also when the user ends the
// program with Ctrl+C.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;
};

// Reads what the stream has, up to size bytes, waiting only while it has
// nothing yet. Returns the count, 0 at the end of the input, or -1 with
// errno set. Text typed at a console arrives in UTF-8, and a line that
// starts with Ctrl-Z ends the input there, as a console user expects.
long ReadSome(std::FILE* stream, char* buffer, std::size_t size);

bool IsTerminal(std::FILE* stream);

// Whether both streams lead to one file, as after "2>&1".
bool SameFile(std::FILE* a, std::FILE* b);

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

} // namespace exprtree::platform
