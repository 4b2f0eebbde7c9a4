/*
 * Holds typed values in a map and exchanges them with a JSON object whose entries are [type,
 * value] pairs. Load replaces the whole map, the setters touch only memory and the dirty flag, and
 * Save writes everything back. The flag stays set when a write fails, so a later Save can try
 * again.
 */
#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/SetAside.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void Preferences::Load() {
  // Emptied before the read, so unsaved changes are lost and a missing file gives an empty store.
  values_.clear();
  dirty_ = false;
  std::string text;
  if (file_.empty() || !ReadWholeFile(file_, text)) return;
  // With exceptions off, a parse error yields a discarded value. That is not an object, so it
  // takes the same branch as valid JSON of another shape, such as a list.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    std::string why;
    if (auto aside = SetAside(file_, "corrupt", &why))
      Log::Error("preferences: " + file_.string() + " is unreadable; kept as " + aside->string() +
                 ", and the settings start from their defaults (the progress in the user "
                 "database is kept)");
    else
      Log::Error("preferences: " + file_.string() + " is unreadable and could not be set aside (" +
                 why + ")");
    return;
  }
  for (auto& [key, entry] : doc.items()) {
    // Each entry is [type, value]; anything else is skipped.
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) continue;
    const std::string type = entry[0].get<std::string>();
    const auto& v = entry[1];
    // The tag and the JSON kind must agree: ["i", 2.5] is skipped, while ["f", 2] loads as 2.0. A
    // skipped entry is gone from the file after the next Save that rewrites it.
    if (type == "i" && v.is_number_integer())
      values_[key] = v.get<int>();
    else if (type == "f" && v.is_number())
      values_[key] = v.get<float>();
    else if (type == "s" && v.is_string())
      values_[key] = v.get<std::string>();
  }
}

bool Preferences::Save() {
  // A store without a path has nothing to write, which counts as success.
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value))
      doc[key] = {"i", *i};
    else if (auto* f = std::get_if<float>(&value))
      doc[key] = {"f", *f};
    else
      doc[key] = {"s", std::get<std::string>(value)};
  }
  // Invalid UTF-8 in a value is replaced instead of throwing. Keys come out sorted, so equal
  // values give equal text and the comparison below works.
  std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The start saves a few times over values that did not change: the file already says this,
  // and a rewrite would wait for the disk (the atomic write syncs it) for nothing.
  std::string onDisk;
  if (ReadWholeFile(file_, onDisk) && onDisk == text) {
    dirty_ = false;
    return true;
  }
  std::string error;
  if (!WriteFileAtomically(file_, text, &error)) {
    Log::Error("preferences: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

// Replaces a value of any type under this key, and marks the store dirty even if nothing changed.
void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}
void Preferences::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_ = true;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

// Kinds are not converted: after SetInt("x", 1), GetFloat("x", 0.5f) answers 0.5.
float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void Preferences::DeleteKey(const std::string& key) {
  // Deleting an absent key leaves the flag alone.
  if (values_.erase(key)) dirty_ = true;
}

void Preferences::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

}  // namespace engine
