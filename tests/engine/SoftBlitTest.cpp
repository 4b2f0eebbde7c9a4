// The copies and fills written straight into a surface give SDL's software renderer's pixels,
// bit for bit, in both surface formats drawn into (a window's RGB888, an offscreen ARGB8888).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <random>
#include <vector>

#include "engine/SoftBlit.h"

using namespace engine;

namespace {

// Each case draws one copy or fill twice, through SDL's software renderer and through the engine's
// blit functions, onto two surfaces that start with identical random pixels, then counts the
// pixels that differ. A Pair holds both surfaces and is built anew for each case, so no drawing
// carries over to the next. The generators have fixed seeds and are consumed in loop order, so a
// failure repeats, but adding or moving a case changes the pixels of those after it.
constexpr int kW = 96, kH = 80;

// The same random start in two surfaces: one drawn by SDL, one here.
struct Pair {
  SDL_Surface* sdl = nullptr;
  SDL_Surface* ours = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit Pair(Uint32 format, std::mt19937& random) {
    sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    renderer = SDL_CreateSoftwareRenderer(sdl);
    // One random() call per pixel feeds both surfaces, since the assignments chain. The flat index
    // needs rows without padding, which holds here: 96 pixels of 4 bytes fill a pitch of 384.
    for (int i = 0; i < kW * kH; ++i)
      static_cast<uint32_t*>(sdl->pixels)[i] = static_cast<uint32_t*>(ours->pixels)[i] = random();
  }
  ~Pair() {
    // The renderer draws into the sdl surface, so it goes before that surface is freed.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
  }
  BlitTarget target() const {
    // SDL gives the pitch in bytes; dividing by 4 turns it into pixels per row. The pixels stay
    // owned by this Pair, so the target must not outlive it.
    return {static_cast<uint32_t*>(ours->pixels), ours->pitch / 4, kW, kH,
            ours->format->format == SDL_PIXELFORMAT_ARGB8888};
  }
  // Where the two differ, and the first such pixel.
  int Differences(std::string& first) const {
    // SDL may queue draw calls; without the flush its surface could still hold the starting
    // pixels.
    SDL_RenderFlush(renderer);
    int n = 0;
    for (int i = 0; i < kW * kH; ++i) {
      uint32_t a = static_cast<uint32_t*>(sdl->pixels)[i],
               b = static_cast<uint32_t*>(ours->pixels)[i];
      // n grows only on a mismatch, and only the first one writes the text. Index 200 would be
      // reported as 8,2. All 32 bits count, including the byte RGB888 leaves unused.
      if (a != b && n++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "at %d,%d SDL %08x here %08x", i % kW, i / kW, a, b);
        first = text;
      }
    }
    return n;
  }
};

// A picture with every kind of pixel, alone and in runs: transparent, opaque and every alpha
// between.
std::vector<uint32_t> Picture(int w, int h, std::mt19937& random) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < px.size(); ++i) {
    uint32_t v = random();
    // The kind changes every nine pixels: 0 to 8 transparent, 9 to 17 opaque, 18 to 26 mixed (20
    // and 25 transparent, 21 and 26 opaque), 27 to 35 left random, then again from the start.
    const size_t run = i / 9 % 4;
    // Only the alpha is cleared; the random colour stays beneath it.
    if (run == 0 || (run == 2 && i % 5 == 0)) v &= 0x00FFFFFF;
    if (run == 1 || (run == 2 && i % 5 == 1)) v |= 0xFF000000;
    px[i] = v;
  }
  return px;
}

const Uint32 kFormats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};

}  // namespace

