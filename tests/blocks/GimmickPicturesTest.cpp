// The board's gimmicks drawn by the real scene into an offscreen picture: wherever a mover's
// marking or arrow, a direction lock or a black hole stands, the pixels differ from the same
// board drawn without it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>

#include "blocks/BlockManager.h"
#include "blocks/BlockSpriteView.h"
#include "blocks/BlockStages.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "scenes/SceneList.h"

using namespace blocks;

namespace {

struct GimmickPictures : ::testing::Test {
  engine::Engine e;
  engine::OffscreenTarget target{540, 960};
  engine::SdlRenderer backend{target.renderer(), engine::FindJapaneseFont()};
  engine::SceneRenderer scene{e, backend};
  BlockManager* board = nullptr;
  BlockSpriteView* view = nullptr;

  void SetUp() override {
    engine::InitHeadlessVideo();
    engine::Log::SetConsole(false);
    scenes::RegisterAll();
    ASSERT_TRUE(e.LoadSceneNow("BlockStage" + std::to_string(ConveyorStage())));
    board = e.FindObjectOfType<BlockManager>();
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 3000 && !(board->logic.Idle() && !board->logic.cantSameCheckFlag); ++i)
      e.Frame();
    view = dynamic_cast<BlockSpriteView*>(board->view());
    ASSERT_NE(view, nullptr);
    // The board holds still from here, so two pictures differ only by what a test hides.
    board->setEnabled(false);
    e.RunFrames(2);
  }
  static int ConveyorStage() {
    const auto& stages = BlockStages();
    for (size_t i = 0; i < stages.size(); ++i)
      if (stages[i].name == "Conveyors") return static_cast<int>(i) + 1;
    return 0;
  }
  int Cell(int x, int y) const { return board->logic.CellIndex(x, y); }

  // The picture inside a sprite's box on screen.
  std::vector<uint32_t> Grab(const engine::UISprite& s) {
    SDL_RenderFlush(target.renderer());
    SDL_Surface* surface = target.surface();
    const engine::Vector3 at = s.transform().position();
    const engine::Vector3 k = s.transform().lossyScale();
    const int hw = static_cast<int>(std::ceil(s.width * std::abs(k.x) / 2));
    const int hh = static_cast<int>(std::ceil(s.height * std::abs(k.y) / 2));
    const int cx = 270 + static_cast<int>(at.x), cy = 480 - static_cast<int>(at.y);
    std::vector<uint32_t> out;
    for (int y = std::max(0, cy - hh); y < std::min(surface->h, cy + hh); ++y)
      for (int x = std::max(0, cx - hw); x < std::min(surface->w, cx + hw); ++x)
        out.push_back(static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] &
                      0xFFFFFF);
    return out;
  }
  // Pixels of the sprite's box that change when it is hidden.
  int Drawn(engine::UISprite* s) {
    if (!s) return -1;
    std::vector<uint32_t> shown = Grab(*s);
    s->gameObject().SetActive(false);
    e.Frame();
    std::vector<uint32_t> hidden = Grab(*s);
    s->gameObject().SetActive(true);
    e.Frame();
    int n = 0;
    for (size_t i = 0; i < shown.size() && i < hidden.size(); ++i) n += shown[i] != hidden[i];
    return n;
  }
};

TEST_F(GimmickPictures, MoversLocksAndBlackHolesStandOutOnTheBoard) {
  ASSERT_GT(ConveyorStage(), 0);
  const BlockBoard& b = board->logic;
  struct Case {
    const char* what;
    engine::UISprite* sprite;
  };
  const Case cases[] = {
      {"row mover marking", view->lineSprite(Cell(4, 1))},
      {"row mover arrow", view->lineArrow(Cell(4, 1), true)},
      {"column mover arrow", view->lineArrow(Cell(7, 5), false)},
      {"ring marking", view->lineSprite(Cell(3, 5))},
      {"ring arrow", view->lineArrow(Cell(3, 5), true)},
      {"direction lock", view->lock2Sprite(Cell(2, 4))},
      {"black hole", view->blackHoleSprite(0)},
  };
  for (const Case& c : cases) EXPECT_GT(Drawn(c.sprite), 20) << c.what;

  // The arrows point along the shift: the row moves left, the column down.
  EXPECT_FLOAT_EQ(view->lineArrow(Cell(4, 1), true)->transform().localEulerAngles.z, 90);
  EXPECT_FLOAT_EQ(view->lineArrow(Cell(7, 5), false)->transform().localEulerAngles.z, 180);
  // The cell the row's content wraps out of carries no arrow; a plain cell has no marking.
  EXPECT_EQ(view->lineArrow(Cell(0, 1), true), nullptr);
  EXPECT_EQ(view->lineSprite(Cell(5, 9)), nullptr);
  EXPECT_EQ(view->lock2Sprite(Cell(5, 9)), nullptr);
  EXPECT_EQ(b.blackHoleList.size(), 3u);
  EXPECT_NE(view->blackHoleSprite(2), nullptr);
}

}  // namespace
