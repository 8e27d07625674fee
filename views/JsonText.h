#pragma once

#include <string>
#include <string_view>

namespace exprtree {

// A string as a JSON value, quotes included: UTF-8 kept, bytes that are not
// UTF-8 made U+FFFD.
std::string JsonString(std::string_view text);

} // namespace exprtree
