#pragma once
// The arithmetic of the bonus roulette: which sector a draw picks, where on the wheel the drawn
// point lies, which sector sits under the pointer at an angle, and how far the wheel turns
// before it rests on the drawn point. Kept apart from the wheel's scene object so the draw can
// be checked over many seeds without a frame loop.
#include <optional>
#include <vector>

#include "shopcore/ShopVocabulary.h"

namespace roulette {

// One sector of a wheel.
struct Sector {
  int id = 1;
  int r_id = 1;
  ShopCategory category = ShopCategory::Diamond;
  int itemId = 1;
  int itemNum = 1;
  float percentage = 0;  // the weight, in percent of the draw
};

struct Draw {
  int prizeNo = 0;
  // The drawn point on the wheel, 0..100 (percent of the circle from the start of sector 0).
  float v = 0;
};

// Truncates toward zero to `digits` decimals.
double ToRoundDown(double value, int digits);

// A sector's share of `value` (1: of the circle, 100: in percent) while the sectors are drawn
// equal and there is at least one; `value` itself otherwise.
float GetEqualPercentage(size_t sectors, bool equal, float value);

// Where sector i begins and ends on the wheel (fractions of the circle); the last one always
// ends at 1, whatever the weights add up to.
struct Span {
  float begin = 0;
  float end = 0;
};
std::vector<Span> Spans(const std::vector<Sector>& sectors, bool equal);

// The draw for the uniform values r (0..100) and inside (0..1, the point inside an equal sector).
// None for a wheel without sectors.
std::optional<Draw> DrawPrize(const std::vector<Sector>& sectors, bool equal, float r,
                              float inside);

// The sector under the pointer at fraction d of the circle (a later sector wins on a shared
// boundary); -1 for a wheel without sectors.
int SectorAt(const std::vector<Sector>& sectors, bool equal, float d);

// The wheel angle (degrees, 0..360) at which the point v rests under the pointer, and the
// fraction of the circle the pointer then reads.
float RestAngle(float v);
float PointerFraction(float wheelAngle);

}  // namespace roulette
