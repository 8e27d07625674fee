#pragma once

#include "NodeTable.h"

#include <cstdio>
#include <string_view>

namespace exprtree {

// Runs conversions one text after another on one node table, as the window
// does, writing both views to out and the messages to err as they occur.
class Companion {
public:
    Companion(std::FILE* out, std::FILE* err) : Out(out), Err(err) {}

    void Run(std::string_view text);

    // 2 after any run-time error, else 1 after any invalid character, else 0.
    int ExitStatus() const;

private:
    void WriteLine(std::FILE* stream, std::string_view line);

    NodeTable Table;
    std::FILE* Out;
    std::FILE* Err;
    bool SawInvalidChar = false;
    bool SawRunTimeError = false;
};

} // namespace exprtree
