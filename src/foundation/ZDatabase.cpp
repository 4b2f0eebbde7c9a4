/*
 * Stores typed values in the engine's preferences under string keys, either plain or encrypted.
 * Encrypted values are first turned into text and then pass through StoreEnc and LoadEnc, which
 * share the cipher in crypt_ and leave the reason for a failure in error_. Vectors are split into
 * one prefixed key per component. The pass phrase has to be set before Awake, which builds the
 * cipher from it; plain values work without one.
 */
#include "foundation/ZDatabase.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

std::string& PassPhrase() {
  // A function-local static is built on first use, so the phrase can be set from other static
  // initialisers in any order.
  static std::string p;
  return p;
}

template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T v{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: "12" parses, while "12a", " 12", an empty text and a value
  // too large for the type give nullopt.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

void ZDatabase::SetDBKeyStr(std::string passPhrase) {
  // Only the stored phrase changes here; a cipher already built by Awake stays as it is.
  PassPhrase() = std::move(passPhrase);
}
const std::string& ZDatabase::DBKeyStr() {
  return PassPhrase();
}

void ZDatabase::Awake() {
  // A failure leaves crypt_ empty, which StoreEnc and LoadEnc test before each use.
  crypt_ = RijndaelCrypt::FromText(DBKeyStr(), &error_);
  if (!crypt_)
    engine::Log::Error(
        "ZDatabase: the pass phrase is not set or too short; encrypted values are off");
}

void ZDatabase::Start() {
  // The object survives scene loads, and with it the cipher and the last error.
  engine().KeepAcrossLoads(&gameObject());
}

engine::Preferences& ZDatabase::prefs() const {
  return engine::Engine::Current().preferences();
}

void ZDatabase::Flush() {
  prefs().Save();
}

std::string ZDatabase::NumberText(int v) {
  return std::to_string(v);
}

std::string ZDatabase::NumberText(float v) {
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, such
  // as "0.1" for 0.1f, and does not depend on the locale. ParseNumber is its counterpart.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Brings a GUID to one form, lower-case digits grouped 8-4-4-4-12. Dashes and braces are dropped
// wherever they stand, so 32 bare digits and a braced upper-case GUID give the same text; another
// character or digit count gives nullopt.
std::optional<std::string> ZDatabase::NormalGuid(const std::string& text) {
  std::string hex;
  for (char c : text) {
    if (c == '-' || c == '{' || c == '}') continue;
    // The cast to unsigned char is needed because isxdigit and tolower are undefined for negative
    // char values.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (hex.size() != 32) return std::nullopt;
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20);
}

// ---------------------------------------------------------------- plain

void ZDatabase::Write(const std::string& key, const std::string& value) {
  prefs().SetString(key, value);
  Flush();
}
void ZDatabase::Write(const std::string& key, int value) {
  prefs().SetInt(key, value);
  Flush();
}
void ZDatabase::Write(const std::string& key, float value) {
  prefs().SetFloat(key, value);
  Flush();
}
void ZDatabase::Write(const std::string& key, bool value) {
  // Booleans are kept as the integers 1 and 0, and ReadBool takes only 1 as true.
  prefs().SetInt(key, value ? 1 : 0);
  Flush();
}
void ZDatabase::Write(const std::string& key, const Bytes& value) {
  prefs().SetString(key, engine::crypto::Base64Encode(value));
  Flush();
}
bool ZDatabase::WriteGuid(const std::string& key, const std::string& guid) {
  auto g = NormalGuid(guid);
  // A malformed GUID is refused before anything is written, so an earlier value under the key
  // stays.
  if (!g) return false;
  Write(key, *g);
  return true;
}
void ZDatabase::Write(const std::string& key, engine::Vector2 v) {
  WriteComponents<2>(key, {v.x, v.y});
}
void ZDatabase::Write(const std::string& key, engine::Vector3 v) {
  WriteComponents<3>(key, {v.x, v.y, v.z});
}
void ZDatabase::Write(const std::string& key, const Vector4& v) {
  WriteComponents<4>(key, v);
}

template <size_t N>
void ZDatabase::WriteComponents(const std::string& key, const std::array<float, N>& v) {
  static const char* kPrefix[] = {PrefixV1, PrefixV2, PrefixV3, PrefixV4};
  // Each component has its own key, prefix plus name, and nothing is stored under the bare key.
  // The prefix order must match ReadComponents, or the axes would be swapped.
  for (size_t i = 0; i < N; ++i) prefs().SetFloat(kPrefix[i] + key, v[i]);
  Flush();
}

template <size_t N>
std::optional<std::array<float, N>> ZDatabase::ReadComponents(const std::string& key) {
  static const char* kPrefix[] = {PrefixV1, PrefixV2, PrefixV3, PrefixV4};
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    // One missing component makes the whole vector count as missing, and the plain vector readers
    // then return zeros.
    if (!prefs().HasKey(kPrefix[i] + key)) return std::nullopt;
    out[i] = prefs().GetFloat(kPrefix[i] + key);
  }
  return out;
}

std::string ZDatabase::ReadString(const std::string& key) {
  return prefs().GetString(key);
}
int ZDatabase::ReadInt(const std::string& key, int d) {
  return prefs().HasKey(key) ? prefs().GetInt(key, d) : d;
}
float ZDatabase::ReadFloat(const std::string& key, float d) {
  return prefs().HasKey(key) ? prefs().GetFloat(key, d) : d;
}
bool ZDatabase::ReadBool(const std::string& key, bool d) {
  return prefs().HasKey(key) ? prefs().GetInt(key, 0) == 1 : d;
}
std::optional<ZDatabase::Bytes> ZDatabase::ReadBytes(const std::string& key) {
  if (!prefs().HasKey(key)) return std::nullopt;
  auto b = engine::crypto::Base64Decode(prefs().GetString(key));
  // Text that does not decode returns nullopt just like a missing key; only error_ tells the two
  // apart.
  if (!b) error_ = "The input is not a valid Base-64 string";
  return b;
}
void ZDatabase::Write(const std::string& key, const engine::Texture2D& texture) {
  prefs().SetInt(PrefixT2DHeight + key, texture.height());
  prefs().SetInt(PrefixT2DWidth + key, texture.width());
  // The picture itself goes under the bare key, which ReadTexture2D checks for existence; the
  // sizes sit beside it under prefixed keys.
  prefs().SetString(key, engine::crypto::Base64Encode(texture.EncodeToPNG()));
  Flush();
}
std::shared_ptr<engine::Texture2D> ZDatabase::ReadTexture2D(const std::string& key) {
  if (!prefs().HasKey(key)) return nullptr;
  // The stored sizes only shape the blank stand-in for a picture that no longer decodes; a size
  // no saved picture has (a damaged or planted file) counts as a missing one, so it never asks
  // for gigabytes.
  auto side = [&](const std::string& name) {
    int v = prefs().GetInt(name + key, 0);
    return v >= 0 && v <= kMaxStoredSide ? v : 0;
  };
  const int width = side(PrefixT2DWidth);
  const int height = side(PrefixT2DHeight);
  auto png = engine::crypto::Base64Decode(prefs().GetString(key));
  if (!png) error_ = "The input is not a valid Base-64 string";
  if (auto picture = png ? engine::Texture2D::Decode(*png) : nullptr) return picture;
  // The blank picture is all zeros with four bytes per pixel: 2 by 3 takes 24 bytes. Widening
  // width before the multiplication keeps the product out of int arithmetic.
  return std::make_shared<engine::Texture2D>(
      width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0));
}
std::optional<std::string> ZDatabase::ReadGuid(const std::string& key) {
  if (!prefs().HasKey(key)) return std::nullopt;
  return NormalGuid(prefs().GetString(key));
}
engine::Vector2 ZDatabase::ReadVector2(const std::string& key) {
  auto c = ReadComponents<2>(key);
  return c ? engine::Vector2{(*c)[0], (*c)[1]} : engine::Vector2{};
}
engine::Vector3 ZDatabase::ReadVector3(const std::string& key) {
  auto c = ReadComponents<3>(key);
  return c ? engine::Vector3{(*c)[0], (*c)[1], (*c)[2]} : engine::Vector3{};
}
ZDatabase::Vector4 ZDatabase::ReadVector4(const std::string& key) {
  return ReadComponents<4>(key).value_or(Vector4{});
}

