/*
 * Picks the window's starting size and keeps the last one in a small JSON file; a file that cannot
 * be read or lacks whole-number sizes counts as nothing remembered.
 */
#include "engine/WindowSize.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"

namespace engine {

WindowSize FirstWindowSize(ScreenRect usable) {
  if (usable.w <= 0 || usable.h <= 0) return {540, 960};
  int h = usable.h * 9 / 10;
  // The width limit turned into a height: a usable 400 x 1000 allows 900 by height but 360 * 16 /
  // 9 = 640 by width, giving 360 x 640.
  h = std::min(h, usable.w * 9 / 10 * 16 / 9);
  h = std::max(h, 160);
  return {h * 9 / 16, h};
}

WindowSize ChooseWindowSize(ScreenRect usable, std::optional<WindowSize> remembered) {
  if (remembered && remembered->w >= 90 && remembered->h >= 160 &&
      (usable.w <= 0 || (remembered->w <= usable.w && remembered->h <= usable.h)))
    return *remembered;
  return FirstWindowSize(usable);
}

std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file) {
  std::string text;
  if (!ReadWholeFile(file, text)) return std::nullopt;
  // With exceptions off, bad JSON yields a discarded value, which is_object rejects.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("width") || !j.contains("height") ||
      !j["width"].is_number_integer() || !j["height"].is_number_integer())
    return std::nullopt;
  return WindowSize{j["width"].get<int>(), j["height"].get<int>()};
}

bool SaveWindowSize(const std::filesystem::path& file, WindowSize size) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  nlohmann::json j{{"width", size.w}, {"height", size.h}};
  return WriteFileAtomically(file, j.dump());
}

}  // namespace engine
