#include "Platform.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace exprtree::platform {

// Bytes pass unchanged already, and terminals take UTF-8 as they are set.
StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

long ReadSome(std::FILE* stream, char* buffer, std::size_t size) {
    ssize_t count = 0;
    do {
        count = read(fileno(stream), buffer, size);
    } while (count < 0 && errno == EINTR);
    return static_cast<long>(count);
}

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

bool SameFile(std::FILE* a, std::FILE* b) {
    struct stat first {};
    struct stat second {};
    return fstat(fileno(a), &first) == 0 && fstat(fileno(b), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The arguments arrive as the bytes the caller passed.
std::vector<std::string> Arguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

} // namespace exprtree::platform
