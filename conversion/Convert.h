#pragma once

#include "NodeTable.h"

#include <functional>
#include <string_view>

namespace exprtree {

// Shows one message to the user and returns once it has been acknowledged.
using MessageService = std::function<void(std::string_view message)>;

// Rebuilds the table from the UTF-8 text. The first character that does not
// fit the grammar is reported through showMessage at once, sets ErrorFlag and
// stops the parse, leaving what was built so far in the table. Passing a limit
// throws RangeError or OverflowError instead.
void Convert(NodeTable& table, std::string_view text, const MessageService& showMessage);

} // namespace exprtree
