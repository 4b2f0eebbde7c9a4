// The clear: stars by the moves left, the bonus, the life back, the stored stars, the records,
// the cat award and the level-up, in that order.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "data/ORMAccess.h"
#include "shell/Header.h"

namespace {

using ClearTest = StageFixture;

TEST_F(ClearTest, StarsByMovesLeftAtTheBoundaries) {
  const std::pair<int, int> table[] = {{0, 1}, {1, 1}, {4, 1}, {5, 2},
                                       {7, 2}, {8, 3}, {9, 3}, {30, 3}};
  for (auto [left, stars] : table) EXPECT_EQ(StageModeManager::StarsFor(left), stars) << left;
}

TEST_F(ClearTest, NineMovesLeftCountOneThenTheRestAndGiveThreeStars) {
  Play(1);
  ClearWith(9);
  EXPECT_EQ(Score(), 3000);
  EXPECT_EQ(manager->restTouch(), 8);
  Frames(40);  // the first label's bounce ends
  EXPECT_EQ(Score(), 27000);
  EXPECT_EQ(manager->restTouch(), 0);
  Frames(40);
  EXPECT_EQ(manager->starTotal, 3);
  // The stage's record, then the first stage's first-clear record of the tutorial.
  auto clear = Sent("/history/insertUserAction");
  ASSERT_EQ(clear.size(), 2u);
  EXPECT_EQ(clear[1]->Field("action_category"), "1");
  EXPECT_EQ(clear[0]->Field("action_category"), "4");
  EXPECT_EQ(clear[0]->Field("user_state01"), "9");
  EXPECT_EQ(clear[0]->Field("action_state02"), "3");
  EXPECT_EQ(clear[0]->Field("user_state03"), "27000");
  EXPECT_EQ(clear[0]->Field("action_state01"), "1");
  EXPECT_EQ(clear[0]->Field("device_id"), "dev-1");
}

TEST_F(ClearTest, NoMovesLeftClearsAtOnceWithOneStar) {
  Play(1);
  ClearWith(0);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(manager->starTotal, 1);
  EXPECT_TRUE(manager->resultWindow.Get()->gameObject().activeSelf());
}

TEST_F(ClearTest, AClearWithTheLastMoveIsAClearNotAGameOver) {
  Play(1, 1);
  manager->setRestTouch(0);
  board->logic.diamondNum = 0;
  for (const auto& c : board->diamondEndCallMethodList) c.Send();  // as the board sends them
  Frames(40);
  EXPECT_EQ(manager->starTotal, 1);
  EXPECT_TRUE(manager->resultWindow.Get()->gameObject().activeSelf());
  EXPECT_FALSE(manager->gameOverFlag);
  EXPECT_FALSE(manager->gameOverStartFalg);
}

TEST_F(ClearTest, ClearGivesALifeBackStoresStarsAdvancesAndSaves) {
  auto* s = CreateSave();
  s->data.chancePoint = 6;  // above what a level-up refills
  SetStars({3, 2});
  Play(3);
  ClearWith(6);
  Frames(80);
  EXPECT_EQ(s->data.chancePoint, 7);
  EXPECT_EQ(s->data.stageClearTotal, 1);
  EXPECT_EQ(s->data.stageStars, (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(WorldManager::GetStageNumber(), 4);
  EXPECT_TRUE(StageModeManager::firstClearFlag);
  // Kept at once: a fresh load sees it.
  Restart();
  EXPECT_EQ(save->data.chancePoint, 7);
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{3, 2, 2}));
}

TEST_F(ClearTest, NotUpdateFlagKeepsTheLifeAndTheStars) {
  auto* s = CreateSave();
  s->data.chancePoint = 3;
  StageData::NotUpdateFlag = true;
  Play(1);
  ClearWith(9);
  Frames(80);
  EXPECT_EQ(s->data.chancePoint, 3);
  EXPECT_TRUE(s->data.stageStars.empty());
  EXPECT_EQ(WorldManager::GetStageNumber(), 1);
}

TEST_F(ClearTest, StarsStoredOnlyWhenNewOrBetterInEveryWorld) {
  struct Case {
    WorldManager::Mode mode;
    bool oldMap;
  };
  for (Case c :
       {Case{WorldManager::Mode::Normal, false}, Case{WorldManager::Mode::Difficult, false},
        Case{WorldManager::Mode::Event1, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    WorldManager::SetWorld(c.mode);
    if (c.oldMap) StageData::SetOldMapEventFlag(true);
    SetStars({2});
    Play(1);
    ClearWith(0);  // 1 star: worse than 2
    Frames(10);
    EXPECT_EQ(*WorldManager::GetStageStars(), std::vector<int>{2});
    // The old map and the Difficult world keep this clear's stars: no new star flies.
    EXPECT_EQ(manager->prevStarTotal, c.mode == WorldManager::Mode::Normal ? 2 : 1);
    Play(1);
    ClearWith(9);  // 3 stars: better
    Frames(80);
    EXPECT_EQ(*WorldManager::GetStageStars(), std::vector<int>{3});
    bool ranking = c.mode == WorldManager::Mode::Difficult;
    EXPECT_EQ(Sent("/battle/updateUserScore2").size(), ranking ? 1u : 0u);
    poster.sent.clear();
    StageData::SetOldMapEventFlag(false);
    StageData::NotUpdateFlag = false;
    WorldManager::SetWorld(WorldManager::Mode::Normal);
  }
}

TEST_F(ClearTest, RecordsInOrderThenTheCatAwardThenTheLevelUp) {
  auto* s = CreateSave();
  // Stage 5 carries cat 2 (condition: cleared); 2 stars were earned before, 3 more reach level 2.
  SetStars({1, 1, 0, 0});
  s->data.chancePoint = 2;
  int diamonds = s->data.diamondPoint;
  Play(5);
  ASSERT_TRUE(manager->mst_cat.has_value());
  EXPECT_EQ(manager->mst_cat->image_id, 2);
  std::vector<std::string> order;
  manager->clearCallMethodList.push_back({&manager->gameObject(), "Probe", ""});
  ClearWith(9);
  Frames(80);
  auto ops = Operations();
  auto at = [&](const std::string& op) {
    return std::find(ops.begin(), ops.end(), op) - ops.begin();
  };
  EXPECT_LT(at("/history/insertUserAction"),
            at("/history/insertUserAction2"));  // record, then the cat
  auto row = s->oRMAccess->GetDataItemOne(ORMAccess::Cat, 2, 0);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->use_flag, ORMAccess::Waiting);
  EXPECT_EQ(Sent("/history/insertUserAction2")[0]->Field("action_state02"), "2");
  EXPECT_EQ(s->data.level, 2);
  EXPECT_EQ(s->data.diamondPoint, diamonds + 1);
  EXPECT_EQ(s->data.chancePoint, 5);  // refilled by the level-up (the clear's life came first)
  EXPECT_TRUE(manager->levelUpManager.Get()->levelUp);
  // The star row and the level meter carry the result on to its end.
  Frames(60 * 8);
  auto* up = manager->levelUpManager.Get();
  ASSERT_TRUE(stage::PopupOpen(up->levelUpWindow));
  up->Close();
  EXPECT_TRUE(manager->endFlag);
  EXPECT_FALSE(manager->newCat);  // announced at the end
  EXPECT_TRUE(manager->resultEndButtonList[0].Get()->activeSelf());
}

TEST_F(ClearTest, AnOwnedCatIsNotAwardedAgainAndAWaitingOneIsSentAgainAtTheStart) {
  auto* s = CreateSave();
  s->oRMAccess->InsertDataItem(ORMAccess::Cat, 2, 0, 0, 0, 0, 0, ORMAccess::Waiting);
  SetStars({1, 1, 1, 1});
  Play(5);
  EXPECT_EQ(Sent("/history/insertUserAction2").size(), 1u);  // the waiting row, again
  ClearWith(9);
  Frames(80);
  EXPECT_FALSE(manager->newCat);
  EXPECT_EQ(Sent("/history/insertUserAction2").size(), 1u);
}

TEST_F(ClearTest, ReplayingWithFewerStarsSavesNothingAndLevelsNothing) {
  auto* s = CreateSave();
  SetStars({3, 3});
  int level = s->data.level;
  Play(2);
  ClearWith(2);
  Frames(80);
  EXPECT_EQ(s->data.stageStars, (std::vector<int>{3, 3}));
  EXPECT_EQ(s->data.level, level);
  EXPECT_FALSE(manager->starManager.Get()->newStarFlag);
  EXPECT_FALSE(StageModeManager::firstClearFlag);
}

TEST_F(ClearTest, TheLastStageDoesNotAdvanceAndShowsItsNotice) {
  CreateSave();
  int last = WorldManager::GetStageTotal();
  ASSERT_GT(last, 0);
  SetStars(std::vector<int>(last - 1, 1));
  Play(last);
  ClearWith(9);
  Frames(80);
  EXPECT_EQ(WorldManager::GetStageNumber(), last);
  EXPECT_FALSE(StageModeManager::firstClearFlag);
  manager->CloseLevelUpAnime();
  EXPECT_TRUE(stage::PopupOpen(manager->lastStageClearWindow));
}

}  // namespace

namespace {

using EventClearTest = StageFixture;

TEST_F(EventClearTest, EndlessResultAddsTheFurnitureBonusAndUploadsTheTotal) {
  auto* s = CreateSave();
  // Bed number 11 placed instead of the first one: a rate of (11 - 1) x 0.005.
  s->oRMAccess->UpdateDataItem(ORMAccess::Bed, 1, 0, ORMAccess::Get);
  s->oRMAccess->InsertDataItem(ORMAccess::Bed, 11, 0, 0, 0, 0, 0, ORMAccess::Cage1);
  StageData::SetEndlessEventFlag(true);
  Play(1);
  EXPECT_NEAR(manager->furnitureBonus, 0.05f, 1e-6);
  manager->score.Get()->currentValue = 999;
  ClearWith(0);
  Frames(100);  // the out-of-moves banner, then the offer
  ASSERT_TRUE(stage::PopupOpen(manager->continueWindow));
  manager->OpenGameOver();  // the endless play ends with its record
  auto up = Sent("/battle/insertEventUserScore");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0]->Field("user_value01"), "1039");
  EXPECT_EQ(manager->bestRecordLabel.Get()->text(), "Best 1039");
  EXPECT_TRUE(Header::EventWindowStartOpen);
  Frames(300);  // the count-up climbs through the bonus and ends the result
  EXPECT_EQ(Score(), 1039);
  EXPECT_TRUE(manager->endFlag);
  EXPECT_TRUE(stage::PopupOpen(manager->newRecordWindow));
  EXPECT_EQ(EventRankingManager::CurrentScore, 1039);
}

