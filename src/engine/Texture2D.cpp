/*
 * Turns encoded image bytes into tightly packed RGBA pixels by way of two SDL surfaces, logging
 * and giving null when SDL fails to decode or convert them. Every texture built through the
 * constructor takes the next number of one atomic counter, so two textures of equal pixels still
 * differ in version.
 */
#include "engine/Texture2D.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>

#include "engine/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_versions{1};
}

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), version_(g_versions++) {}

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes, FilterMode filter) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 makes SDL_image close the stream, even on failure, so rw is not touched again.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) {
    Log::Warning(std::string("image bytes do not decode: ") + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning(std::string("image cannot be converted: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    // Copied by row because SDL may pad: a 3-pixel row fills 12 bytes here whatever the pitch.
    std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<size_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  texture->filterMode = filter;
  return texture;
}

}  // namespace engine
