#include "Companion.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "usage: exprtree-cli [TEXT ...]\n"
    "\n"
    "Parses each arithmetic expression TEXT into its node table and prints the\n"
    "node listing, then the tree diagram, then an empty line. Without TEXT,\n"
    "every line of standard input is one expression.\n"
    "\n"
    "Invalid characters and run-time errors are reported on standard error.\n"
    "Exit status: 2 after a run-time error, 1 after an invalid character, else 0.\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        }
    }

    exprtree::Companion companion(stdout, stderr);
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            companion.Run(argv[i]);
        }
    } else {
        std::ios::sync_with_stdio(false);
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            companion.Run(line);
        }
    }
    return companion.ExitStatus();
}
