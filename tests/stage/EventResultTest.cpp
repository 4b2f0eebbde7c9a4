// The result of an endless event play on the stage scene: a play whose board is lost with shots
// left ends as every endless play does, with its score counted up under its caption, uploaded
// and held against the best, under the game-over logo and a line that says what lost the board.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "data/StageData.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "stage/StageUi.h"

namespace {

using Cause = bubble::BoardLogic::LossCause;

class EventResultTest : public StageFixture {
 protected:
  void TearDown() override {
    StageData::SetEndlessEventFlag(false);
    Header::EventWindowStartOpen = false;
    StageFixture::TearDown();
  }
  // Frames until the result's way on shows.
  void UntilTheButtons() {
    engine::GameObject* next = engine->FindIncludingInactive("ResultNext");
    ASSERT_TRUE(next);
    for (int f = 0; f < 60 * 30 && !next->activeInHierarchy(); ++f) engine->Frame();
    ASSERT_TRUE(next->activeInHierarchy());
  }
  std::string Text(const char* name) {
    engine::GameObject* o = engine->FindIncludingInactive(name);
    auto* l = o ? o->GetComponent<engine::UILabel>() : nullptr;
    if (!l) return "<missing>";
    return o->activeInHierarchy() ? l->text() : "<hidden>";
  }
};

TEST_F(EventResultTest, ABoardLostWithShotsLeftShowsItsScoreAndWhy) {
  struct Case {
    Cause cause;
    bool japanese;
    const char* logo;
    const char* reason;
  };
  const Case cases[] = {
      {Cause::BottomRow, true, "efect_16", "バブルが一番下の列に届きました"},
      {Cause::BottomRow, false, "efect_15", "A bubble reached the bottom row"},
      {Cause::Skull, true, "efect_16", "ドクロに触れてしまいました"},
      {Cause::SkullCount, false, "efect_15", "A skull's count ran out"},
  };
  CreateSave();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    MainManager::SetLanguageEverywhere(*engine, c.japanese);
    poster.sent.clear();
    EventRankingManager::CurrentScore = 0;
    StageData::SetEndlessEventFlag(true);
    Play(1, 40);
    // Nine shots in, the board is lost.
    manager->score.Get()->currentValue = 2750;
    manager->setRestTouch(31);
    board->logic.Lose(c.cause);
    manager->CheckGameOver();
    EXPECT_FALSE(stage::PopupOpen(manager->continueWindow));
    UntilTheButtons();
    if (HasFatalFailure()) return;
    // The score, counted up to the end, under its caption; the same number went up.
    const int score = Score();
    EXPECT_GE(score, 2750);
    EXPECT_EQ(Text("RecordCaption"), c.japanese ? "スコア" : "SCORE");
    EXPECT_EQ(Text("Record"), std::to_string(score));
    EXPECT_EQ(Text("BestRecord"), "Best " + std::to_string(score));
    auto up = Sent("/battle/insertEventUserScore");
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0]->Field("user_value01"), std::to_string(score));
    // The endless result's record, not a game over's.
    auto action = Sent("/history/insertUserAction");
    ASSERT_EQ(action.size(), 1u);
    EXPECT_EQ(action[0]->Field("action_category"), "10");
    EXPECT_EQ(action[0]->Field("user_state03"), "2750");
    // Why it ended, in words.
    EXPECT_EQ(manager->resultWindow.Get()->resultLogo.Get()->spriteName, c.logo);
    EXPECT_EQ(Text("ResultReason"), c.reason);
  }
}

// A play that used its shots up ends without a loss's reason; the result's buttons go where
// they say: the event's window, the map alone, or the event's stage again, which leaves the
// world's own selected stage as it was.
TEST_F(EventResultTest, ShotsUsedUpAndTheWaysOn) {
  CreateSave();
  StageData::SetEndlessEventFlag(true);
  Play(1, 40);
  WorldManager::SetStageNumber(7);  // the Normal world's selected stage
  manager->score.Get()->currentValue = 900;
  OutOfMoves();
  ASSERT_TRUE(stage::PopupOpen(manager->continueWindow));
  manager->OpenGameOver();
  UntilTheButtons();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Text("Record"), std::to_string(Score()));
  EXPECT_EQ(Text("ResultReason"), "<hidden>");
  EXPECT_TRUE(Header::EventWindowStartOpen);

  save->data.chancePoint = 5;
  loadedScenes.clear();
  engine->FindIncludingInactive("ResultReplay")->SendMessage("OnClick");
  ASSERT_EQ(loadedScenes, std::vector<std::string>{"Stage"});
  EXPECT_EQ(save->data.chancePoint, 4);
  StageData::SetEndlessEventFlag(false);
  EXPECT_EQ(WorldManager::GetStageNumber(), 7);
}

}  // namespace
