/*
 * Dumps the text through nlohmann::json with the replacing error handler, since the default strict
 * one throws on bytes that are not UTF-8.
 */
#include "JsonText.h"

#include <nlohmann/json.hpp>

namespace exprtree {

std::string JsonString(std::string_view text) {
    using Json = nlohmann::json;
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace exprtree
