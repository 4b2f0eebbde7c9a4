#pragma once
// Identifiers never appear whole in a log line: all but the last four characters are masked.
#include <string>
#include <string_view>

namespace foundation {

inline std::string MaskForLog(std::string_view id) {
  if (id.size() <= 4) return std::string(id.size(), '*');
  return std::string(id.size() - 4, '*') + std::string(id.substr(id.size() - 4));
}

}  // namespace foundation
