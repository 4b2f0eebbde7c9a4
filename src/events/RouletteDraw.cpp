/*
 * Turns sector weights into spans of the circle, picks a sector and a point in it from two uniform
 * numbers, and converts that point to a resting angle and back to what the pointer reads.
 */
#include "events/RouletteDraw.h"

#include <algorithm>
#include <cmath>

namespace roulette {

double ToRoundDown(double value, int digits) {
  double scale = std::pow(10.0, digits);
  double scaled = value * scale;
  return (scaled > 0 ? std::floor(scaled) : std::ceil(scaled)) / scale;
}

float GetEqualPercentage(size_t sectors, bool equal, float value) {
  return equal && sectors > 0 ? value / static_cast<float>(sectors) : value;
}

std::vector<Span> Spans(const std::vector<Sector>& sectors, bool equal) {
  std::vector<Span> spans;
  float begin = 0;
  for (size_t i = 0; i < sectors.size(); ++i) {
    float share =
        equal ? GetEqualPercentage(sectors.size(), equal, 1) : sectors[i].percentage / 100.0f;
    // Ending the last span at exactly 1 absorbs rounding and weights that do not add up to 100.
    float end = i + 1 == sectors.size() ? 1.0f : begin + share;
    spans.push_back({begin, end});
    begin = end;
  }
  return spans;
}

std::optional<Draw> DrawPrize(const std::vector<Sector>& sectors, bool equal, float r,
                              float inside) {
  if (sectors.empty()) return std::nullopt;
  const float share = GetEqualPercentage(sectors.size(), true, 100);
  float bound = 0;
  int prize = static_cast<int>(sectors.size()) - 1;
  for (size_t i = 0; i < sectors.size(); ++i) {
    bound = i + 1 == sectors.size() ? 100.0f : bound + sectors[i].percentage;
    // Weights 10, 20, 70 and r = 25: the bounds are 10, then 30, so sector 1 wins. Weights decide
    // even when the wedges are drawn equal.
    if (bound > r) {
      prize = static_cast<int>(i);
      break;
    }
  }
  float v = equal ? share * static_cast<float>(prize) + share * inside : r;
  // The wheel rests on the point, and the pointer reads the angle to a tenth of a degree: a
  // point on a wedge's edge (r = 100 rests at 360, which reads as the first wedge) is moved a
  // little inside its own wedge.
  auto span = Spans(sectors, equal)[prize];
  const float lo = span.begin * 100.0f, hi = span.end * 100.0f;
  // 0.1 percent is 0.36 degrees, more than the pointer's rounding; half the width caps it on thin
  // wedges.
  const float margin = std::min(0.1f, (hi - lo) / 2);
  v = std::clamp(v, lo + margin, hi - margin);
  return Draw{prize, v};
}

int SectorAt(const std::vector<Sector>& sectors, bool equal, float d) {
  int found = -1;
  auto spans = Spans(sectors, equal);
  for (size_t i = 0; i < spans.size(); ++i)
    if (spans[i].begin <= d && d <= spans[i].end) found = static_cast<int>(i);
  return found;
}

// Point 25 rests at 270 degrees, where PointerFraction reads 1 - 270 / 360 = 0.25.
float RestAngle(float v) {
  float a = 360.0f - 3.6f * v;
  return a <= 0 ? 360.0f : a;
}

float PointerFraction(float wheelAngle) {
  double a = std::fmod(static_cast<double>(wheelAngle), 360.0);
  if (a < 0) a += 360.0;
  a = ToRoundDown(a, 1);
  return a == 0 ? 0.0f : static_cast<float>(1.0 - a / 360.0);
}

}  // namespace roulette
