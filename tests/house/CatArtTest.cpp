// The house's own cat pictures: a sleeping cat breathes, so its two sleep pictures differ.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ArtRules.h"
#include "engine/StandInArt.h"

namespace housetest {
namespace {

int DifferingPixels(const std::string& a, const std::string& b) {
  engine::ArtRules& rules = engine::ArtRules::Shared();
  SDL_Surface* first = engine::PaintStandIn(rules.Resolve(a), a, 120, 120, nullptr);
  SDL_Surface* second = engine::PaintStandIn(rules.Resolve(b), b, 120, 120, nullptr);
  int differing = -1;
  if (first && second) {
    differing = 0;
    for (int y = 0; y < 120; ++y) {
      auto* p = static_cast<uint32_t*>(first->pixels) + y * first->pitch / 4;
      auto* q = static_cast<uint32_t*>(second->pixels) + y * second->pitch / 4;
      for (int x = 0; x < 120; ++x) differing += p[x] != q[x];
    }
  }
  if (first) SDL_FreeSurface(first);
  if (second) SDL_FreeSurface(second);
  return differing;
}

TEST(CatArt, ASleepingCatBreathes) {
  for (const char* kind : {"cat1", "cat4", "cat13", "cat31"}) {
    SCOPED_TRACE(kind);
    std::string k = kind;
    // A breath shows over the whole flank, not in a stray pixel.
    EXPECT_GT(DifferingPixels(k + "_19", k + "_20"), 200);
  }
}

}  // namespace
}  // namespace housetest
