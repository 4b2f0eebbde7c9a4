// The house's wall shelves as the player sees them: one merged mesh that paints exactly what
// its pieces would paint one by one.
#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GameWindow.h"
#include "engine/Mesh.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "foundation/MeshMerger.h"
#include "house/HouseFixture.h"

namespace housetest {
namespace {

class WallShelvesTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    engine::InitHeadlessVideo();
    target =
        std::make_unique<engine::OffscreenTarget>(engine->screen().width, engine->screen().height);
    backend = std::make_unique<engine::SdlRenderer>(target->renderer());
    scene = std::make_unique<engine::SceneRenderer>(*engine, *backend);
  }
  void TearDown() override {
    scene.reset();
    backend.reset();
    target.reset();
    HouseTest::TearDown();
  }
  // The pixels of the shelves' corner of the wall, after a frame.
  std::vector<uint32_t> Corner() {
    engine->Frame();
    SDL_Surface* s = target->surface();
    std::vector<uint32_t> out;
    for (int y = 160; y < 310; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
      for (int x = 335; x < 505; ++x) {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        out.push_back(v);
      }
    }
    return out;
  }
  std::unique_ptr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::SdlRenderer> backend;
  std::unique_ptr<engine::SceneRenderer> scene;
};

TEST_F(WallShelvesTest, TheMergedSetPaintsWhatItsPiecesPaint) {
  OpenHouse(10);
  engine::GameObject* set = engine->Find("Wall Shelves");
  ASSERT_NE(set, nullptr);
  auto* merged = set->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(merged, nullptr);
  auto* merger = set->GetComponent<MeshMerger>();
  ASSERT_NE(merger, nullptr);
  ASSERT_EQ(merged->bones.size(), merger->meshFilters.size());
  auto showPieces = [&](bool on) {
    for (auto& f : merger->meshFilters)
      f->gameObject().GetComponent<engine::MeshRenderer>()->setEnabled(on);
    merged->setEnabled(!on);
  };

  const std::vector<uint32_t> asOne = Corner();
  showPieces(true);
  EXPECT_EQ(Corner(), asOne);
  showPieces(false);
  merged->setEnabled(false);
  EXPECT_NE(Corner(), asOne);  // without them the wall is bare there
}

}  // namespace
}  // namespace housetest
