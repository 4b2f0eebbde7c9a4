#pragma once
// AES-256-CBC with PKCS#7 over one key: the key is the first 32 and the IV the first 16 bytes of
// the password bytes (a text password gives its UTF-16LE bytes). Texts are encrypted as their
// UTF-16LE bytes and carried as Base64. Nothing throws: failures answer none and leave the
// reason in lastError().
#include <optional>
#include <string>

#include "engine/Crypto.h"

class RijndaelCrypt {
 public:
  using Bytes = engine::crypto::Bytes;

  // At least 32 bytes (the key); fewer than 16 answer none with "Password must be at least 16
  // bytes long", 16 to 31 none with "Password must be at least 32 byte in length".
  static std::optional<RijndaelCrypt> FromBytes(const Bytes& password,
                                                std::string* error = nullptr);
  // At least 16 characters; fewer answer none ("Password must be at least 16 char long").
  static std::optional<RijndaelCrypt> FromText(const std::string& password,
                                               std::string* error = nullptr);

  const Bytes& Password() const { return key_; }
  // Fewer than 32 bytes: false, logged, nothing changes.
  bool SetPassword(const Bytes& password);
  bool hasKey() const { return key_.size() == 32; }

  std::optional<std::string> EncryptToString(const std::string& text);
  std::optional<std::string> EncryptToString(const Bytes& bytes);
  std::optional<Bytes> EncryptToBytes(const Bytes& bytes);
  std::optional<std::string> DecryptToString(const std::string& base64);
  std::optional<std::string> DecryptToString(const Bytes& cipher);
  std::optional<Bytes> DecryptToBytes(const Bytes& cipher);

  const std::string& lastError() const { return error_; }

 private:
  RijndaelCrypt() = default;
  // Sets the password from the text's UTF-16LE bytes; fewer than 16 characters leave it unset.
  void ConvertPasswordToBytes(const std::string& text);
  Bytes key_;
  Bytes iv_;
  std::string error_;
};
