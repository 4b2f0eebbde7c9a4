#pragma once
// Text encryption under a pass phrase: key and IV from PBKDF2-HMAC-SHA1 (1000 rounds, the salt
// setting's UTF-8 bytes), AES-256-CBC with PKCS#7 over the text's UTF-8 bytes, Base64 out.
// The default pass phrase and the salt are settings ("security_password", "security_salt").
#include <optional>
#include <string>

#include "engine/Crypto.h"

namespace Velmora::Basic {

class Security {
 public:
  using Bytes = engine::crypto::Bytes;

  static void SetDefaults(std::string password, std::string salt);
  static const std::string& Password();
  static const std::string& Salt();

  static std::optional<std::string> EncryptString(const std::string& sourceString,
                                                  const std::string& password);
  static std::optional<std::string> EncryptString(const std::string& sourceString);
  // None for a text that is not Base64, was encrypted under another pass phrase, or is damaged.
  static std::optional<std::string> DecryptString(const std::string& sourceString,
                                                  const std::string& password);
  static std::optional<std::string> DecryptString(const std::string& sourceString);

  // keySize and blockSize in bits: key is the first keySize/8 bytes of the derived stream, iv the
  // next blockSize/8.
  static void GenerateKeyFromPassword(const std::string& password, int keySize, Bytes& key,
                                      int blockSize, Bytes& iv);
};

}  // namespace Velmora::Basic
