#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "BlockFixture.h"
#include "blocks/BlockSpriteView.h"
#include "blocks/BlockStagePlay.h"
#include "engine/ArtRules.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/UILabel.h"
#include "scenes/SceneList.h"

using namespace blocks;

namespace {

struct BlockScene : ::testing::Test {
  engine::Engine e;
  BlockManager* board = nullptr;
  BlockStagePlay* play = nullptr;
  void Open(const std::string& name) {
    engine::Log::SetConsole(false);
    scenes::RegisterAll();
    ASSERT_TRUE(e.LoadSceneNow(name));
    e.RunFrames(2);
    board = e.FindObjectOfType<BlockManager>();
    play = e.FindObjectOfType<BlockStagePlay>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(play, nullptr);
  }
  void RunUntilRest() {
    for (int i = 0; i < 3000 && !(board->logic.Idle() && !board->logic.cantSameCheckFlag); ++i)
      e.Frame();
  }
  // The mouse drags the hinted block onto its partner.
  void PlayHint() {
    BlockBoard& b = board->logic;
    ASSERT_GE(b.hintBlockA, 0);
    const Block& p = b.blocks[b.hintBlockA];
    const Block& q = b.blocks[b.hintBlockB];
    board->SetPointer({true, true, b.CellPosition(p.indexX, p.indexY).XY()});
    e.Frame();
    board->SetPointer({false, true, b.CellPosition(q.indexX, q.indexY).XY()});
    e.Frame();
  }
};

}  // namespace

TEST_F(BlockScene, SwapSpendsAMoveAndTheSlowModeSwapIsFree) {
  Open("BlockStage");
  RunUntilRest();
  const int moves = play->restTouch();
  ASSERT_EQ(moves, BlockStages()[0].moves);
  PlayHint();
  RunUntilRest();
  EXPECT_EQ(play->restTouch(), moves - 1);
  EXPECT_EQ(play->movesLabel.Get()->text(), std::to_string(moves - 1));
  EXPECT_GT(play->score(), 0);
  // A swap made while the slow mode holds the game costs nothing.
  board->logic.SlowStart(0.4f, 30, false);
  PlayHint();
  EXPECT_EQ(play->restTouch(), moves - 1);
  // A count-down's damage takes its moves, never below zero.
  play->RestTouchDamage("1");
  EXPECT_EQ(play->restTouch(), moves - 2);
  play->RestTouchDamage("999");
  EXPECT_EQ(play->restTouch(), 0);
}

TEST_F(BlockScene, OutOfMovesEndsThePlayAndStopsTheBoard) {
  Open("BlockStage2");
  EXPECT_EQ(play->stageNumber, 2);
  RunUntilRest();
  play->RestTouchDamage("999");
  e.RunFrames(2);
  EXPECT_EQ(play->result(), BlockStagePlay::Result::GameOver);
  EXPECT_TRUE(board->logic.swapEndFlag);
  EXPECT_TRUE(play->resultPanel.Get()->activeSelf());
}

TEST_F(BlockScene, ReachingTheTargetClearsWithTheMovesLeftAsBonus) {
  Open("BlockStage");
  RunUntilRest();
  board->logic.releaseScore = play->stage.target;
  play->TakeBatchScore();
  e.RunFrames(2);
  EXPECT_EQ(play->result(), BlockStagePlay::Result::Clear);
  EXPECT_EQ(play->bonus(), play->stage.moves * BlockStagePlay::kMoveBonus);
  EXPECT_EQ(play->stars(), 3);
  EXPECT_EQ(play->score(), play->stage.target + play->bonus());
}

