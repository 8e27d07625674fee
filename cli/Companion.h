#pragma once

#include "Convert.h"
#include "NodeTable.h"
#include "Options.h"
#include "StandardStream.h"

#include <string_view>

namespace exprtree {

// Runs conversions one text after another on one node table, as the window
// does, writing each text's output to out and the messages to err as they
// occur. With inOrder, every message and every text's output leave at
// once, so that someone at a terminal sees each text's answer as it is
// typed and both streams keep their order where they end in one file or
// console. A failed write throws IoError.
class Companion {
public:
    Companion(OutputStream& out, OutputStream& err, Format format, bool inOrder)
        : Out(out), Err(err), OutputFormat(format), InOrder(inOrder) {}

    void Run(std::string_view text);

    // 2 after any run-time error, else 1 after any invalid character, else 0.
    int ExitStatus() const;

private:
    void WriteMessage(std::string_view message);

    NodeTable Table;
    SpanTable Spans{};
    OutputStream& Out;
    OutputStream& Err;
    Format OutputFormat;
    bool InOrder;
    bool SawInvalidChar = false;
    bool SawRunTimeError = false;
};

} // namespace exprtree