// ---------------------------------------------------------------- encrypted

bool ZDatabase::StoreEnc(const std::string& key, const std::string& text) {
  if (!crypt_) {
    error_ = "Password is null or is less than 16 bytes";
    return false;
  }
  auto e = crypt_->EncryptToString(text);
  if (!e) {
    error_ = crypt_->lastError();
    return false;
  }
  prefs().SetString(key, *e);
  return true;
}

ZDatabase::Loaded ZDatabase::LoadEnc(const std::string& key, std::string& out) {
  // Missing is decided before the cipher is checked, so an absent key gives the caller's default
  // even when no cipher exists.
  if (!prefs().HasKey(key)) return Loaded::Missing;
  if (!crypt_) {
    error_ = "Password is null or is less than 16 bytes";
    return Loaded::Failed;
  }
  auto d = crypt_->DecryptToString(prefs().GetString(key));
  if (!d) {
    error_ = crypt_->lastError();
    return Loaded::Failed;
  }
  // The output is assigned only on success; after Missing or Failed it keeps what the caller had
  // in it.
  out = std::move(*d);
  return Loaded::Ok;
}

bool ZDatabase::WriteEnc(const std::string& key, const std::string& value) {
  bool ok = StoreEnc(key, value);
  if (ok) Flush();
  return ok;
}
bool ZDatabase::WriteEnc(const std::string& key, int value) {
  return WriteEnc(key, NumberText(value));
}
bool ZDatabase::WriteEnc(const std::string& key, float value) {
  return WriteEnc(key, NumberText(value));
}
bool ZDatabase::WriteEnc(const std::string& key, bool value) {
  // The explicit std::string matters: a bare character pointer converts to bool before it converts
  // to std::string, so the call would pick this same overload and recurse without end.
  return WriteEnc(key, std::string(value ? "1" : "0"));
}
bool ZDatabase::WriteEnc(const std::string& key, const Bytes& value) {
  return WriteEnc(key, engine::crypto::Base64Encode(value));
}
bool ZDatabase::WriteEncGuid(const std::string& key, const std::string& guid) {
  auto g = NormalGuid(guid);
  // The && skips the write for a malformed GUID, and the result is then false.
  return g && WriteEnc(key, *g);
}
bool ZDatabase::WriteEnc(const std::string& key, engine::Vector2 v) {
  return WriteEncComponents<2>(key, {v.x, v.y});
}
bool ZDatabase::WriteEnc(const std::string& key, engine::Vector3 v) {
  return WriteEncComponents<3>(key, {v.x, v.y, v.z});
}
bool ZDatabase::WriteEnc(const std::string& key, const Vector4& v) {
  return WriteEncComponents<4>(key, v);
}

