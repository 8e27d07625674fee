#pragma once

#include <string>
#include <vector>

namespace exprtree::test {

// Texts that generate-texts writes for a test, by its arguments.
struct Corpus {
    const char* name;
    std::vector<std::string> generatorArgs;
};

// The texts the page is held against: the generator's usual mix, a mix in
// which a quarter lie past a limit, and texts as people type them.
inline const Corpus Corpora[] = {
    {"Generated", {"3000", "5"}},
    {"PastTheLimits", {"500", "6", "25"}},
    {"AsPeopleType", {"1000", "7", "typed"}},
};

// A line of the generator's output as the companion reads it: without the
// "\r" that a Windows program writes before "\n".
inline std::string& AsRead(std::string& line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

} // namespace exprtree::test
