/*
 * Encrypts text to Base64 and back with a key and IV derived afresh on each call from a pass
 * phrase and the shared salt. The overloads without a pass phrase use the shared default. Both
 * settings start empty, so SetDefaults has to run before stored texts are written or read.
 */
#include "foundation/BasicSecurity.h"

#include "engine/ResetForTests.h"

namespace Velmora::Basic {
namespace {
struct Defaults {
  std::string password, salt;
};
// A local static is built on the first call, so code running during static initialisation can use
// it whatever the order of the source files.
Defaults& Get() {
  static Defaults d;
  return d;
}
engine::ResetForTests resetDefaults([] { Get() = Defaults{}; });
}  // namespace

// Texts encrypted under the earlier values no longer decrypt through the default overloads after a
// change here.
void Security::SetDefaults(std::string password, std::string salt) {
  Get().password = std::move(password);
  Get().salt = std::move(salt);
}
// The reference is to the shared setting itself, so a later SetDefaults changes what a holder
// sees.
const std::string& Security::Password() {
  return Get().password;
}
const std::string& Security::Salt() {
  return Get().salt;
}

// With 256 and 128 bits, k is 32 and b is 16, so one 48-byte stream is cut into key and IV. The
// same pass phrase and salt give the same pair, which is why no IV is stored with the text. The
// salt is the shared one even when the caller brings a pass phrase.
void Security::GenerateKeyFromPassword(const std::string& password, int keySize, Bytes& key,
                                       int blockSize, Bytes& iv) {
  size_t k = static_cast<size_t>(keySize / 8), b = static_cast<size_t>(blockSize / 8);
  Bytes stream = engine::crypto::Pbkdf2HmacSha1(engine::crypto::ToBytes(password),
                                                engine::crypto::ToBytes(Salt()), 1000, k + b);
  key.assign(stream.begin(), stream.begin() + k);
  iv.assign(stream.begin() + k, stream.end());
}

std::optional<std::string> Security::EncryptString(const std::string& sourceString,
                                                   const std::string& password) {
  Bytes key, iv;
  GenerateKeyFromPassword(password, 256, key, 128, iv);
  auto cipher = engine::crypto::AesCbcEncrypt(key, iv, engine::crypto::ToBytes(sourceString));
  if (!cipher) return std::nullopt;
  return engine::crypto::Base64Encode(*cipher);
}

std::optional<std::string> Security::EncryptString(const std::string& sourceString) {
  return EncryptString(sourceString, Password());
}

// Undoes EncryptString in reverse order, so the derivation sizes here must match the ones used
// there.
std::optional<std::string> Security::DecryptString(const std::string& sourceString,
                                                   const std::string& password) {
  auto cipher = engine::crypto::Base64Decode(sourceString);
  if (!cipher) return std::nullopt;
  Bytes key, iv;
  GenerateKeyFromPassword(password, 256, key, 128, iv);
  auto plain = engine::crypto::AesCbcDecrypt(key, iv, *cipher);
  if (!plain) return std::nullopt;
  return engine::crypto::ToText(*plain);
}

std::optional<std::string> Security::DecryptString(const std::string& sourceString) {
  return DecryptString(sourceString, Password());
}

}  // namespace Velmora::Basic