template <size_t N>
bool ZDatabase::WriteEncComponents(const std::string& key, const std::array<float, N>& v) {
  static const char* kPrefix[] = {PrefixV1, PrefixV2, PrefixV3, PrefixV4};
  bool ok = true;
  // The loop stops at the first component that fails, and ok carries that failure to the caller.
  for (size_t i = 0; i < N && ok; ++i) ok = StoreEnc(kPrefix[i] + key, NumberText(v[i]));
  Flush();
  return ok;
}

template <size_t N>
std::optional<std::array<float, N>> ZDatabase::ReadEncComponents(const std::string& key) {
  static const char* kPrefix[] = {PrefixV1, PrefixV2, PrefixV3, PrefixV4};
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    // Presence of all the components is checked before any is decrypted. A vector with a missing
    // part therefore reads as zeros, and nullopt is left to mean that decryption or parsing
    // failed.
    if (!prefs().HasKey(kPrefix[i] + key)) return std::array<float, N>{};
  }
  for (size_t i = 0; i < N; ++i) {
    std::string text;
    if (LoadEnc(kPrefix[i] + key, text) != Loaded::Ok) return std::nullopt;
    auto v = ParseNumber<float>(text);
    if (!v) {
      error_ = "Input string was not in a correct format.";
      return std::nullopt;
    }
    out[i] = *v;
  }
  return out;
}

