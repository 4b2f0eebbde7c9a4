#include "foundation/AppSecrets.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Crypto.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/SetAside.h"
#include "foundation/BasicSecurity.h"
#include "foundation/ZDatabase.h"

namespace {

std::string Guid(const engine::crypto::Bytes& b, size_t at) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "{";
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[at + i] >> 4];
    out += kHex[b[at + i] & 15];
  }
  return out + "}";
}

// A value of another type (a number, an object) counts as missing, as a missing key does.
std::string TextValue(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

AppSecrets WithSettings(AppSecrets s, const engine::Settings& settings) {
  if (auto v = settings.Get("db_key"); !v.empty()) s.dbKey = v;
  if (auto v = settings.Get("security_password"); !v.empty()) s.password = v;
  if (auto v = settings.Get("security_salt"); !v.empty()) s.salt = v;
  return s;
}

bool Valid(const AppSecrets& s) {
  return s.dbKey.size() >= 16 && !s.password.empty() && !s.salt.empty();
}

}  // namespace

AppSecrets AppSecrets::Generate() {
  auto r = engine::crypto::RandomBytes(64);
  AppSecrets s;
  s.dbKey = Guid(r, 0) + Guid(r, 16);
  static const char* kAlnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (size_t i = 0; i < 16; ++i) s.password += kAlnum[r[32 + i] % 62];
  static const char* kLetters = "abcdefghijklmnopqrstuvwxyz";
  for (size_t i = 0; i < 4; ++i) s.salt += kLetters[r[48 + i] % 26];
  // Eight hiragana (U+3042..U+3092), three UTF-8 bytes each.
  for (size_t i = 0; i < 8; ++i) {
    uint32_t cp = 0x3042 + r[52 + i] % 0x50;
    s.salt += static_cast<char>(0xE0 | (cp >> 12));
    s.salt += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s.salt += static_cast<char>(0x80 | (cp & 0x3F));
  }
  s.salt += static_cast<char>('0' + r[60] % 10);
  return s;
}

AppSecrets AppSecrets::LoadOrCreate(const engine::Settings& settings) {
  auto file = settings.ConfigDir() / "secrets.json";
  // The config folder holds the storage secrets: the owner's alone, like the data folders, and
  // an older loose one is tightened.
  std::string folderError;
  if (!engine::MakePrivateFolder(settings.ConfigDir(), &folderError))
    engine::Log::Error("the config folder cannot be made private: " + folderError);
  AppSecrets s;
  std::string text;
  bool fromFile = false;
  if (engine::ReadWholeFile(file, text)) {
    auto doc = engine::ParseJsonObject(text);
    if (doc) {
      s.dbKey = TextValue(*doc, "db_key");
      s.password = TextValue(*doc, "security_password");
      s.salt = TextValue(*doc, "security_salt");
      fromFile = Valid(s);
    }
    if (!fromFile) {
      // The old key may still open the saved data: keep the file for a person to mend.
      std::string why;
      if (auto aside = engine::SetAside(file, "corrupt", &why)) {
        engine::Log::Error("the secrets file in the config folder is unreadable; kept as " +
                           aside->filename().string() + ", new secrets are made");
      } else {
        engine::Log::Error(
            "the secrets file in the config folder is unreadable and could not be "
            "set aside (" +
            why + "); new secrets are used for this run only");
        s = Generate();
        return WithSettings(s, settings);
      }
    }
  }
  if (!fromFile) {
    s = Generate();
    nlohmann::json doc = {
        {"db_key", s.dbKey}, {"security_password", s.password}, {"security_salt", s.salt}};
    // Made owner-only before the secrets go in, and kept so after the atomic rename.
    mode_t old = ::umask(077);
    std::string error;
    if (!engine::WriteFileAtomically(file, engine::DumpJson(doc), &error)) {
      engine::Log::Error("the storage secrets could not be kept: " + error);
    }
    ::umask(old);
    ::chmod(file.c_str(), 0600);
  }
  return WithSettings(s, settings);
}

void AppSecrets::Apply() const {
  ZDatabase::SetDBKeyStr(dbKey);
  Velmora::Basic::Security::SetDefaults(password, salt);
}
