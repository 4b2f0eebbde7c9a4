// The board's gimmicks drawn by the real scene into an offscreen picture: wherever a mover's
// marking or arrow, a direction lock, a black hole, a lock door's area or a boss gauge stands,
// the pixels differ from the same board drawn without it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>

#include "BlockFixture.h"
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
  }
  // Opens the stage of that name and lets it come to rest.
  void Open(const std::string& name) {
    const int number = StageNumber(name);
    ASSERT_GT(number, 0) << name;
    ASSERT_TRUE(e.LoadSceneNow("BlockStage" + std::to_string(number)));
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
  static int StageNumber(const std::string& name) {
    const auto& stages = BlockStages();
    for (size_t i = 0; i < stages.size(); ++i)
      if (stages[i].name == name) return static_cast<int>(i) + 1;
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
  ASSERT_NO_FATAL_FAILURE(Open("Conveyors"));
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
  // The arrows pulse in step with the board's reference pulse, the first arrow shown.
  ASSERT_NE(board->lineMoveColor.Get(), nullptr);
  for (auto [cell, x] :
       {std::pair{Cell(4, 1), true}, std::pair{Cell(7, 5), false}, std::pair{Cell(3, 5), true}}) {
    BreathMoveColor* pulse = view->arrowPulse(cell, x);
    ASSERT_NE(pulse, nullptr) << cell;
    EXPECT_GT(pulse->speed, 0);
    EXPECT_NEAR(pulse->animationCurve, board->lineMoveColor.Get()->animationCurve, 0.11f) << cell;
  }
}

// A shift draws the markings over the pieces riding them (the wrapping one passes under all the
// others): caught halfway, each riding piece of the row and the ring is still seen through the
// markings over it, and each black hole above the board as much as at rest.
TEST_F(GimmickPictures, RidingPiecesShowThroughTheMarkingsMidShift) {
  ASSERT_NO_FATAL_FAILURE(Open("Conveyors"));
  BlockBoard& b = board->logic;
  std::vector<int> atRest;
  for (size_t h = 0; h < b.blackHoleList.size(); ++h)
    atRest.push_back(Drawn(view->blackHoleSprite(h)));
  b.lineFlag = true;
  b.LineMove();
  for (int i = 0; i < 5; ++i) {  // about half of a swap's time
    b.Step(blocktest::kDt);
    view->Present(b, {}, blocktest::kDt);
  }
  e.Frame();
  for (int cell : {Cell(0, 1), Cell(4, 1), Cell(8, 1), Cell(3, 5)}) {
    SCOPED_TRACE(cell);
    ASSERT_TRUE(b.blocks[static_cast<size_t>(cell)].swapLine) << "caught in the shift";
    EXPECT_GT(Drawn(view->pieceSprite(cell)), 200);
  }
  for (size_t h = 0; h < atRest.size(); ++h)
    EXPECT_GT(Drawn(view->blackHoleSprite(h)), atRest[h] * 9 / 10) << "black hole " << h;
}

// The door stage: the key door's area and the score door's field lie over their cells, the
// closed door over its cell, the key on its block; cells outside every door show no field.
TEST_F(GimmickPictures, LockDoorsShowTheirAreas) {
  ASSERT_NO_FATAL_FAILURE(Open("Doors"));
  const BlockBoard& b = board->logic;
  ASSERT_EQ(b.lockDoorList.size(), 2u);
  for (int y = 4; y <= 6; ++y)
    for (int x = 3; x <= 5; ++x) {
      engine::UISprite* field = view->lockFieldSprite(Cell(x, y));
      ASSERT_NE(field, nullptr) << x << "," << y;
      EXPECT_EQ(field->spriteName, b.art.lockFieldSpriteName);
    }
  for (int y = 9; y <= 10; ++y)
    for (int x = 6; x <= 7; ++x) {
      engine::UISprite* field = view->lockFieldSprite(Cell(x, y));
      ASSERT_NE(field, nullptr) << x << "," << y;
      EXPECT_EQ(field->spriteName, kScoreLockDoorSpriteName);
    }
  EXPECT_EQ(view->lockFieldSprite(Cell(2, 4)), nullptr);
  EXPECT_EQ(view->lockFieldSprite(Cell(8, 10)), nullptr);
  EXPECT_TRUE(b.block(4, 4).lockDoorFlag);
  EXPECT_GT(Drawn(view->lockFieldSprite(Cell(3, 4))), 20) << "key door area";
  EXPECT_GT(Drawn(view->lockFieldSprite(Cell(6, 9))), 20) << "score door field";
  // The key sits where the layout put it or lower, in its column.
  bool key = false;
  for (int y = 0; y < 4; ++y) key = key || b.block(4, y).type == LockDoorKey;
  EXPECT_TRUE(key);
}

// The boss stage: one gauge per boss, side by side over the board, each drawn with its face and
// bar; the template they are made like stays hidden.
TEST_F(GimmickPictures, BossesShowTheirGauges) {
  ASSERT_NO_FATAL_FAILURE(Open("Bosses"));
  const BlockBoard& b = board->logic;
  ASSERT_EQ(b.bossGauges.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(view->gaugeFace(i), nullptr) << i;
    ASSERT_NE(view->gaugeBar(i), nullptr) << i;
    EXPECT_GT(Drawn(view->gaugeFace(i)), 20) << "face " << i;
    EXPECT_GT(Drawn(view->gaugeBar(i)), 20) << "bar " << i;
  }
  EXPECT_GT(view->gaugeFace(1)->transform().position().x,
            view->gaugeFace(0)->transform().position().x + 40);
  ASSERT_NE(view->bossGaugeOriginal(), nullptr);
  EXPECT_FALSE(view->bossGaugeOriginal()->activeSelf());
}

// The enemy stage: a piece that takes several hits wears a life bar at its foot; hit once, the
// bar's filling shrinks toward its left end, drawn on the board.
TEST_F(GimmickPictures, ADamagedEnemyShowsItsLifeBar) {
  ASSERT_NO_FATAL_FAILURE(Open("Enemies"));
  BlockBoard& b = board->logic;
  int enemy = -1;
  for (int c = 0; c < static_cast<int>(b.blocks.size()) && enemy < 0; ++c)
    if (b.kind(c).enemyFlag && b.kind(c).lifePoint >= 2 && !b.kind(c).bossFlag) enemy = c;
  ASSERT_GE(enemy, 0);
  const int full = b.kind(enemy).lifePoint;
  b.SetLife(enemy, full - 1);
  view->Present(b, {}, 0);
  e.Frame();
  engine::UISprite* bar = view->lifeSprite(enemy);
  ASSERT_NE(bar, nullptr);
  engine::UISprite* value = view->lifeValueSprite(enemy);
  ASSERT_NE(value, nullptr);
  EXPECT_NEAR(value->transform().lossyScale().x / bar->transform().lossyScale().x,
              static_cast<float>(full - 1) / full, 1e-4);
  EXPECT_GT(Drawn(bar), 20) << "life bar";
  EXPECT_GT(Drawn(value), 20) << "its filling";
  EXPECT_EQ(view->lifeSprite(Cell(0, 10)), nullptr);  // a plain piece has none
}

// A beaten boss's gauge leaves the row shrinking over two seconds while the other slides into
// its place.
TEST_F(GimmickPictures, ABeatenBossGaugeShrinksWhileTheOtherSlides) {
  ASSERT_NO_FATAL_FAILURE(Open("Bosses"));
  BlockBoard& b = board->logic;
  ASSERT_EQ(b.bossGauges.size(), 2u);
  engine::UISprite* first = view->gaugeFace(0);
  engine::UISprite* second = view->gaugeFace(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  engine::GameObject* leaving = &first->transform().parent()->gameObject();
  engine::GameObject* staying = &second->transform().parent()->gameObject();
  const float from = staying->transform().localPosition.x;
  int boss = -1;
  for (int c = 0; c < static_cast<int>(b.blocks.size()) && boss < 0; ++c)
    if (b.kind(c).bossFlag && b.blockAttributeList[b.blocks[c].type].bossGauge == b.bossGauges[0])
      boss = c;
  ASSERT_GE(boss, 0);
  b.SetLife(boss, 0);
  view->Present(b, {}, 0);
  e.RunFrames(60);
  EXPECT_TRUE(leaving->activeSelf());
  EXPECT_LT(leaving->transform().localScale.x, 0.5f);
  EXPECT_GT(leaving->transform().localScale.x, 0.01f);
  const float midway = staying->transform().localPosition.x;
  EXPECT_LT(midway, from);
  EXPECT_GT(midway, 0);
  e.RunFrames(70);
  EXPECT_FALSE(leaving->activeSelf());
  EXPECT_NEAR(staying->transform().localPosition.x, 0, 0.5f);
  EXPECT_EQ(view->gaugeFace(0), second);
}

// Stage 3's Slow block set off: the slow panel under the board is drawn, its logo and its gauge.
TEST_F(GimmickPictures, TheSlowPanelIsDrawnWhileTheSlowModeRuns) {
  ASSERT_NO_FATAL_FAILURE(Open("Obstacles"));
  BlockBoard& b = board->logic;
  int slow = -1;
  for (int c = 0; c < static_cast<int>(b.blocks.size()) && slow < 0; ++c)
    if (b.blocks[c].type == Slow) slow = c;
  ASSERT_GE(slow, 0);
  b.ReleaseTweenStart(slow, true, false);
  e.Frame();
  ASSERT_TRUE(board->slowUI.Get()->activeInHierarchy());
  EXPECT_GT(Drawn(board->slowTimeLogo.Get()), 20) << "logo";
  auto* bar = board->slowGauge.Get()
                  ->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponent<engine::UISprite>();
  EXPECT_GT(Drawn(bar), 20) << "gauge";
  if (const char* out = std::getenv("BLOCK_SLOW_PNG")) SDL_SaveBMP(target.surface(), out);
}

// A row's shift: the markings ride with their pieces, and the content that wraps around from
// the row's end is drawn under the ones that step a cell.
TEST_F(GimmickPictures, AShiftCarriesItsMarkingsAndWrapsUnder) {
  ASSERT_NO_FATAL_FAILURE(Open("Conveyors"));
  BlockBoard& b = board->logic;
  b.lineFlag = true;
  b.LineMove();
  for (int i = 0; i < 5; ++i) {
    b.Step(blocktest::kDt);
    view->Present(b, {}, blocktest::kDt);
  }
  const int wraps = Cell(8, 1);
  for (int x = 2; x <= 5; ++x) {
    engine::UISprite* line = view->lineSprite(Cell(x, 1));
    engine::UISprite* piece = view->pieceSprite(Cell(x, 1));
    ASSERT_NE(line, nullptr) << x;
    EXPECT_GT(line->transform().localPosition.x, 1) << x;  // on its way from the right
    EXPECT_FLOAT_EQ(line->transform().localPosition.x, piece->transform().localPosition.x) << x;
    EXPECT_GT(piece->depth, view->pieceSprite(wraps)->depth) << x;
    EXPECT_GT(line->depth, view->lineSprite(wraps)->depth) << x;
    EXPECT_GT(view->lineSprite(wraps)->depth, line->depth - 6) << x;
  }
  EXPECT_LT(view->pieceSprite(wraps)->transform().localPosition.x, -100);
  for (int i = 0; i < 30 && b.swapTotal > 0; ++i) b.Step(blocktest::kDt);
  view->Present(b, {}, blocktest::kDt);
  EXPECT_EQ(view->lineSprite(Cell(3, 1))->transform().localPosition, (engine::Vector3{}));
  EXPECT_EQ(view->pieceSprite(wraps)->depth, view->pieceSprite(Cell(3, 1))->depth);
}

// A long swapper's burst plays on its cell in the long swap's material.
TEST_F(GimmickPictures, ALongSwapperBurstsAsItLeaves) {
  ASSERT_NO_FATAL_FAILURE(Open("Enemies"));
  BlockBoard& b = board->logic;
  int swapper = -1;
  for (int c = 0; c < static_cast<int>(b.blocks.size()) && swapper < 0; ++c)
    if (b.blocks[c].type == Enemy2) swapper = c;
  ASSERT_GE(swapper, 0);
  b.events().clear();
  b.ComboPhase();
  view->Present(b, b.events(), blocktest::kDt);
  engine::ParticleEmitter* burst = view->particle(swapper);
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->material, b.art.autoLongSwapBlockExplosionMaterial);
}

}  // namespace