// A missing key gives an empty string, while nullopt means that the value exists but could not be
// decrypted.
std::optional<std::string> ZDatabase::ReadEncString(const std::string& key) {
  std::string text;
  switch (LoadEnc(key, text)) {
    case Loaded::Missing:
      return std::string();
    case Loaded::Ok:
      return text;
    case Loaded::Failed:
      break;
  }
  return std::nullopt;
}

std::optional<int> ZDatabase::ReadEncInt(const std::string& key, int d) {
  std::string text;
  auto r = LoadEnc(key, text);
  // The default stands in only for a missing key; a value that cannot be decrypted or parsed gives
  // nullopt, so damage is not mistaken for absence.
  if (r == Loaded::Missing) return d;
  if (r == Loaded::Failed) return std::nullopt;
  auto v = ParseNumber<int>(text);
  if (!v) error_ = "Input string was not in a correct format.";
  return v;
}

std::optional<float> ZDatabase::ReadEncFloat(const std::string& key, float d) {
  std::string text;
  auto r = LoadEnc(key, text);
  if (r == Loaded::Missing) return d;
  if (r == Loaded::Failed) return std::nullopt;
  auto v = ParseNumber<float>(text);
  if (!v) error_ = "Input string was not in a correct format.";
  return v;
}

std::optional<bool> ZDatabase::ReadEncBool(const std::string& key, bool d) {
  std::string text;
  auto r = LoadEnc(key, text);
  if (r == Loaded::Missing) return d;
  if (r == Loaded::Failed) return std::nullopt;
  auto v = ParseNumber<int>(text);
  if (!v) {
    error_ = "Input string was not in a correct format.";
    return std::nullopt;
  }
  // As with plain booleans, only 1 is true; another whole number reads as false, and text that is
  // no number is an error.
  return *v == 1;
}

// The two optional layers separate three outcomes: an empty outer one is a failure with error_
// set, an empty inner one is a missing key, and a filled inner one holds the bytes. Callers must
// test the outer layer first.
std::optional<std::optional<ZDatabase::Bytes>> ZDatabase::ReadEncBytes(const std::string& key) {
  std::string text;
  auto r = LoadEnc(key, text);
  if (r == Loaded::Missing) return std::optional<Bytes>();
  if (r == Loaded::Failed) return std::nullopt;
  auto b = engine::crypto::Base64Decode(text);
  if (!b) {
    error_ = "The input is not a valid Base-64 string";
    return std::nullopt;
  }
  return std::optional<Bytes>(std::move(*b));
}

std::optional<std::optional<std::string>> ZDatabase::ReadEncGuid(const std::string& key) {
  std::string text;
  auto r = LoadEnc(key, text);
  if (r == Loaded::Missing) return std::optional<std::string>();
  if (r == Loaded::Failed) return std::nullopt;
  // Normalising again on reading means the caller gets the same form whatever spelling was
  // encrypted.
  auto g = NormalGuid(text);
  if (!g) {
    error_ = "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).";
    return std::nullopt;
  }
  return std::optional<std::string>(*g);
}

std::optional<engine::Vector2> ZDatabase::ReadEncVector2(const std::string& key) {
  auto c = ReadEncComponents<2>(key);
  if (!c) return std::nullopt;
  return engine::Vector2{(*c)[0], (*c)[1]};
}
std::optional<engine::Vector3> ZDatabase::ReadEncVector3(const std::string& key) {
  auto c = ReadEncComponents<3>(key);
  if (!c) return std::nullopt;
  return engine::Vector3{(*c)[0], (*c)[1], (*c)[2]};
}
std::optional<ZDatabase::Vector4> ZDatabase::ReadEncVector4(const std::string& key) {
  return ReadEncComponents<4>(key);
}

bool ZDatabase::ChangeDBKey(const Bytes& newKey) {
  // A key that is too short is turned down before crypt_ is touched, so the previous cipher stays
  // in use.
  if (newKey.size() < 32) {
    error_ = "Database key must be at least 32 bytes";
    return false;
  }
  // From here the old cipher is gone: if FromBytes fails, crypt_ is empty and encrypted reads of
  // existing keys and encrypted writes fail until a key is accepted. Values already stored are not
  // encrypted anew.
  crypt_ = RijndaelCrypt::FromBytes(newKey, &error_);
  return crypt_.has_value();
}
