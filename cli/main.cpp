#include "Companion.h"
#include "ReadText.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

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

bool SameFile(std::FILE* a, std::FILE* b) {
    struct stat first {};
    struct stat second {};
    return fstat(fileno(a), &first) == 0 && fstat(fileno(b), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        }
    }

    // Output goes out in large blocks unless someone watches at a terminal.
    // Where both streams end in the same file, each message must still stand
    // between the views of its own text.
    const bool sameFile = SameFile(stdout, stderr);
    if (!isatty(fileno(stdout))) {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
    if (sameFile || isatty(fileno(stderr))) {
        std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
    } else {
        std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
    }

    exprtree::Companion companion(stdout, stderr, sameFile);
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            companion.Run(argv[i]);
        }
    } else {
        std::string text;
        while (exprtree::ReadText(stdin, text)) {
            companion.Run(text);
        }
    }
    return companion.ExitStatus();
}
