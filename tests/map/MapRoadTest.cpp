// The road into a stage through the real scenes, driven by scripted touches: the title, the map,
// a tap on stage 1, its ready window, Play (one life spent) and the stage; then the way back to
// the map after a first clear (the next stage unlocks with its animation, the stars show) and
// after a game over (the ready window reopens, and a retry spends the next life).
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "SimPlayer.h"
#include "bubble/BoardMetrics.h"
#include "bubble/BubbleManager.h"
#include "scenes/StageScene.h"
#include "shell/SceneManager2.h"
#include "shell/TouchMessage.h"
#include "stage/UnlockManager.h"

namespace maptest {
namespace {

class MapRoadTest : public MapEngineTest {
 protected:
  void SetUp() override {
    MapEngineTest::SetUp();
    engine->LoadSceneNow("Start");
  }
  // Frames until the scene is shown and the loader's fade is over.
  void RunUntilScene(const std::string& name, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      engine->Frame();
      SceneManager2* loader = SceneManager2::instance();
      if (engine->activeSceneName() == name && (!loader || !loader->busy()) && i > 2) break;
    }
    engine->RunFrames(40);
    ASSERT_EQ(engine->activeSceneName(), name);
  }
  StageSelectManager* Map() { return Manager(); }
  StageIcon* Icon(int stage) {
    for (StageIcon* i : engine->FindObjectsOfType<StageIcon>(true))
      if (i->stageIndex == stage) return i;
    return nullptr;
  }
  SaveData* Save() { return SaveData::instance; }

  // From the map: tap the stage's icon, then Play once its window has opened.
  void PlayFromMap(int stage) {
    ASSERT_TRUE(Icon(stage));
    Tap(Icon(stage)->gameObject(), 40);
    ASSERT_TRUE(ReadyOpen());
    EXPECT_EQ(Map()->stageNumLabel->text(), "STAGE:" + std::to_string(stage));
    Tap(*Map()->playButton.Get(), 5);
    RunUntilScene("Stage");
  }

  // Plays the stage's board with the seeded player until the play is decided.
  bubble::PlayResult PlayBoard(uint64_t seed) {
    auto* board = engine->FindObjectOfType<BubbleManager>();
    auto* play = engine->FindObjectOfType<scenes::StagePlaySeam>();
    if (!board || !play) return bubble::PlayResult::None;
    sim::SimPlayer player(seed);
    for (int frame = 0; frame < 60 * 60 * 10 && play->rules.result == bubble::PlayResult::None;
         ++frame) {
      if (!board->logic.Idle()) {
        engine->Frame();
        continue;
      }
      engine::Vector2 at =
          bubble::metrics::kNextBubblePos + player.ChooseDirection(board->logic) * 200.0f;
      board->AimBegan(at);
      engine->Frame();
      board->AimEnded(at);
      engine->Frame();
    }
    return play->rules.result;
  }

  // What the stage play manager writes when the player leaves a result for the map: the stars
  // of a first clear with the unlocking to play, or the reopening after a game over.
  void LeaveStage(int stage, int stars) {
    if (stars > 0) {
      std::vector<int> list = *WorldManager::GetStageStars();
      bool first = static_cast<int>(list.size()) < stage;
      if (first) list.resize(stage, 0);
      list[stage - 1] = std::max(list[stage - 1], stars);
      WorldManager::SaveStarData(list, stage, stars);
      if (first) {
        WorldManager::SetStageNumber(stage + 1);
        StageMapManager::SetNextStageMotion();
      }
    } else {
      StageSelectManager::ReadyWindowStartOpen = true;
    }
    SceneManager2::instance()->Load("StageSelect000");
    RunUntilScene("StageSelect000");
  }
};

TEST_F(MapRoadTest, TitleToMapToStageAndBackAfterAFirstClearAndAGameOver) {
  RunUntilScene("Title");
  ASSERT_TRUE(Save());
  int lives = Save()->data.chancePoint;
  engine::GameObject* start = engine->Find("Touch To Start");
  ASSERT_TRUE(start);
  Tap(*start, 5);
  RunUntilScene("StageSelect000");
  ASSERT_TRUE(Map());
  EXPECT_TRUE(engine->IsSceneLoaded("StageMap1"));
  EXPECT_TRUE(Icon(1)->unlockFlag);
  EXPECT_FALSE(Icon(2)->unlockFlag);

  // Stage 1's board with a seed the seeded player clears within its moves.
  bubble::BoardSetup stage1 = scenes::StageBoardSetup();
  uint64_t seed = 0;
  for (uint64_t s = 1; s <= 40 && !seed; ++s) {
    stage1.seed = s;
    if (sim::PlayBoard(stage1, s).result == bubble::PlayResult::Clear) seed = s;
  }
  ASSERT_NE(seed, 0u);
  scenes::SetStageBoardSetup(stage1);

  // Stage 1: the ready window, Play, one life, the stage's board.
  PlayFromMap(1);
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
  auto* board = engine->FindObjectOfType<BubbleManager>();
  ASSERT_TRUE(board);
  EXPECT_GT(board->setup.moves, 0);
  ASSERT_EQ(PlayBoard(seed), bubble::PlayResult::Clear);

  // Cleared with two stars: back on the map stage 2 opens with its animation into its ready
  // window, and stage 1 shows its stars.
  LeaveStage(1, 2);
  engine->RunFrames(240);
  EXPECT_TRUE(Icon(2)->unlockFlag);
  EXPECT_NEAR(Icon(2)->lockIcon->transform().localScale.x, 0, 1e-4);  // spun away
  EXPECT_TRUE(Icon(2)->sprite->gameObject().activeSelf());
  EXPECT_EQ(Icon(1)->star2->spriteName, "star_1");
  EXPECT_NE(Icon(1)->star3->spriteName, "star_1");
  EXPECT_TRUE(ReadyOpen());
  EXPECT_EQ(Map()->stageNumLabel->text(), "STAGE:2");
  EXPECT_EQ(Map()->stageStarNum->text(), "2");

  // Stage 2 played and lost: the map reopens its ready window; a retry spends the next life.
  mapwindow::Close(engine->FindObjectOfType<UnlockManager>()->unlockWindow.Get());
  engine->RunFrames(30);
  bubble::BoardSetup oneMove = scenes::StageBoardSetup();
  oneMove.moves = 1;  // too few for any player
  scenes::SetStageBoardSetup(oneMove);
  Tap(*Map()->playButton.Get(), 5);
  RunUntilScene("Stage");
  EXPECT_EQ(Save()->data.chancePoint, lives - 2);
  ASSERT_EQ(PlayBoard(seed), bubble::PlayResult::GameOver);
  LeaveStage(2, 0);
  EXPECT_TRUE(ReadyOpen());
  EXPECT_EQ(Map()->stageNumLabel->text(), "STAGE:2");
  EXPECT_FALSE(Icon(3)->unlockFlag);
  Tap(*Map()->playButton.Get(), 5);
  RunUntilScene("Stage");
  EXPECT_EQ(Save()->data.chancePoint, lives - 3);
}

}  // namespace
}  // namespace maptest
