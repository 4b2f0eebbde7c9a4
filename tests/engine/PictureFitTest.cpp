// A picture drawn smaller than it was painted takes, for each pixel, the alpha-weighted average
// of the source pixels it covers.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/PictureFit.h"

using namespace engine;

namespace {

SDL_Surface* Picture(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}
uint32_t& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// The covered part of source pixel k by output pixel i, along one axis of `from` into `to`.
double Cover(int k, int i, int from, int to) {
  double step = static_cast<double>(from) / to, a = i * step, b = (i + 1) * step;
  return std::max(0.0, std::min<double>(b, k + 1) - std::max<double>(a, k)) / step;
}

// The average worked out directly over every covered pixel, in doubles.
uint32_t Expected(SDL_Surface* src, int x, int y, int w, int h) {
  double sum[4] = {0, 0, 0, 0};
  for (int sy = 0; sy < src->h; ++sy) {
    double wy = Cover(sy, y, src->h, h);
    if (wy <= 0) continue;
    for (int sx = 0; sx < src->w; ++sx) {
      double wx = Cover(sx, x, src->w, w);
      if (wx <= 0) continue;
      uint32_t p = At(src, sx, sy);
      double alpha = (p >> 24) * wx * wy;
      sum[0] += alpha;
      for (int c = 1; c < 4; ++c) sum[c] += ((p >> (24 - 8 * c)) & 0xFF) * alpha;
    }
  }
  if (sum[0] <= 0) return 0;
  auto channel = [](double v) {
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  return channel(sum[0]) << 24 | channel(sum[1] / sum[0]) << 16 | channel(sum[2] / sum[0]) << 8 |
         channel(sum[3] / sum[0]);
}

int ChannelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int s = 0; s < 32; s += 8)
    gap = std::max(gap,
                   std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
  return gap;
}

}  // namespace

// Sizes where an output pixel covers parts of two, three or many rows and columns, and where
// the rows and the columns shrink by different amounts.
TEST(PictureFitTest, AShrunkPictureIsTheAverageOfWhatEachPixelCovers) {
  struct Case {
    int sw, sh, w, h;
  } cases[] = {{128, 128, 97, 97}, {64, 64, 41, 57}, {300, 90, 299, 89},
               {90, 300, 7, 250},  {17, 5, 3, 2},    {256, 32, 101, 31}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SDL_Surface* src = Picture(c.sw, c.sh);
    for (int y = 0; y < c.sh; ++y)
      for (int x = 0; x < c.sw; ++x)
        At(src, x, y) = (x * 7 + y) % 5 == 0 ? 0 : static_cast<uint32_t>(random());
    SDL_Surface* out = FitPicture(src, c.w, c.h, 0, false, false);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->w, c.w);
    ASSERT_EQ(out->h, c.h);
    int worst = 0;
    std::string where;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        int gap = ChannelGap(At(out, x, y), Expected(src, x, y, c.w, c.h));
        if (gap > worst) worst = gap, where = std::to_string(x) + "," + std::to_string(y);
      }
    }
    // Floats round a sum now and then to the next step, never further.
    EXPECT_LE(worst, 1) << c.sw << "x" << c.sh << " into " << c.w << "x" << c.h << " at " << where;
    SDL_FreeSurface(out);
    SDL_FreeSurface(src);
  }
}

// Clear pixels lend no colour: a red half and a clear half make a half-clear red.
TEST(PictureFitTest, ClearPixelsLendNoColour) {
  SDL_Surface* src = Picture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) At(src, x, y) = x % 2 ? 0x0000FF00u : 0xFFFF0000u;
  SDL_Surface* out = FitPicture(src, 2, 1, 0, false, false);
  ASSERT_NE(out, nullptr);
  for (int x = 0; x < 2; ++x) EXPECT_EQ(At(out, x, 0), 0x80FF0000u) << x;
  SDL_FreeSurface(out);
  SDL_FreeSurface(src);
}
