#pragma once

#include "NodeTable.h"
#include "Options.h"
#include "StandardStream.h"

#include <string_view>

namespace exprtree {

// Runs conversions one text after another on one node table, as the window
// does, writing each text's output to out and the messages to err as they
// occur. With flushBeforeMessages, out is flushed before each message, so
// that both keep their order where they end in the same file. A failed
// write throws IoError.
class Companion {
public:
    Companion(OutputStream& out, OutputStream& err, Format format, bool flushBeforeMessages)
        : Out(out), Err(err), OutputFormat(format), FlushBeforeMessages(flushBeforeMessages) {}

    void Run(std::string_view text);

    // 2 after any run-time error, else 1 after any invalid character, else 0.
    int ExitStatus() const;

private:
    void WriteMessage(std::string_view message);

    NodeTable Table;
    OutputStream& Out;
    OutputStream& Err;
    Format OutputFormat;
    bool FlushBeforeMessages;
    bool SawInvalidChar = false;
    bool SawRunTimeError = false;
};

} // namespace exprtree