TEST(SoftBlit, CopiesGiveSdlsPixelsForEveryTintBlendAndClip) {
  const BlitTint tints[] = {
      {255, 255, 255, 255, true},  {0, 0, 0, 255, true},        {255, 230, 102, 255, true},
      {255, 255, 255, 115, true},  {200, 17, 90, 142, true},    {255, 255, 255, 0, true},
      {255, 255, 255, 255, false}, {200, 130, 255, 255, false},
  };
  struct Placing {
    SDL_Rect src;
    int x, y;
    SDL_Rect clip;
  };
  // In the third placing, the clip starts 5 pixels right of and below the destination, so the
  // first visible pixel comes from 12,8 of the picture, and 20 by 25 pixels are drawn.
  const Placing placings[] = {
      {{0, 0, 60, 50}, 10, 12, {0, 0, kW, kH}},      // whole, inside
      {{0, 0, 60, 50}, -20, 50, {0, 0, kW, kH}},     // over two edges
      {{7, 3, 40, 30}, 30, 20, {35, 25, 20, 40}},    // part of it, clipped
      {{0, 0, 60, 50}, 50, -10, {60, 0, 36, kH}},    // over the top, clipped at the left
      {{0, 0, 60, 50}, 10, 12, {200, 200, 10, 10}},  // clipped away
      {{1, 2, 59, 40}, 5, 7, {0, 0, kW, kH}},        // rows of eight, then single pixels
      {{3, 0, 13, 50}, 70, 1, {0, 0, kW, kH}},       // eight, four and one
  };
  std::mt19937 random(7);
  const std::vector<uint32_t> picture = Picture(60, 50, random);
  for (Uint32 format : kFormats) {
    for (const BlitTint& tint : tints) {
      for (const Placing& p : placings) {
        Pair pair(format, random);
        SDL_Texture* tex = SDL_CreateTexture(pair.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, 60, 50);
        SDL_UpdateTexture(tex, nullptr, picture.data(), 60 * 4);
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        SDL_SetTextureBlendMode(tex, tint.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(pair.renderer, &p.clip);
        // The destination has the source's size, so SDL does not scale.
        SDL_Rect at{p.x, p.y, p.src.w, p.src.h};
        SDL_RenderCopy(pair.renderer, tex, &p.src, &at);
        BlitCopy(pair.target(), {picture.data(), 60, {p.src.x, p.src.y, p.src.w, p.src.h}}, p.x,
                 p.y, {p.clip.x, p.clip.y, p.clip.w, p.clip.h}, tint);
        std::string first;
        EXPECT_EQ(pair.Differences(first), 0)
            << SDL_GetPixelFormatName(format) << " tint " << int(tint.r) << "," << int(tint.g)
            << "," << int(tint.b) << "," << int(tint.a) << (tint.blend ? " blended" : " copied")
            << " from " << p.src.x << "," << p.src.y << " to " << p.x << "," << p.y << ": "
            << first;
        // The texture belongs to the renderer, so it is destroyed before pair's destructor takes
        // the renderer down.
        SDL_DestroyTexture(tex);
      }
    }
  }
}

TEST(SoftBlit, FillsGiveSdlsPixelsBlendedForEveryAlphaAndOpaque) {
  std::mt19937 random(11);
  // The second rectangle crosses the left and bottom edges: of its 40 by 90 pixels, 35 by 60 lie
  // on the surface.
  const SDL_Rect rects[] = {{0, 0, kW, kH}, {-5, 20, 40, 90}, {30, 10, 1, 1}, {10, 5, 13, 9}};
  for (Uint32 format : kFormats) {
    for (int a : {0, 1, 115, 128, 254, 255}) {
      for (const SDL_Rect& r : rects) {
        for (bool blend : {true, false}) {
          Pair pair(format, random);
          SDL_SetRenderDrawBlendMode(pair.renderer,
                                     blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(pair.renderer, 30, 200, 255, static_cast<Uint8>(a));
          SDL_RenderFillRect(pair.renderer, &r);
          const ScreenRect at{r.x, r.y, r.w, r.h};
          // SDL switches by the draw blend mode set above, while here each mode has its own
          // function.
          if (blend) {
            BlitBlendFill(pair.target(), at, 30, 200, 255, static_cast<uint8_t>(a));
          } else {
            BlitFill(pair.target(), at, 30, 200, 255, static_cast<uint8_t>(a));
          }
          std::string first;
          EXPECT_EQ(pair.Differences(first), 0) << SDL_GetPixelFormatName(format) << " alpha " << a
                                                << (blend ? " blended: " : ": ") << first;
        }
      }
    }
  }
}
