// Writes practice sets FIRST to LAST, one line each, as the page reads a
// set, for the tests that hold the sets against what they must stay.
//
//     write-practice-sets FIRST LAST

#include "PracticeFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The set a whole decimal number names, 0 for none.
std::uint32_t SetNamed(const char* digits) {
    char* end = nullptr;
    errno = 0;
    const unsigned long n = std::strtoul(digits, &end, 10);
    const bool whole = end != digits && *end == '\0' && errno == 0 && digits[0] != '-';
    return whole && n <= exprtree::MaxPracticeSet ? static_cast<std::uint32_t>(n) : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write-practice-sets FIRST LAST\n", stderr);
        return 2;
    }
    const std::uint32_t first = SetNamed(argv[1]);
    const std::uint32_t last = SetNamed(argv[2]);
    if (first == 0 || last < first) {
        std::fprintf(
            stderr, "write-practice-sets: FIRST and LAST must be sets, 1 <= FIRST <= LAST <= %lu\n",
            static_cast<unsigned long>(exprtree::MaxPracticeSet));
        return 2;
    }
    for (std::uint32_t n = first;; ++n) {
        const std::string line = exprtree::PracticeSetJson(exprtree::PracticeSet(n));
        std::printf("%s\n", line.c_str());
        if (n == last) {
            return 0;
        }
    }
}
