#pragma once
// The storage secrets: the key/value store's pass phrase ("db_key"), the text-encryption pass
// phrase ("security_password") and its salt ("security_salt"). A setting wins; otherwise they
// are read from secrets.json in the config folder, or made on the first run and kept there with
// owner-only permissions. They are never logged.
#include <filesystem>
#include <string>

#include "engine/Settings.h"

struct AppSecrets {
  std::string dbKey;     // two braced upper-case GUIDs, 76 characters
  std::string password;  // 16 letters and digits
  std::string salt;      // 4 Latin letters, 8 kana and a digit: 13 characters, 29 UTF-8 bytes

  static AppSecrets LoadOrCreate(const engine::Settings& settings);
  static AppSecrets Generate();
  // Hands the secrets to the stores that use them.
  void Apply() const;
};
