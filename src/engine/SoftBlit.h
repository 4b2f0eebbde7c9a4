#pragma once
// Copies and fills written straight into a 32-bit software surface, with the very arithmetic of
// SDL's software renderer for the same call (a copy with or without blending, tinted or not; a
// blended fill), so a picture drawn either way is the same to the last bit. SDL picks a general
// per-pixel routine for every tinted copy and every blended fill, which costs several times a
// plain one; these skip the pixels that change nothing (wholly transparent) and copy the opaque
// ones whole. Opaque fills are written here too, so a frame's drawing need not wait on SDL's
// queue of commands between them.
#include <cstdint>

#include "engine/Renderer.h"

namespace engine {

// The pixels drawn into: ARGB8888, or RGB888 (a window's surface, whose top byte is left as SDL
// leaves it).
struct BlitTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int w = 0, h = 0;
  bool alpha = false;
};

// ARGB8888 source pixels: the part `src` of a picture `pitch` pixels wide.
struct BlitSource {
  const uint32_t* pixels = nullptr;
  int pitch = 0;
  ScreenRect src;
};

struct BlitTint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool blend = true;  // false: the pixels replace what is there (SDL_BLENDMODE_NONE)
};

// Copies the source 1 : 1 with its top left at (x, y), inside `clip` and the target.
void BlitCopy(const BlitTarget& to, const BlitSource& from, int x, int y, ScreenRect clip,
              BlitTint tint);

// Fills `rect` (inside the target) with a colour as SDL_RenderFillRect with SDL_BLENDMODE_NONE.
void BlitFill(const BlitTarget& to, ScreenRect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Blends a colour over `rect` (inside the target) as SDL_RenderFillRect with SDL_BLENDMODE_BLEND.
void BlitBlendFill(const BlitTarget& to, ScreenRect rect, uint8_t r, uint8_t g, uint8_t b,
                   uint8_t a);

}  // namespace engine