TEST_F(EventClearTest, AnOldMapTreasureIsHandedOutAtTheEndOfTheResult) {
  auto* s = CreateSave();
  WorldManager::SetWorld(WorldManager::Mode::Event1);
  StageModeManager::stageTreasureItem = StageModeManager::StageTreasureItem{21, 1, 5};
  int diamonds = s->data.diamondPoint;
  Play(1);
  ClearWith(9);
  Frames(80);
  EXPECT_TRUE(manager->getItem);
  manager->CloseLevelUpAnime();
  EXPECT_EQ(s->data.diamondPoint, diamonds + 5);
  EXPECT_FALSE(StageModeManager::stageTreasureItem.has_value());
  EXPECT_TRUE(stage::PopupOpen(manager->itemGetWindow));
  EXPECT_EQ(manager->getItemNum.Get()->text(), "x5");
}

// A Difficult clear as the map leaves it (the play flags settled for that world): its stars go
// to its own list and rows, its ranking gets the upload in place of the level-up, its clear
// record names its server stage; the Normal world and the level stay as they were.
TEST_F(ClearTest, ADifficultClearKeepsItsOwnStarsAndUploadsItsOwnRanking) {
  auto* s = CreateSave();
  SetStars({3, 3, 3, 3, 3, 3});  // the Normal world
  int level = s->data.level;
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  StageData::SetEndlessEventFlag(false);  // as the map's start does
  ASSERT_TRUE(StageData::NotUpdateFlag);
  SetStars({1});
  for (int stars : {2, 1}) {  // a better clear of stage 1, then a worse one
    SCOPED_TRACE(stars);
    poster.sent.clear();
    Play(1);
    ClearWith(stars == 2 ? 5 : 0);
    Frames(80);
    EXPECT_EQ(*WorldManager::GetStageStars(WorldManager::Mode::Difficult), std::vector<int>{2});
    EXPECT_EQ(save->LoadStarList(1), std::vector<int>{2});
    EXPECT_EQ(manager->prevStarTotal, stars);
    EXPECT_FALSE(manager->levelUpManager.Get()->levelUp);
    auto ranking = Sent("/battle/updateUserScore2");
    ASSERT_EQ(ranking.size(), stars == 2 ? 1u : 0u);
    if (stars == 2) {
      EXPECT_EQ(ranking[0]->Field("category_id"), "1");
      EXPECT_EQ(ranking[0]->Field("user_score"), "2");
      EXPECT_EQ(ranking[0]->Field("user_score2"), "1");
    }
    int records = 0;
    for (const auto* r : Sent("/history/insertUserAction")) {
      if (r->Field("action_category") != "4") continue;
      ++records;
      EXPECT_EQ(r->Field("action_state01"), "2001");
      EXPECT_EQ(r->Field("action_state02"), std::to_string(stars));
    }
    EXPECT_EQ(records, 1);
  }
  EXPECT_EQ(*WorldManager::GetStageStars(WorldManager::Mode::Normal),
            (std::vector<int>{3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(s->data.level, level);
}

}  // namespace
