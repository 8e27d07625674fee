#pragma once

#include "Convert.h"
#include "NodeTable.h"
#include "Options.h"
#include "StandardStream.h"

#include <cstddef>
#include <string_view>

namespace exprtree {

// When the companion's output leaves, beyond a block at a time.
struct Flushing {
    // Each text's output and messages at once, in order: someone reads
    // standard output at a terminal, or both streams end in one file or
    // console.
    bool EachText = false;
    // Each message at once, in a write of its own: someone reads standard
    // error at a terminal.
    bool EachMessage = false;
};

// Runs conversions one text after another on one node table, as the window
// does, writing each text's output to out and the messages to err as they
// occur. A failed write throws IoError.
class Companion {
public:
    Companion(OutputStream& out, OutputStream& err, Format format, Flushing flushing,
              Language language = Language::Japanese)
        : Out(out), Err(err), OutputFormat(format), Flushes(flushing), Speaking(language) {}

    // A cut text is the kept part of a longer line, and its JSON record
    // says so.
    void Run(std::string_view text, bool cut = false);

    // 2 after any run-time error, else 1 after any invalid character, else 0.
    int ExitStatus() const;

private:
    void WriteMessage(std::string_view message);

    NodeTable Table;
    SpanTable Spans{};
    StepList Steps;
    OutputStream& Out;
    OutputStream& Err;
    Format OutputFormat;
    Flushing Flushes;
    Language Speaking;
    bool FirstText = true;
    bool SawInvalidChar = false;
    bool SawRunTimeError = false;
};

} // namespace exprtree
