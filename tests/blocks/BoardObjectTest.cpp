/*
 * Builds a small block scene in a bare engine and checks what passes between the board's logic and
 * the objects around it: calls sent by name, added time, the engine's time scale, pointer input
 * and sprites. A test usually changes `board->logic` directly, or sets a pointer on the manager,
 * and then runs frames so that the components carry the result on. The effects test needs no
 * engine and hands the logic's events straight to a presenter. Scene tests run frames first,
 * before they use the board.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"
#include "blocks/BlockSpriteView.h"
#include "blocks/BlockTestScene.h"
#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "stage/HudWidgets.h"

using namespace blocks;

namespace {

// Stands in for the scene's receivers. All three methods append to one vector, so a test can check
// the order of calls across different lists, and each entry joins a prefix to the parameter:
// Swapped with "A" leaves "swapA". The call lists name methods by string, so a method has to be
// bound below before they can reach it.
struct Recorder : engine::Behaviour<Recorder> {
  std::vector<std::string> calls;
  void Swapped(const std::string& p) { calls.push_back("swap" + p); }
  void Judged(const std::string& p) { calls.push_back("judge" + p); }
  void Damage(const std::string& p) { calls.push_back("damage" + p); }
  static void BindMethods(engine::MethodTable& t) {
    t.Bind("Swapped", &Recorder::Swapped);
    t.Bind("Judged", &Recorder::Judged);
    t.Bind("Damage", &Recorder::Damage);
  }
};

}  // namespace

TEST(BoardObject, ListsTimeBonusAndSlowModeReachTheScene) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  auto* receiverObject = e.CreateObject("Receiver");
  auto* rec = receiverObject->AddComponent<Recorder>();
  BlockTestScene scene = BuildBlockTestScene(e, blocktest::Setup({}, 5));
  BlockManager* board = scene.board;
  // The second entry has no receiver, so the swap below also shows that such an entry does not
  // stop the calls that follow.
  board->swapSuccessCallMethodList = {{receiverObject, "Swapped", "A"}, {nullptr, "Swapped", "x"}};
  board->judgeTimingCallMethodList = {{receiverObject, "Judged", ""}};
  // The parameter given here does not arrive: the board sends its own count in its place, as the
  // last check of this test shows.
  board->restTouchTimeBombCallMethodList = {{receiverObject, "Damage", "ignored"}};
  // The stage's time bar, taking added time, with its "+N" label.
  auto* gaugeObject = e.CreateObject("TimeGauge");
  auto* gauge = gaugeObject->AddComponent<TimeGauge>();
  gauge->addTimeFlag = true;
  gauge->addTimeLabel =
      e.CreateObject("AddTime", &gaugeObject->transform())->AddComponent<engine::UILabel>();
  board->timeGauge = gauge;
  e.RunFrames(2);
  BlockBoard& b = board->logic;
  // Nine columns by eleven rows make 99 cells.
  ASSERT_EQ(b.blocks.size(), 99u);
  ASSERT_GE(b.hintBlockA, 0);

  // An AddTime block released: its cell's refill sends the bonus by name.
  int cell = b.CellIndex(0, 0);
  b.SetType(cell, AddTime);
  b.ReleaseTweenStart(cell, false, true);
  e.RunFrames(2);
  EXPECT_FLOAT_EQ(gauge->addTime, 20);
  EXPECT_EQ(gauge->addTimeLabel.Get()->text(), "+20");

  // A player move: the swap list, then the judge list.
  for (int i = 0; i < 600 && !(b.Idle() && !b.cantSameCheckFlag); ++i) e.Frame();
  rec->calls.clear();
  const Block& p = b.blocks[b.hintBlockA];
  const Block& q = b.blocks[b.hintBlockB];
  // Pressing on one hinted block and letting go over the other a frame later makes the player's
  // swap. The hint supplies a pair that gets judged, whatever the seed laid out.
  board->SetPointer({true, true, b.CellPosition(p.indexX, p.indexY).XY()});
  e.Frame();
  board->SetPointer({false, true, b.CellPosition(q.indexX, q.indexY).XY()});
  e.Frame();
  e.RunFrames(60);
  // Later matches may add more calls, so only the first two are fixed.
  ASSERT_GE(rec->calls.size(), 2u);
  EXPECT_EQ(rec->calls[0], "swapA");
  EXPECT_EQ(rec->calls[1], "judge");

  // The slow mode sets the engine's time scale and gives it back.
  b.SlowStart(0.4f, 0.2f, false);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0.4f);
  // Sixty frames are about one second, well past the 0.2 asked for, even if that were counted in
  // slowed time: 0.2 / 0.4 = 0.5.
  e.RunFrames(60);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f);

  // A count-down reaching zero sends "1".
  rec->calls.clear();
  int bomb = b.CellIndex(8, 10);
  b.SetType(bomb, RestTouchTimeBomb3);
  // With one count left, a single phase brings it to zero. The flag below marks the phase as
  // following a player's move, which is what the count goes by.
  b.blocks[bomb].timeBombCount = 1;
  b.userSwapFlag = true;
  b.ComboPhase();
  // Comparing the whole list also proves that nothing else was called.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"damage1"}));
}

TEST(BoardObject, MissionWindowBlocksTouches) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  BlockTestScene scene = BuildBlockTestScene(e, blocktest::Setup({}, 5));
  auto* window = e.CreateObject("MissionWindow");
  scene.board->missionWindowWindow = window;
  e.RunFrames(2);
  BlockBoard& b = scene.board->logic;
  scene.board->SetPointer({true, true, b.CellPosition(4, 4).XY()});
  e.Frame();
  EXPECT_EQ(b.catchBlock, -1);
  window->SetActive(false);
  // The same press is repeated, so the hidden window is the only difference between catching
  // nothing (-1) and catching the block.
  scene.board->SetPointer({true, true, b.CellPosition(4, 4).XY()});
  e.Frame();
  EXPECT_EQ(b.catchBlock, b.CellIndex(4, 4));
}

TEST(BoardObject, EffectsPlayFromPoolsAndFadeBack) {
  engine::Log::SetConsole(false);
  BlockBoard b = blocktest::Board({});
  BlockPresenter view(1);
  const int releasePool = view.PoolSize(EffectType::Release);
  EXPECT_EQ(releasePool, 99);
  EXPECT_EQ(view.PoolSize(EffectType::Damage), 5);
  // Drops events left from building the board, so the count below comes from this test's calls
  // alone.
  b.events().clear();
  for (int x = 0; x < 9; ++x) b.ReleaseTweenStart(b.CellIndex(x, 0), false, true);
  b.TypeChangeTweenStart(b.CellIndex(4, 5), Bomb, false);
  b.TypeChangeTweenStart(b.CellIndex(5, 5), Empty, false);  // no picture: no flash
  view.Present(b, b.events(), blocktest::kDt);
  // Nine releases and the change to Bomb make ten; the change to Empty adds none.
  EXPECT_EQ(view.ActiveEffectCount(), 10);
  EXPECT_TRUE(view.TypeChangeActive());
  EXPECT_EQ(view.PoolSize(EffectType::Release), releasePool);  // no pool grew
  // The flash fades from 5 at 15 a second: gone after about a second.
  for (int i = 0; i < 70; ++i) view.Present(b, {}, blocktest::kDt);
  EXPECT_FALSE(view.TypeChangeActive());
  for (int i = 0; i < 60; ++i) view.Present(b, {}, blocktest::kDt);
  EXPECT_EQ(view.ActiveEffectCount(), 0);
  // The pieces show their kind's pictures.
  const PieceDisplay& d = view.pieces()[b.CellIndex(0, 5)];
  // This cell was neither released nor changed above, so it still shows its own colour's picture.
  EXPECT_EQ(d.spriteName, b.art.spriteNamesValue[b.block(0, 5).blockColor]);
  EXPECT_EQ(d.backgroundName, "bg_block_2");
}

TEST(BoardObject, SpriteViewDrawsEveryCellFromTheLogic) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  BlockSetup s = blocktest::Setup({"g3"}, 4);
  s.blockOffsetX = s.blockOffsetY = 48;
  BlockTestScene scene = BuildBlockTestScene(e, s, false);
  auto view = std::make_unique<BlockSpriteView>(scene.board->gameObject(), 4);
  // Ownership moves to the board in SetView, so this plain pointer is taken first and is good only
  // while the board keeps that view.
  BlockSpriteView* sprites = view.get();
  scene.board->SetView(std::move(view));
  e.RunFrames(3);
  const BlockBoard& b = scene.board->logic;
  // The object's name gives the row before the column: this is x 8, y 10, the last cell.
  ASSERT_NE(e.Find("BlockBoard/BlockManager/Display/Block10_8"), nullptr);
  engine::UISprite* piece = sprites->pieceSprite(b.CellIndex(4, 4));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->spriteName, b.art.spriteNamesValue[b.block(4, 4).blockColor]);
  EXPECT_FALSE(sprites->pieceSprite(b.CellIndex(0, 0))->gameObject().activeSelf());  // a wall
  EXPECT_EQ(sprites->pieceSprite(b.CellIndex(1, 0))->spriteName, "block_11_1");
  // The parent holds the cell's position, which leaves the piece free to move relative to its
  // cell.
  EXPECT_EQ(piece->transform().parent()->localPosition, b.CellPosition(4, 4));
}

// The slow mode's time scale belongs to the board: switching the board off or destroying it
// without a scene load gives the engine its normal speed back; switching it on again resumes.
TEST(BoardObject, SlowModeTimeScaleEndsWithTheBoard) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  BlockTestScene scene = BuildBlockTestScene(e, blocktest::Setup({}, 5));
  e.RunFrames(2);
  BlockManager* board = scene.board;
  // Five seconds outlast the few frames run here, so the slow mode cannot simply run out and make
  // the checks pass.
  board->logic.SlowStart(0.4f, 5, false);
  ASSERT_FLOAT_EQ(e.time().timeScale(), 0.4f);
  board->gameObject().SetActive(false);
  // No frame runs in between: switching the board off must restore the speed at once.
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f);
  board->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0.4f);
  e.Destroy(scene.root);
  e.Frame();
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f);

  // A board that is not slowing the game leaves another owner's time scale alone.
  BlockTestScene other = BuildBlockTestScene(e, blocktest::Setup({}, 6));
  e.RunFrames(2);
  // Set from outside while this board has no slow mode of its own; a board that reset the scale
  // regardless would leave 1 here.
  e.time().setTimeScale(0.5f);
  other.board->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0.5f);
}
