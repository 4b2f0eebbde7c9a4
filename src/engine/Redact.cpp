#include "engine/Redact.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Deeper than any reply the game reads: masking and printing walk the tree by recursion, so a
// hostile reply nested tens of thousands of levels deep is never parsed for the log at all.
constexpr int kMaxLogDepth = 64;

// The deepest nesting of arrays and objects in a JSON text, counting brackets outside strings;
// stops counting once past `limit`.
int NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Everything under a secret key is the secret, however it is wrapped: every value inside
// arrays and objects is masked too (the shape stays, for reading the line).
void MaskAll(nlohmann::json& node) {
  if (node.is_object() || node.is_array()) {
    for (auto& element : node) MaskAll(element);
  } else if (!node.is_null() && !(node.is_string() && node.get_ref<const std::string&>().empty())) {
    node = "***";
  }
}

void MaskSecrets(nlohmann::json& node) {
  if (node.is_object()) {
    for (auto& [key, value] : node.items()) {
      if (IsSecretFieldName(key))
        MaskAll(value);
      else
        MaskSecrets(value);
    }
  } else if (node.is_array()) {
    for (auto& element : node) MaskSecrets(element);
  } else if (node.is_string() && LooksLikeIdentifier(node.get_ref<const std::string&>())) {
    node = "***";
  }
}

}  // namespace

bool LooksLikeIdentifier(std::string_view value) {
  auto hex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  // 8-4-4-4-12 hexadecimal digits, optionally in braces.
  if (value.size() == 38 && value.front() == '{' && value.back() == '}')
    value = value.substr(1, 36);
  if (value.size() != 36) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? value[i] != '-' : !hex(value[i])) return false;
  }
  return true;
}

std::string CutForLog(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t cut = limit;
  // Never end inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string MaskedReply(const std::string& text) {
  if (NestingDepth(text, kMaxLogDepth) > kMaxLogDepth)
    return "(" + std::to_string(text.size()) + " bytes, nested deeper than " +
           std::to_string(kMaxLogDepth) + " levels)";
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "(" + std::to_string(text.size()) + " bytes, not JSON)";
  MaskSecrets(doc);
  return CutForLog(doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
