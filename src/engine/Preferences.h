#pragma once
// Key/value preferences (int, float, text) kept in one file. Changes stay in memory until Save,
// which rewrites the file atomically (or leaves it when it already holds the same values). A
// value read with the wrong type answers the default.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  Preferences() = default;  // in memory only until a path is given
  explicit Preferences(std::filesystem::path file);

  // Reads the file; a file that does not parse is set aside (".corrupt-<ticks>") and the store
  // starts empty.
  void Load();
  bool Save();
  const std::filesystem::path& file() const { return file_; }

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // Reads take a view, so a key written as a literal costs no copy (some are read every frame).
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, const std::string& fallback = "") const;
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  bool dirty() const { return dirty_; }

 private:
  using Value = std::variant<int, float, std::string>;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
