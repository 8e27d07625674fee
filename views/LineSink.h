#pragma once

#include <functional>
#include <string_view>

namespace exprtree {

// Receives one finished line of a view, without its line end.
using LineSink = std::function<void(std::string_view line)>;

} // namespace exprtree
