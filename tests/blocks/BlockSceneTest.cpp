#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <typeinfo>

#include "BlockFixture.h"
#include "blocks/BlockEffects.h"
#include "blocks/BlockSpriteView.h"
#include "blocks/BlockStagePlay.h"
#include "data/StageData.h"
#include "engine/ArtRules.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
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

// The score door opens once the stage's score reaches its mark, freeing its cells; the key door
// stays shut until its key comes.
TEST_F(BlockScene, TheScoreDoorOpensAtItsMark) {
  Open("BlockStage7");
  ASSERT_EQ(play->stage.name, "Doors");
  RunUntilRest();
  const BlockBoard& b = board->logic;
  ASSERT_EQ(b.lockDoorList.size(), 2u);
  EXPECT_TRUE(b.block(6, 9).releasePossibleStop);
  board->logic.releaseScore = 2999;
  play->TakeBatchScore();
  e.RunFrames(2);
  EXPECT_EQ(b.lockDoorList.size(), 2u);
  board->logic.releaseScore = 1;
  play->TakeBatchScore();
  e.RunFrames(2);
  ASSERT_EQ(b.lockDoorList.size(), 1u);
  EXPECT_EQ(b.lockDoorList[0].lockType, doors::LockDoor::LockType::Key);
  EXPECT_FALSE(b.block(6, 9).releasePossibleStop);
  EXPECT_TRUE(b.block(6, 9).swapPossibleCustom);
  EXPECT_TRUE(b.block(3, 4).releasePossibleStop);
}

// Every picture the board can show has a shape of its own in the stand-in art, never a label
// with its name; the five colours and the colour enemies are told apart by colour.
TEST(BlockArt, EveryKindIsDrawnAsAShape) {
  engine::ArtRules rules;
  ASSERT_TRUE(rules.LoadFile(std::filesystem::path(FIZZMELT_SOURCE_ASSETS) / "art" / "rules.json"));
  BlockArt art;
  std::set<std::string> names = {"bg_block",
                                 "bg_block_2",
                                 "hint_mark",
                                 "boss_gauge_bar",
                                 kLockDoorSpriteName,
                                 kScoreLockDoorSpriteName,
                                 art.lockFieldSpriteName};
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
  // The movers' markings and arrows, the direction lock, the black holes, the row streak.
  for (const std::string& n :
       {std::string(BlockSpriteView::kLineMarking), std::string(BlockSpriteView::kLineArrow),
        std::string(BlockSpriteView::kLock2Mark), std::string(BlockSpriteView::kRingMarking),
        art.spriteNameSquareLineArrow, std::string("block_33_1"), std::string("block_33_4"),
        std::string("line_release")})
    names.insert(n);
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

// A fresh profile decides its language when the stage is built: a player outside Japan reads
// English from the first frame.
TEST_F(BlockScene, AFreshProfileOfAnEnglishPlayerReadsEnglish) {
  Open("BlockStage");
  auto text = [&](const char* name) {
    return e.Find(name)->GetComponent<engine::UILabel>()->text();
  };
  EXPECT_EQ(text("StageName").rfind("Blocks 1", 0), 0u) << text("StageName");
  EXPECT_EQ(text("MovesCaption"), "Moves");
}

// Pieces falling in are shown only inside the board's clip, which ends below the moves and the
// score; the words are drawn above every picture of the board as well.
TEST_F(BlockScene, FallingPiecesStayUnderTheScore) {
  Open("BlockStage");
  auto* panel = e.Find("BlockScale")->GetComponent<engine::UIPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->clipping);
  const engine::Rect clip = panel->worldClipRect();
  for (const char* name : {"StageName", "MovesCaption", "RestTouch", "ScoreCaption", "Score"}) {
    auto* label = e.Find(name)->GetComponent<engine::UILabel>();
    const auto corners = label->worldCorners();
    EXPECT_GT(corners[0].y, clip.y + clip.height) << name;
    EXPECT_GT(label->depth, BlockSpriteView::kDepth + 8) << name;
  }
  // The whole board and its gauges lie inside the clip.
  const BlockBoard& b = board->logic;
  for (int cell : {0, static_cast<int>(b.blocks.size()) - 1}) {
    const engine::Vector3 at = board->transform().position() + b.CellPosition(cell);
    EXPECT_TRUE(clip.Contains(at.XY())) << cell;
  }
}