// Every picture the board can show has a shape of its own in the stand-in art, never a label
// with its name; the five colours and the colour enemies are told apart by colour.
TEST(BlockArt, EveryKindIsDrawnAsAShape) {
  engine::ArtRules rules;
  ASSERT_TRUE(rules.LoadFile(std::filesystem::path(FIZZMELT_SOURCE_ASSETS) / "art" / "rules.json"));
  BlockArt art;
  std::set<std::string> names = {"bg_block",       "bg_block_2",        "hint_mark",
                                 "boss_gauge_bar", kLockDoorSpriteName, kScoreLockDoorSpriteName};
  for (const Attribute& k : BuildAttributeList(art, 0)) {
    for (const std::string& n : k.spriteNames)
      if (!n.empty()) names.insert(n);
    if (!k.onSpriteName.empty()) names.insert(k.onSpriteName);
  }
  for (const auto* list :
       {&art.plateSpriteNames, &art.spriteNamesLoopPlate, &art.spriteNamesRebornLock,
        &art.spriteNamesSeed, &art.spriteNamesRibbon})
    names.insert(list->begin(), list->end());
  for (int i = 0; i <= 9; ++i) names.insert(art.GetTimeBombSprite(i));
  for (const std::string& n : names)
    EXPECT_NE(rules.Resolve(n).shape, engine::ArtShape::Unknown) << n;
  for (const auto* list :
       {&art.spriteNamesValue, &art.colorEnemySpriteNames, &art.colorEnemyBossSpriteNames}) {
    std::set<std::string> colours;
    for (const std::string& n : *list) {
      const engine::Color c = rules.Resolve(n).color;
      colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_EQ(colours.size(), list->size()) << list->front();
  }
}

// The scene draws the board: each cell's picture is the logic's, and the hint mark appears.
TEST_F(BlockScene, SceneDrawsTheBoardAndItsHint) {
  Open("BlockStage4");
  auto* view = dynamic_cast<BlockSpriteView*>(board->view());
  ASSERT_NE(view, nullptr);
  const BlockBoard& b = board->logic;
  for (int cell = 0; cell < static_cast<int>(b.blocks.size()); ++cell) {
    const std::string want = b.kind(cell).Picture(b.blocks[cell].blockColor);
    if (want.empty()) continue;
    ASSERT_NE(view->pieceSprite(cell), nullptr);
    EXPECT_EQ(view->pieceSprite(cell)->spriteName, want) << cell;
  }
  ASSERT_NE(view->gaugeFace(0), nullptr);  // the colour enemies' bosses have their gauges
  e.RunFrames(200);
  EXPECT_TRUE(view->hintSprite()->gameObject().activeSelf());
}

// The mouse plays the board: a drag from a block onto its neighbour, or a click on each of the
// two, swaps them and spends a move.
TEST(BlockSceneMouse, DragAndTwoClicksSwap) {
  for (bool drag : {true, false}) {
    engine::Log::SetConsole(false);
    engine::Engine e;
    engine::ScriptedInput input;
    e.SetInputSource(&input);
    scenes::RegisterAll();
    ASSERT_TRUE(e.LoadSceneNow("BlockStage"));
    auto* board = e.FindObjectOfType<BlockManager>();
    auto* play = e.FindObjectOfType<BlockStagePlay>();
    for (int i = 0; i < 600 && !(board->logic.Idle() && !board->logic.cantSameCheckFlag); ++i)
      e.Frame();
    BlockBoard& b = board->logic;
    ASSERT_GE(b.hintBlockA, 0);
    auto screen = [&](int cell) {
      engine::Vector3 at = board->transform().position() + b.CellPosition(cell);
      return engine::Vector2{270 + at.x, 480 + at.y};
    };
    ASSERT_NEAR(
        (board->ScreenToBoard(screen(b.hintBlockA)) - b.CellPosition(b.hintBlockA).XY()).Length(),
        0, 1e-3);
    const int moves = play->restTouch();
    if (drag) {
      input.Down(screen(b.hintBlockA))
          .NextFrame()
          .Move(screen(b.hintBlockB))
          .NextFrame()
          .Up(screen(b.hintBlockB));
    } else {
      input.Tap(screen(b.hintBlockA)).Tap(screen(b.hintBlockB));
    }
    e.RunFrames(8);
    EXPECT_EQ(play->restTouch(), moves - 1) << (drag ? "drag" : "clicks");
  }
}
