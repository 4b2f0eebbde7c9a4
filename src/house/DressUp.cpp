/*
 * Turns a type, item number and variant into a sprite name, and reads type and variant back out of
 * such a name. SetItemNo writes the name using the current type and no, so these have to be right
 * before it is called; Set can take them from the sprite's present name.
 */
#include "house/DressUp.h"
#include "engine/GameObject.h"

#include <charconv>
#include <vector>

namespace {
const char* const kTypeNames[] = {"head", "clothes", "face"};

// Empty parts are kept, and an empty string gives one empty part, so parts[0] exists for every
// input.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == sep) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}
}  // namespace

// Looks the sprite up on its own object the first time and keeps the handle.
engine::UISprite* DressUp::Sprite() {
  if (!sprite) sprite = gameObject().GetComponent<engine::UISprite>();
  return sprite.Get();
}

int DressUp::GetTypeMaxNum(Type type) {
  auto i = static_cast<size_t>(type);
  return i < TypeItemMax.size() ? TypeItemMax[i] : 0;
}

std::string DressUp::GetSpriteName(Type type, int itemNo, No no) {
  auto i = static_cast<size_t>(type);
  std::string name = i < 3 ? kTypeNames[i] : "";
  // The variant is stored from zero but named from one: clothes, 3 and No::_2 give "clothes_3_2".
  return name + "_" + std::to_string(itemNo) + "_" + std::to_string(static_cast<int>(no) + 1);
}

void DressUp::SetItemNo(int value) {
  engine::UISprite* s = Sprite();
  if (!s) return;
  itemNo_ = value;
  // Items count from 1 to the type's maximum. Anything else clears the picture, though ItemNo
  // still returns the number given.
  if (value <= 0 || value > GetTypeMaxNum(type)) {
    s->spriteName.clear();
  } else {
    s->spriteName = GetSpriteName(type, value, no);
  }
}

void DressUp::Set() {
  engine::UISprite* s = Sprite();
  if (s) {
    std::vector<std::string> parts = Split(s->spriteName, '_');
    int variant = 0;
    const std::string& third = parts.size() >= 3 ? parts[2] : std::string();
    auto [end, ec] = std::from_chars(third.data(), third.data() + third.size(), variant);
    // from_chars stops at the first non-digit, so the end is compared too: "2x" is refused rather
    // than read as 2.
    bool numeric = !third.empty() && ec == std::errc() && end == third.data() + third.size();
    if (parts.size() >= 3 && numeric && variant >= 1 && variant <= 9) {
      for (int t = 0; t < 3; ++t) {
        if (parts[0] == kTypeNames[t]) type = static_cast<Type>(t);
      }
      no = static_cast<No>(variant - 1);
    }
  }
  set = false;
}
