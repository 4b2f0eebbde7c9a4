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

// A platform identifier (a UUID) is masked wherever it appears, whatever field carries it.
bool LooksLikeIdentifier(std::string_view value);

inline std::string MaskedValue(std::string_view name, const std::string& value) {
  return (IsSecretFieldName(name) || LooksLikeIdentifier(value)) && !value.empty() ? "***" : value;
}

// Log lines stay readable and small whatever a server sends: longer texts are cut, with their
// full length added.
inline constexpr size_t kLogTextLimit = 1000;
std::string CutForLog(const std::string& text, size_t limit = kLogTextLimit);

// A server reply as it may appear in a log line: the values of secret keys and identifiers, at
// any depth, are masked, and the line is cut to kLogTextLimit. A text that is not JSON, or that
// nests deeper than any real reply, is shown only by its length, since it cannot be checked.
std::string MaskedReply(const std::string& text);

}  // namespace engine
