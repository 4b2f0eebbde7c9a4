#include "engine/PictureFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

void TurnedSize(int w, int h, float degrees, int& outW, int& outH) {
  float a = degrees * 3.14159265358979f / 180, c = std::fabs(std::cos(a)),
        s = std::fabs(std::sin(a));
  outW = std::max(1, static_cast<int>(std::ceil(w * c + h * s - 1e-3f)));
  outH = std::max(1, static_cast<int>(std::ceil(w * s + h * c - 1e-3f)));
}

SDL_Surface* FitPicture(SDL_Surface* source, int w, int h, float degrees, bool flipX, bool flipY) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  int ow = w, oh = h;
  if (degrees != 0 || flipX || flipY) TurnedSize(w, h, degrees, ow, oh);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && !FitPictureInto(source, w, h, degrees, flipX, flipY, out)) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool FitPictureInto(SDL_Surface* source, int w, int h, float degrees, bool flipX, bool flipY,
                    SDL_Surface* out) {
  if (!source || !out || w <= 0 || h <= 0) return false;
  SDL_Surface* src = source->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? source
                         : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return false;
  bool plain = degrees == 0 && !flipX && !flipY;
  int ow = out->w, oh = out->h;
  if (plain && src->w == w && src->h == h) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, nullptr, out, nullptr);
  } else if (plain) {
    SDL_SoftStretch(src, nullptr, out, nullptr);
  } else {
    // Each output pixel's centre is turned back into the picture's box and sampled there; the
    // corners outside the turned picture stay transparent.
    for (int y = 0; y < oh; ++y)
      std::memset(static_cast<uint8_t*>(out->pixels) + y * out->pitch, 0, ow * 4);
    float a = degrees * 3.14159265358979f / 180, c = std::cos(a), s = std::sin(a);
    float sx = static_cast<float>(src->w) / w, sy = static_cast<float>(src->h) / h;
    SDL_LockSurface(src);
    for (int y = 0; y < oh; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
      float dy = y + 0.5f - oh / 2.0f;
      for (int x = 0; x < ow; ++x) {
        float dx = x + 0.5f - ow / 2.0f;
        float u = dx * c + dy * s + w / 2.0f, v = -dx * s + dy * c + h / 2.0f;
        if (u < 0 || v < 0 || u >= w || v >= h) continue;
        if (flipX) u = w - u;
        if (flipY) v = h - v;
        int px = std::clamp(static_cast<int>(u * sx), 0, src->w - 1);
        int py = std::clamp(static_cast<int>(v * sy), 0, src->h - 1);
        row[x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                   py * src->pitch)[px];
      }
    }
    SDL_UnlockSurface(src);
  }
  if (src != source) SDL_FreeSurface(src);
  return true;
}

}  // namespace engine
