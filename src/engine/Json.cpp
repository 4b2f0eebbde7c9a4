/*
 * Wraps the JSON library's parser and serializer so that malformed text comes back as an empty
 * optional with a reason instead of an exception.
 */
#include "engine/Json.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
  // The last argument turns exceptions off, so a syntax error yields a discarded value that must
  // be tested for.
  auto doc = nlohmann::json::parse(text.data(), text.data() + text.size(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "the text is not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string* error) {
  auto doc = ParseJson(text, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    if (error) *error = "the text is not a JSON object";
    return std::nullopt;
  }
  return doc;
}

std::string DumpJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
