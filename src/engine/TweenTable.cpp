/*
 * Keeps tween arguments in a flat list searched from the front; keys are lower-cased on the way in
 * and on lookup, so each is stored once.
 */
#include "engine/TweenTable.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative char values, hence the unsigned cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

TweenTable& TweenTable::Set(std::string_view key, TweenValue value) {
  std::string k = Lower(key);
  for (auto& e : entries_) {
    if (e.first == k) {
      e.second = std::move(value);
      return *this;
    }
  }
  entries_.emplace_back(std::move(k), std::move(value));
  return *this;
}

void TweenTable::Remove(std::string_view key) {
  std::string k = Lower(key);
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.first == k; }),
      entries_.end());
}

const TweenValue* TweenTable::Find(std::string_view key) const {
  std::string k = Lower(key);
  for (auto& e : entries_) {
    // The pointer leads into entries_; adding or removing keys can invalidate it.
    if (e.first == k) return &e.second;
  }
  return nullptr;
}

}  // namespace engine
