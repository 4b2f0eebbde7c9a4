#include "engine/Redact.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

void MaskSecrets(nlohmann::json& node) {
  if (node.is_object()) {
    for (auto& [key, value] : node.items()) {
      if (IsSecretFieldName(key) && !value.is_object() && !value.is_array()) {
        if (!value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty()))
          value = "***";
      } else {
        MaskSecrets(value);
      }
    }
  } else if (node.is_array()) {
    for (auto& element : node) MaskSecrets(element);
  }
}

}  // namespace

std::string MaskedReply(const std::string& text) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "(" + std::to_string(text.size()) + " bytes, not JSON)";
  MaskSecrets(doc);
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
