#include "Platform.h"

#include <sys/stat.h>
#include <unistd.h>

namespace exprtree::platform {

// Bytes pass unchanged already, and terminals take UTF-8 as they are set.
void PrepareStandardStreams() {}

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
