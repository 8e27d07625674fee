#pragma once

#include <string>
#include <vector>

namespace exprtree {

enum class Format { Text, Json, Dot, Steps };

// Whether the format writes records that carry the messages and the text,
// rather than views and messages on standard error.
inline bool WritesRecords(Format format) {
    return format == Format::Json || format == Format::Steps;
}

struct Options {
    bool Help = false;
    bool Version = false;
    Format OutputFormat = Format::Text;
    // The expression texts; none means that standard input is read.
    std::vector<std::string> Texts;
};

// An argument that is exactly an option is that option, up to "--"; every
// other argument is a text, also one that starts with "-", since a sign may
// open an expression.
Options ParseOptions(const std::vector<std::string>& arguments);

} // namespace exprtree
