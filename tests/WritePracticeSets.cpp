// Writes practice sets FIRST to LAST, one line each, as the page reads a
// set, for the tests that hold the sets against what they must stay.
//
//     write-practice-sets FIRST LAST

#include "PracticeFiles.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write-practice-sets FIRST LAST\n", stderr);
        return 2;
    }
    const unsigned long first = std::strtoul(argv[1], nullptr, 10);
    const unsigned long last = std::strtoul(argv[2], nullptr, 10);
    for (unsigned long n = first; n <= last; ++n) {
        const std::string line =
            exprtree::PracticeSetJson(exprtree::PracticeSet(static_cast<std::uint32_t>(n)));
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
