/*
 * Converts between bytes, Base64 and the two Unicode encodings by hand, and leaves ciphers, key
 * derivation and random bytes to OpenSSL. Both AES calls go through one helper and differ only in
 * its direction flag. The decoders build their output as they read and drop it all at the first
 * bad input, so a caller never gets a partial result.
 */
#include "engine/Crypto.h"

#include "engine/Utf8.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace engine::crypto {
namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::optional<Bytes> Aes(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in) {
  // OpenSSL takes bare pointers and reads 32 and 16 bytes whatever the vectors hold, so shorter
  // ones would be read past their end.
  if (key.size() != 32 || iv.size() != 16) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                        encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes: 15 bytes of input encrypt to 16, and 16 bytes to 32.
  Bytes out(in.size() + 16);
  int n = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
    return std::nullopt;
  // Encrypting, this writes the last padded block; decrypting, it checks the padding, which is
  // where a wrong key normally shows.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

}  // namespace

std::string Base64Encode(const Bytes& data) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round to a huge number for empty input.
  for (; i + 2 < data.size(); i += 3) {
    uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left fills two characters, the second padded with zero bits: 0x4D gives "TQ==".
  if (i + 1 == data.size()) {
    uint32_t v = data[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == data.size()) {
    uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      // '=' counts only in the last two places of the last group, and once one is seen nothing
      // else may follow: "TQ=A" is refused.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
      } else if (pad > 0 || (v[k] = Base64Value(c)) < 0) {
        return std::nullopt;
      }
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

std::optional<Bytes> Utf8ToUtf16LE(std::string_view s) {
  Bytes out;
  out.reserve(s.size() * 2);
  auto put = [&](uint32_t unit) {
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
  };
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t len;
    if (c < 0x80)
      cp = c, len = 1;
    else if ((c & 0xE0) == 0xC0)
      cp = c & 0x1F, len = 2;
    else if ((c & 0xF0) == 0xE0)
      cp = c & 0x0F, len = 3;
    else if ((c & 0xF8) == 0xF0)
      cp = c & 0x07, len = 4;
    else
      return std::nullopt;
    if (i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length. The bytes C0 80 decode to
    // 0, below the 0x80 of two-byte forms, so such overlong spellings are refused.
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    if (cp >= 0x10000) {
      // A surrogate pair carries 20 bits, ten in each half: U+1F600 leaves 0xF600, which becomes
      // D83D DE00.
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
    i += len;
  }
  return out;
}

std::optional<std::string> Utf16LEToUtf8(const Bytes& data) {
  if (data.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(data.size());
  for (size_t i = 0; i < data.size(); i += 2) {
    uint32_t cp = data[i] | (data[i + 1] << 8);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 3 >= data.size()) return std::nullopt;
      uint32_t low = data[i + 2] | (data[i + 3] << 8);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      // Passes the low half; the loop's own step passes the high one.
      i += 2;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return std::nullopt;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

Bytes Pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, int iterations, size_t length) {
  Bytes out(length);
  PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()),
                    static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                    iterations, EVP_sha1(), static_cast<int>(length), out.data());
  return out;
}

std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return Aes(true, key, iv, plain);
}

std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return Aes(false, key, iv, cipher);
}

Bytes RandomBytes(size_t count) {
  Bytes out(count);
  // A failure leaves the vector empty, so callers must check its size before using the bytes.
  if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) out.clear();
  return out;
}

}  // namespace engine::crypto