// The board's effects come from pools filled on the first frame: a hundredth simultaneous
// release makes one new copy, every copy goes back to its pool when its fade ends, and a new
// board scene starts from fresh pools.
TEST_F(BlockScene, EffectsComeFromPoolsFilledAtTheStart) {
  Open("BlockStage");
  ASSERT_EQ(ReleaseEffect::effectList.size(), 99u);
  EXPECT_EQ(TypeChangeEffect::effectList.size(), 99u);
  EXPECT_EQ(EnemyExplosion::effectList.size(), 5u);
  for (auto* pool :
       {&board->lineXReleaseEffect.Get()->effectList, &board->lineYReleaseEffect.Get()->effectList})
    EXPECT_EQ(pool->size(), 99u);
  EXPECT_EQ(board->nineReleaseEffect.Get()->effectList.size(), 99u);
  EXPECT_EQ(board->rainbowBlockEffect.Get()->effectList.size(), 99u);
  EXPECT_EQ(board->timeBombBlockEffect.Get()->effectList.size(), 99u);
  EXPECT_EQ(board->damageEffect.Get()->effectList.size(), 5u);

  BlockPicture piece{board->transform().position(), "block_1_1", {1, 1, 1}, "particle_1"};
  for (int i = 0; i < 100; ++i) ReleaseEffect::Create(piece);
  EXPECT_EQ(ReleaseEffect::effectList.size(), 100u);
  int active = 0;
  for (auto& h : ReleaseEffect::effectList) active += h.Get()->gameObject().activeSelf();
  EXPECT_EQ(active, 100);
  // Each copy bursts in the piece's material.
  const engine::ParticleEmitter* burst = ReleaseEffect::effectList[99].Get()->particle.Get();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->material, "particle_1");
  // A release copy lies 3 units nearer than its piece, the others 10.
  EXPECT_FLOAT_EQ(ReleaseEffect::effectList[0].Get()->transform().position().z,
                  piece.position.z - 3);
  board->damageEffect.Get()->Create(piece);
  EXPECT_FLOAT_EQ(board->damageEffect.Get()->effectList[0].Get()->transform().position().z,
                  piece.position.z - 10);
  // A type change into a kind without pictures takes nothing.
  auto activeTypeChanges = [] {
    int n = 0;
    for (auto& h : TypeChangeEffect::effectList) n += h.Get()->gameObject().activeSelf();
    return n;
  };
  const int before = activeTypeChanges();
  TypeChangeEffect::Create({piece.position, "", {1, 1, 1}, ""});
  EXPECT_EQ(activeTypeChanges(), before);
  TypeChangeEffect::Create(piece);
  EXPECT_TRUE(TypeChangeEffect::CheckActive());
  e.RunFrames(150);  // 2.5 s: every one of them has faded out
  EXPECT_FALSE(TypeChangeEffect::CheckActive());
  active = 0;
  for (auto& h : ReleaseEffect::effectList) active += h.Get()->gameObject().activeSelf();
  EXPECT_EQ(active, 0);
  ReleaseEffect::Create(piece);
  EXPECT_EQ(ReleaseEffect::effectList.size(), 100u);

  ASSERT_TRUE(e.LoadSceneNow("BlockStage"));
  e.RunFrames(2);
  EXPECT_EQ(ReleaseEffect::effectList.size(), 99u);
  for (auto& h : ReleaseEffect::effectList) EXPECT_TRUE(h.Get());
}

// A board whose pieces lie still is not at rest while a type-change burst still plays on it.
TEST_F(BlockScene, TheBoardRestsOnlyOnceItsTypeChangeBurstsEnd) {
  Open("BlockStage");
  RunUntilRest();
  ASSERT_TRUE(board->CheckFree());
  TypeChangeEffect::Create({board->transform().position(), "block_1_1", {1, 1, 1}, "particle_1"});
  EXPECT_FALSE(board->CheckFree());
  e.RunFrames(150);  // 2.5 s: the burst has faded out
  EXPECT_TRUE(board->CheckFree());
}

// A release on the board plays its effect from the pool at the piece.
TEST_F(BlockScene, AReleaseOnTheBoardPlaysItsEffect) {
  Open("BlockStage");
  RunUntilRest();
  PlayHint();
  bool seen = false;
  for (int i = 0; i < 60 && !seen; ++i) {
    e.Frame();
    for (auto& h : ReleaseEffect::effectList)
      seen = seen || (h.Get() && h.Get()->gameObject().activeSelf() &&
                      !h.Get()->sprite.Get()->spriteName.empty());
  }
  EXPECT_TRUE(seen);
}

// Stage 3's Slow block glows while it rests; set off, it bursts, and the slow panel shows its
// logo and a full gauge that shrinks while the slow mode runs and goes away when it ends.
TEST_F(BlockScene, TheSlowPanelShowsWhileTheSlowModeRuns) {
  Open("BlockStage3");
  RunUntilRest();
  BlockBoard& b = board->logic;
  auto* view = dynamic_cast<BlockSpriteView*>(board->view());
  ASSERT_NE(view, nullptr);
  int slow = -1;
  for (int c = 0; c < static_cast<int>(b.blocks.size()) && slow < 0; ++c)
    if (b.blocks[c].type == Slow) slow = c;
  ASSERT_GE(slow, 0);
  EXPECT_TRUE(view->bonusParticle(slow)->isEmitting());
  engine::GameObject* panel = board->slowUI.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());

  b.ReleaseTweenStart(slow, true, false);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(board->slowTimeLogo.Get()->color.a, 4);
  EXPECT_EQ(board->slowGauge.Get()->transform().localScale, board->defSlowGaugeScale);
  EXPECT_TRUE(board->slowParticle.Get()->isPlaying());
  e.RunFrames(120);
  EXPECT_TRUE(view->bigParticle(slow)->isPlaying());
  EXPECT_EQ(view->bigParticle(slow)->material, b.art.slowBlockExplosionMaterial);
  const float left = board->slowGauge.Get()->transform().localScale.x;
  EXPECT_GT(left, 0.5f);
  EXPECT_LT(left, 1.0f);
  EXPECT_LE(board->slowTimeLogo.Get()->color.a, 0);
  // Two scaled seconds at a fifth of the speed: ten real seconds.
  e.RunFrames(600);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(board->slowParticle.Get()->isEmitting());
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1);
}

