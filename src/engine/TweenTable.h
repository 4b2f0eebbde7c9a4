#pragma once
// The by-name argument table of a tween ("position", "time", "easetype", "oncomplete", ...), as
// the game's code fills and reuses it. Keys are case-insensitive.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

enum class LoopType { none, loop, pingPong };

using TweenValue = std::variant<float, int, bool, std::string, Vector3, Color, Handle<GameObject>,
                                EaseType, LoopType>;

class TweenTable {
 public:
  TweenTable() = default;
  TweenTable(std::initializer_list<std::pair<std::string, TweenValue>> entries) {
    for (auto& [k, v] : entries) Set(k, v);
  }

  TweenTable& Set(std::string_view key, TweenValue value);
  TweenTable& Set(std::string_view key, const char* text) {
    return Set(key, TweenValue(std::string(text)));
  }
  // Exact overloads, so that true stays a bool and 3 an int instead of turning into a double.
  TweenTable& Set(std::string_view key, bool value) { return Set(key, TweenValue(value)); }
  TweenTable& Set(std::string_view key, int value) { return Set(key, TweenValue(value)); }
  TweenTable& Set(std::string_view key, float value) { return Set(key, TweenValue(value)); }
  TweenTable& Set(std::string_view key, double value) {
    return Set(key, TweenValue(static_cast<float>(value)));
  }
  TweenTable& Set(std::string_view key, GameObject* object) {
    return Set(key, TweenValue(Handle<GameObject>(object)));
  }
  void Remove(std::string_view key);
  void Clear() { entries_.clear(); }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const TweenValue* Find(std::string_view key) const;
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, TweenValue>> entries_;  // lower-case keys, in order set
};

}  // namespace engine
