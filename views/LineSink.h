#pragma once

#include <functional>
#include <string_view>

namespace exprtree {

// Receives one finished line of a view, without its line end. The bytes are
// the view's own and stay valid only during the call: a sink copies them.
using LineSink = std::function<void(std::string_view line)>;

} // namespace exprtree
