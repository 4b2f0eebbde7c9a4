#pragma once
// Which request fields are secrets: their values never reach a log line.
#include <string>
#include <string_view>

namespace engine {

// "device_id", "change_code", "invitation_code" (in any spelling: deviceId, device-id) and any
// name that holds key, pass(word), salt, secret or token.
inline bool IsSecretFieldName(std::string_view name) {
  std::string n;
  for (char c : name) {
    if (c != '_' && c != '-') n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const char* exact : {"deviceid", "changecode", "invitationcode"}) {
    if (n == exact) return true;
  }
  for (const char* part : {"key", "pass", "salt", "secret", "token"}) {
    if (n.find(part) != std::string::npos) return true;
  }
  return false;
}

inline std::string MaskedValue(std::string_view name, const std::string& value) {
  return IsSecretFieldName(name) && !value.empty() ? "***" : value;
}

}  // namespace engine
