#pragma once
// Two offscreen targets drawing the same engine: one repaints only what changed (and moves what
// scrolled), as the window does, the other the whole picture each frame. Their pixels must agree
// after every frame.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"

namespace testsupport {

// Pixels whose colour differs between two surfaces of one size (alpha left out); `first`, when
// given, tells where the first one is.
inline int DifferentPixels(SDL_Surface* a, SDL_Surface* b, std::string* first = nullptr) {
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* ra =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
    auto* rb =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      if ((ra[x] & 0xFFFFFF) == (rb[x] & 0xFFFFFF)) continue;
      if (n++ == 0 && first) *first = std::to_string(x) + "," + std::to_string(y);
    }
  }
  return n;
}

struct SidePictures {
  engine::OffscreenTarget partialTarget{540, 960}, fullTarget{540, 960};
  engine::SdlRenderer partialBackend{partialTarget.renderer(), engine::FindJapaneseFont()};
  engine::SdlRenderer fullBackend{fullTarget.renderer(), engine::FindJapaneseFont()};
  engine::SceneRenderer partial, full;
  explicit SidePictures(engine::Engine& e) : partial(e, partialBackend), full(e, fullBackend) {
    partialBackend.SetSurface([this] { return partialTarget.surface(); });
  }

  void Frame(engine::Engine& e) {
    full.Invalidate();
    e.Frame();
    SDL_RenderFlush(partialTarget.renderer());
    SDL_RenderFlush(fullTarget.renderer());
  }
  // Pixels that differ; `first` tells where the first one is.
  int Differences(std::string& first) const {
    return DifferentPixels(partialTarget.surface(), fullTarget.surface(), &first);
  }
};

}  // namespace testsupport
