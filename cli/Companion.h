#pragma once

#include "NodeTable.h"

#include <cstdio>
#include <string_view>

namespace exprtree {

// Runs conversions one text after another on one node table, as the window
// does, writing both views to out and the messages to err as they occur.
// With flushBeforeMessages, out is flushed before each message, so that
// both keep their order where they end in the same file.
class Companion {
public:
    Companion(std::FILE* out, std::FILE* err, bool flushBeforeMessages)
        : Out(out), Err(err), FlushBeforeMessages(flushBeforeMessages) {}

    void Run(std::string_view text);

    // 2 after any run-time error, else 1 after any invalid character, else 0.
    int ExitStatus() const;

private:
    void WriteLine(std::FILE* stream, std::string_view line);
    void WriteMessage(std::string_view message);

    NodeTable Table;
    std::FILE* Out;
    std::FILE* Err;
    bool FlushBeforeMessages;
    bool SawInvalidChar = false;
    bool SawRunTimeError = false;
};

} // namespace exprtree
