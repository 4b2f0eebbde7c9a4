// A piece released on the real stage 3 bursts on screen: drawn offscreen by the scene, the
// middle of each young particle of its burst shows the burst's colour, near the released cell.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "blocks/BlockEffects.h"
#include "blocks/BlockManager.h"
#include "blocks/BlockSpriteView.h"
#include "engine/ArtRules.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "scenes/SceneList.h"

using namespace blocks;

namespace {

TEST(ReleaseBurstPicture, AReleasedPieceBurstsInItsColourOnStage3) {
  engine::InitHeadlessVideo();
  engine::Log::SetConsole(false);
  scenes::RegisterAll();
  engine::Engine e;
  engine::OffscreenTarget target{540, 960};
  engine::SdlRenderer backend{target.renderer(), engine::FindJapaneseFont()};
  engine::SceneRenderer scene{e, backend};
  ASSERT_TRUE(e.LoadSceneNow("BlockStage3"));
  auto* board = e.FindObjectOfType<BlockManager>();
  ASSERT_NE(board, nullptr);
  BlockBoard& b = board->logic;
  for (int i = 0; i < 3000 && !(b.Idle() && !b.cantSameCheckFlag); ++i) e.Frame();
  auto* view = dynamic_cast<BlockSpriteView*>(board->view());
  ASSERT_NE(view, nullptr);

  // The hinted swap is played with the mouse: its pieces match and are released.
  ASSERT_GE(b.hintBlockA, 0);
  const Block& from = b.blocks[b.hintBlockA];
  const Block& onto = b.blocks[b.hintBlockB];
  board->SetPointer({true, true, b.CellPosition(from.indexX, from.indexY).XY()});
  e.Frame();
  board->SetPointer({false, true, b.CellPosition(onto.indexX, onto.indexY).XY()});
  engine::ParticleEmitter* burst = nullptr;
  for (int i = 0; i < 120 && !burst; ++i) {
    e.Frame();
    for (auto& h : ReleaseEffect::effectList) {
      engine::ParticleEmitter* p = h.Get() ? h.Get()->particle.Get() : nullptr;
      if (p && !p->particles().empty() && p->material.rfind("particle_", 0) == 0) burst = p;
    }
  }
  ASSERT_NE(burst, nullptr);
  const engine::Color colour = engine::ArtRules::Shared().Resolve(burst->material).color;
  ASSERT_NE(engine::ArtRules::Shared().Resolve(burst->material).shape, engine::ArtShape::Unknown);
  e.RunFrames(18);  // out of the released piece's picture, still young
  ASSERT_FALSE(burst->particles().empty());
  ASSERT_LT(burst->particles().front().age, burst->particles().front().lifetime * 2 / 3);
  // The released cell: the one the burst started from.
  const engine::Vector3 at = burst->transform().position();
  float nearest = 1e9f;
  for (const Block& k : b.blocks) {
    const engine::Vector3 c = board->transform().TransformPoint(b.CellPosition(k.indexX, k.indexY));
    nearest = std::min(nearest, std::hypot(c.x - at.x, c.y - at.y));
  }
  EXPECT_LT(nearest, b.blockOffsetX / 2);

  // The same moment drawn with the burst and without it (time stands still between the two):
  // at each particle's middle the first shows the burst's colour and the second something else.
  e.time().setTimeScale(0);
  e.Frame();
  SDL_Surface* s = target.surface();
  auto pixels = [&] {
    SDL_RenderFlush(target.renderer());
    std::vector<uint32_t> out;
    for (const engine::Particle& p : burst->particles()) {
      const int x = static_cast<int>(std::floor(270 + p.position.x)),
                y = static_cast<int>(std::floor(480 - p.position.y));
      out.push_back(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF);
    }
    return out;
  };
  const std::vector<uint32_t> with = pixels();
  burst->setEnabled(false);
  e.Frame();
  const std::vector<uint32_t> without = pixels();
  auto near = [](uint32_t px, engine::Color c) {
    auto one = [](uint32_t v, float f) {
      return std::abs(static_cast<int>(v & 0xFF) - static_cast<int>(std::lround(f * 255))) <= 40;
    };
    return one(px >> 16, c.r) && one(px >> 8, c.g) && one(px, c.b);
  };
  for (size_t i = 0; i < with.size(); ++i) {
    EXPECT_TRUE(near(with[i], colour)) << std::hex << with[i];
    EXPECT_LT(std::hypot(burst->particles()[i].position.x - at.x,
                         burst->particles()[i].position.y - at.y),
              b.blockOffsetX * 1.5f);
  }
  EXPECT_NE(with, without);
}

}  // namespace
