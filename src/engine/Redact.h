#pragma once
// Which request fields are secrets: their values never reach a log line.
#include <string>
#include <string_view>

namespace engine {

// Any name that holds "device_id", "change_code", "invitation_code", the registered id (in any
// spelling: deviceId, device-id, newDeviceChangeCode, resistered_id) or key, pass(word), salt,
// secret or token.
inline bool IsSecretFieldName(std::string_view name) {
  std::string n;
  for (char c : name) {
    if (c != '_' && c != '-') n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const char* part : {"deviceid", "changecode", "invitationcode", "registeredid",
                           "resisteredid", "key", "pass", "salt", "secret", "token"}) {
    if (n.find(part) != std::string::npos) return true;
  }
  return false;
}

inline std::string MaskedValue(std::string_view name, const std::string& value) {
  return IsSecretFieldName(name) && !value.empty() ? "***" : value;
}

// A server reply as it may appear in a log line: the values of secret keys, at any depth, are
// masked. A text that is not JSON is shown only by its length, since it cannot be checked.
std::string MaskedReply(const std::string& text);

// A long text cut for a log line, saying how long it was; kLogTextLimit bytes at most, never
// inside a UTF-8 character.
inline constexpr size_t kLogTextLimit = 300;
inline std::string CutForLog(const std::string& text, size_t limit = kLogTextLimit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
