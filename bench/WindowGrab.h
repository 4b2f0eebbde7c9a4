#pragma once
// What a game window shows, read back from the X server, so that a window benchmark can tell
// which screen it measures: whether the map follows a drag (no window open over it), and whether
// a screen is the one an earlier run (of another build) saw.
#include <cstdint>
#include <string>
#include <vector>

namespace windowbench {

struct Grab {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row from the top
  bool empty() const { return rgb.empty(); }
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * w + x]; }
};

// The window's pixels now (empty when it cannot be read).
Grab GrabWindow(const std::string& windowId);

// The share of the pixels of the band between `top` and `bottom` (fractions of the height) that
// match between `before` and `after` when `after` is taken `shift` pixels further down.
double ShareAlike(const Grab& before, const Grab& after, int shift, double top = 0,
                  double bottom = 1);

// The vertical move, within +-`range` pixels, that best carries the middle of `before` onto
// `after`, and how alike they are then.
struct Move {
  int dy = 0;
  double alike = 0, alikeUnmoved = 0;
};
Move BestVerticalMove(const Grab& before, const Grab& after, int range);

// As binary PPM (P6), for a person to look at and for a later run to compare with.
bool SavePpm(const Grab& g, const std::string& file);
Grab LoadPpm(const std::string& file);

}  // namespace windowbench