// The lesson starts from the world model's tutorial tables: the walled-in board takes the
// preset colours and its first refills the preset queue; a play that stores nothing has none.
TEST_F(BlockScene, TheLessonStartsFromTheTutorialTables) {
  int lesson = 0;
  for (size_t i = 0; i < BlockStages().size(); ++i)
    if (BlockStages()[i].tutorialStage > 0) lesson = static_cast<int>(i) + 1;
  ASSERT_GT(lesson, 0);
  const int tutorial = BlockStages()[static_cast<size_t>(lesson - 1)].tutorialStage;
  const int index = StageData::InitTutorialStageData(tutorial);
  ASSERT_GE(index, 0);
  const StageData::TutorialStageData& table = StageData::tutorialStageData()[index];
  Open("BlockStage" + std::to_string(lesson));
  const BlockBoard& b = board->logic;
  EXPECT_EQ(b.tutorialIndex, index);
  EXPECT_EQ(b.tutorialNextColor, table.NextColor);
  int preset = 0;
  for (int y = 0; y < b.blockTotalY; ++y)
    for (int x = 0; x < b.blockTotalX; ++x) {
      if (b.block(x, y).type != Normal) continue;
      ++preset;
      EXPECT_EQ(b.block(x, y).blockColor, table.FirstColor[x + 9 * y]) << x << "," << y;
    }
  EXPECT_EQ(preset, 35);

  StageData::SetEndlessEventFlag(true);
  Open("BlockStage" + std::to_string(lesson));
  EXPECT_EQ(board->logic.tutorialIndex, -1);
  EXPECT_TRUE(board->logic.tutorialNextColor.empty());
}

// A resting board lets the window sleep: until the hint shows nothing is due before it, and the
// shown hint pulses at the pulse's rate, at the same pace as at 60 frames a second.
TEST_F(BlockScene, ARestingBoardIsDrawnOnlyAsOftenAsItsPulse) {
  Open("BlockStage");
  RunUntilRest();
  BlockBoard& b = board->logic;
  // The hidden time bar settles first (about a second).
  for (int i = 0; i < 300 && e.SecondsUntilDue() <= 0; ++i) e.Frame();
  ASSERT_FALSE(b.hintShown);
  std::string due;
  for (const engine::Component* c : e.DueWithin(1.0 / 60))
    due += typeid(*c).name() + std::string(" ");
  EXPECT_GT(e.SecondsUntilDue(), 1.0 / 60) << due;
  EXPECT_LE(e.SecondsUntilDue(), b.judgeSpan);
  // As the window's loop: a frame at the frame rate, or after the sleep when one is owed.
  int frames = 0;
  for (; frames < 400 && !b.hintShown; ++frames)
    e.Frame(static_cast<float>(std::max(e.SecondsUntilDue(), 1.0 / 60)));
  EXPECT_LT(frames, 60);
  ASSERT_TRUE(b.hintShown);
  e.Frame();  // the shown mark starts
  due.clear();
  for (const engine::Component* c : e.DueWithin(1.0 / 60))
    due += typeid(*c).name() + std::string(" ");
  // The pulse asks for its frames (the judge or a piece may be due sooner).
  EXPECT_GT(e.SecondsUntilDue(), 0) << due;
  EXPECT_LE(e.SecondsUntilDue(), BlockPresenter::kPulseStep + 1e-9);
  // Frames at the pulse's rate move the pulse as far as twice as many frames would at 60.
  const float before = b.catchCurve;
  e.Frame(1.0f / 30);
  EXPECT_NEAR(b.catchCurve - before, 0.2f, 1e-4);
}

// Only a cell whose pictures or look changed is drawn anew: a still board flags none, a new
// colour flags its cell alone.
TEST(BlockPresenterChanges, OnlyAChangedCellIsFlagged) {
  BlockBoard b = blocktest::CheckerBoard();
  BlockPresenter view;
  view.Present(b, {}, 0);
  for (const PieceDisplay& d : view.pieces()) EXPECT_TRUE(d.changed);
  view.Present(b, {}, 0);
  for (const PieceDisplay& d : view.pieces()) EXPECT_FALSE(d.changed);
  const int cell = b.CellIndex(4, 5);
  b.ChangeBlockColor(cell, (b.blocks[cell].blockColor + 1) % 5);
  view.Present(b, {}, 0);
  for (int i = 0; i < static_cast<int>(view.pieces().size()); ++i)
    EXPECT_EQ(view.pieces()[i].changed, i == cell) << i;
}
