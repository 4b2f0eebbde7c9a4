#pragma once
// The few cryptographic pieces the game's storage helpers use, through OpenSSL's EVP layer:
// AES-256-CBC with PKCS#7 padding, PBKDF2-HMAC-SHA1, Base64 and UTF-8 <-> UTF-16LE. Nothing
// throws; a failure answers none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view s) {
  return Bytes(s.begin(), s.end());
}
inline std::string ToText(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

std::string Base64Encode(const Bytes& data);
// Strict: padding required, no white space, no other characters.
std::optional<Bytes> Base64Decode(std::string_view text);

// Invalid UTF-8 (or an unpaired surrogate in UTF-16) answers none.
std::optional<Bytes> Utf8ToUtf16LE(std::string_view text);
std::optional<std::string> Utf16LEToUtf8(const Bytes& data);

Bytes Pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, int iterations, size_t length);

// key: 32 bytes, iv: 16 bytes; anything else answers none.
std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
// Wrong key, damaged data or bad padding answers none.
std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

// Bytes from the system's secure random source.
Bytes RandomBytes(size_t count);

}  // namespace engine::crypto
