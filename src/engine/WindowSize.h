#pragma once
// The window's first size: portrait 9 : 16, as tall as 90 % of the display's usable area lets it
// be (and as wide as 90 % of its width), so the title bar is on screen on a small laptop; a size
// the player chose last time is kept when it still fits.
#include <filesystem>
#include <optional>

#include "engine/Renderer.h"

namespace engine {

struct WindowSize {
  int w = 0, h = 0;
  constexpr bool operator==(const WindowSize&) const = default;
};

// `usable` is the display's area without panels and docks; an empty one gives the game's own
// 540 x 960.
WindowSize FirstWindowSize(ScreenRect usable);
// The remembered size when it fits inside `usable`; otherwise the first size.
WindowSize ChooseWindowSize(ScreenRect usable, std::optional<WindowSize> remembered);

std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file);
bool SaveWindowSize(const std::filesystem::path& file, WindowSize size);

}  // namespace engine
