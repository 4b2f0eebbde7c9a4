// The renderer's inlined rounding gives what std::lround gives: halves away from zero, the
// floats just short of a half down, and every float in a pixel's range alike.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/Math.h"

using engine::RoundToInt;

TEST(RoundToInt, AgreesWithLroundOnHalvesEdgesAndAnySpread) {
  const float cases[] = {0.0f,
                         -0.0f,
                         0.5f,
                         -0.5f,
                         1.5f,
                         -1.5f,
                         2.5f,
                         -2.5f,
                         std::nextafter(0.5f, 0.0f),
                         std::nextafter(-0.5f, 0.0f),
                         std::nextafter(1.5f, 2.0f),
                         0.49999997f,
                         4194304.5f,
                         -4194304.5f,
                         8388607.5f,
                         16777216.0f,
                         1e9f,
                         -1e9f,
                         2147483520.0f * 0.999f};
  for (float v : cases) EXPECT_EQ(RoundToInt(v), static_cast<int>(std::lround(v))) << v;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-6000.0f, 6000.0f);
  for (int i = 0; i < 100000; ++i) {
    const float v = spread(random);
    ASSERT_EQ(RoundToInt(v), static_cast<int>(std::lround(v))) << v;
  }
  // Beyond int's range it stops at the limit instead of wrapping.
  EXPECT_EQ(RoundToInt(3e9f), 2147483647);
  EXPECT_EQ(RoundToInt(-3e9f), -2147483647 - 1);
  EXPECT_EQ(RoundToInt(NAN), 0);
}
