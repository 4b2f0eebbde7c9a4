/*
 * Derives key and IV from one password and runs data through AES in either direction. The text
 * overloads only convert and then call the byte overloads, where the key is checked and the cipher
 * runs. Failures pass upwards as none, with the reason set where they occurred. A success does not
 * clear that reason, so lastError() has meaning only right after a failure.
 */
#include "foundation/RijndaelCrypt.h"

#include "engine/Log.h"

using engine::crypto::Bytes;

std::optional<RijndaelCrypt> RijndaelCrypt::FromBytes(const Bytes& password, std::string* error) {
  // Two limits, each with its own message: 10 bytes fail here, 20 bytes pass here and fail at the
  // next check.
  if (password.size() < 16) {
    if (error) *error = "Password must be at least 16 bytes long";
    return std::nullopt;
  }
  // The key is 32 bytes: a cipher without one would answer nothing but failures later.
  if (password.size() < 32) {
    if (error) *error = "Password must be at least 32 byte in length";
    return std::nullopt;
  }
  RijndaelCrypt c;
  c.SetPassword(password);
  return c;
}

std::optional<RijndaelCrypt> RijndaelCrypt::FromText(const std::string& password,
                                                     std::string* error) {
  RijndaelCrypt c;
  c.ConvertPasswordToBytes(password);
  // The conversion reports nothing itself; a missing key is the sign that the text was too short
  // or could not be converted.
  if (!c.hasKey()) {
    if (error) *error = "Password must be at least 16 char long";
    return std::nullopt;
  }
  return c;
}

// Length is counted in UTF-16 units of two bytes, so a character that needs a surrogate pair
// counts as two.
void RijndaelCrypt::ConvertPasswordToBytes(const std::string& text) {
  auto utf16 = engine::crypto::Utf8ToUtf16LE(text);
  // 16 characters or more: UTF-16LE gives at least 32 bytes. A shorter text leaves the key unset.
  if (!utf16 || utf16->size() < 32) return;
  SetPassword(*utf16);
}

bool RijndaelCrypt::SetPassword(const Bytes& password) {
  if (password.size() < 32) {
    error_ = "Password must be at least 32 byte in length";
    engine::Log::Error(error_);
    return false;
  }
  // Bytes past the 32nd are ignored, and the IV repeats the first half of the key. The length
  // check comes first, so a refused password leaves the old key and IV working.
  key_.assign(password.begin(), password.begin() + 32);
  iv_.assign(password.begin(), password.begin() + 16);
  return true;
}

std::optional<Bytes> RijndaelCrypt::EncryptToBytes(const Bytes& bytes) {
  if (!hasKey()) {
    error_ = "Password is null or is less than 16 bytes";
    return std::nullopt;
  }
  // PKCS#7 padding is added even to full blocks: 16 bytes in give 32 bytes out.
  auto out = engine::crypto::AesCbcEncrypt(key_, iv_, bytes);
  if (!out) error_ = "encryption failed";
  return out;
}

std::optional<Bytes> RijndaelCrypt::DecryptToBytes(const Bytes& cipher) {
  if (!hasKey()) {
    error_ = "Password is null or is less than 16 bytes";
    return std::nullopt;
  }
  auto out = engine::crypto::AesCbcDecrypt(key_, iv_, cipher);
  if (!out) error_ = "Padding is invalid and cannot be removed.";
  return out;
}

std::optional<std::string> RijndaelCrypt::EncryptToString(const std::string& text) {
  // Only this overload refuses empty input; the byte overload passes an empty array on to the
  // cipher.
  if (text.empty()) {
    error_ = "Plaintext is null";
    return std::nullopt;
  }
  auto utf16 = engine::crypto::Utf8ToUtf16LE(text);
  if (!utf16) {
    error_ = "the text is not valid UTF-8";
    return std::nullopt;
  }
  return EncryptToString(*utf16);
}

std::optional<std::string> RijndaelCrypt::EncryptToString(const Bytes& bytes) {
  auto cipher = EncryptToBytes(bytes);
  if (!cipher) return std::nullopt;
  return engine::crypto::Base64Encode(*cipher);
}

std::optional<std::string> RijndaelCrypt::DecryptToString(const std::string& base64) {
  if (base64.empty()) {
    error_ = "Encrypted data is null";
    return std::nullopt;
  }
  auto cipher = engine::crypto::Base64Decode(base64);
  if (!cipher) {
    error_ = "The input is not a valid Base-64 string";
    return std::nullopt;
  }
  return DecryptToString(*cipher);
}

std::optional<std::string> RijndaelCrypt::DecryptToString(const Bytes& cipher) {
  auto plain = DecryptToBytes(cipher);
  if (!plain) return std::nullopt;
  // A wrong key usually fails at the padding, but padding can match by chance, and then this
  // conversion may be what reports it.
  auto text = engine::crypto::Utf16LEToUtf8(*plain);
  if (!text) error_ = "the decrypted bytes are not UTF-16 text";
  return text;
}
