// Achievements: the ladders, the exact query, claiming one rung at a time with the reward and the
// next id in one save, a kill after the claim, and counts restored from the server.
#include "house/AchieveBase.h"
#include "house/AchieveManager.h"
#include "house/HouseFixture.h"
#include "shell/MessageWindow.h"
#include "stage/UnlockManager.h"

namespace housetest {
namespace {

using T = AchieveType;

TEST(AchieveTable, LaddersAndTheExactQuery) {
  const size_t rows[] = {25, 10, 0, 6, 0, 14, 5, 4, 9, 5, 9};
  for (int t = 0; t < static_cast<int>(T::Max); ++t) {
    const auto* list = AchieveManager::GetAchieveList(static_cast<T>(t));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), rows[t]) << t;
    for (size_t i = 1; i < list->size(); ++i)
      EXPECT_LT((*list)[i - 1].conditionNum, (*list)[i].conditionNum);
  }
  ASSERT_NE(AchieveManager::CheckAchieve(T::Stroke, 10), nullptr);
  EXPECT_EQ(AchieveManager::CheckAchieve(T::Stroke, 10)->id, 0);
  EXPECT_EQ(AchieveManager::CheckAchieve(T::Stroke, 500)->itemId, 3);
  EXPECT_EQ(AchieveManager::CheckAchieve(T::Stroke, 11), nullptr);
  EXPECT_EQ(AchieveManager::CheckAchieve(T::Love, 1), nullptr);
  EXPECT_EQ(AchieveManager::CheckAchieve(T::PlayTime, 3)->itemCategory, ShopCategory::LifeUp);
  EXPECT_EQ(AchieveManager::PlayHours(3 * 3600 + 59 * 60), 3);
}

class AchievementsTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    OpenHouse();
    m = House()->achieveManager.Get();
    ASSERT_NE(m, nullptr);
  }
  const AchieveRow& Row(T type, int id) { return (*AchieveManager::GetAchieveList(type))[id]; }
  AchieveManager* m = nullptr;
};

TEST_F(AchievementsTest, ANewPlayerSeesTheFirstRungOfEachKind) {
  EXPECT_EQ(m->achieveAllDirect.size(), 9u);
  EXPECT_EQ(m->clearNotGetNum, 0);
  EXPECT_FALSE(m->achieveNumObjectList[0]->activeSelf());
  EXPECT_LE(m->achieveFrameList.size(), 20u);
}

TEST_F(AchievementsTest, RungsAreClaimedOneAtATimeAndOnlyWhenReached) {
  CatManager::StrokeNum = 9;
  EXPECT_FALSE(m->Claim(Row(T::Stroke, 0)));
  EXPECT_EQ(save->data.diamondPoint, 0);
  CatManager::StrokeNum = 10;
  m->CreateAchieve();
  EXPECT_EQ(m->clearNotGetNum, 1);
  EXPECT_EQ(m->achieveAllDirect.front().conditionNum, 10);
  EXPECT_TRUE(m->Claim(Row(T::Stroke, 0)));
  EXPECT_EQ(save->data.diamondPoint, 1);
  EXPECT_EQ(save->data.strokeAchieveId, 1);
  EXPECT_FALSE(m->Claim(Row(T::Stroke, 0)));  // twice
  EXPECT_FALSE(m->Claim(Row(T::Stroke, 1)));  // 30 not reached
  EXPECT_EQ(save->data.diamondPoint, 1);
  // The claimed rung goes to the end, the next one is open.
  EXPECT_EQ(m->achieveAllDirect.back().conditionNum, 10);
  EXPECT_TRUE(m->getItemWindow->openFlag());
}

TEST_F(AchievementsTest, TheClaimAndItsRewardSurviveAKillTogether) {
  CatManager::StrokeNum = 30;
  save->data.level = 20;
  ASSERT_TRUE(m->Claim(Row(T::Stroke, 0)));
  ASSERT_TRUE(m->Claim(Row(T::Level, 0)));
  int stars = save->data.allColorBubblePoint;
  // Killed now: nothing else saves the record before the next start.
  Restart();
  EXPECT_EQ(save->data.diamondPoint, 1);
  EXPECT_EQ(save->data.strokeAchieveId, 1);
  EXPECT_EQ(save->data.levelAchieveId, 1);
  EXPECT_EQ(save->data.allColorBubblePoint, stars);
  OpenHouse();
  m = House()->achieveManager.Get();
  CatManager::StrokeNum = 30;
  EXPECT_FALSE(m->Claim(Row(T::Stroke, 0)));
  EXPECT_TRUE(m->Claim(Row(T::Stroke, 1)));
  EXPECT_EQ(save->data.diamondPoint, 2);
}

TEST_F(AchievementsTest, ARestoredCountReachesEveryRungOnce) {
  // The server gave back 1000 strokes at once: each rung below is claimable, one after another.
  CatManager::StrokeNum = 1000;
  int claimed = 0;
  for (int id = 0; id < 25; ++id)
    if (m->Claim(Row(T::Stroke, id))) ++claimed;
  EXPECT_EQ(claimed, 6);  // 10, 30, 100, 300, 500, 1000
  EXPECT_EQ(save->data.diamondPoint, 6);
  // Counting on from the restored count announces the next rung once, claimed rungs never.
  EXPECT_EQ(AchieveManager::Reached(T::Stroke, 999, 1000), nullptr);
  EXPECT_EQ(AchieveManager::Reached(T::Stroke, 1499, 1500)->conditionNum, 1500);
  EXPECT_EQ(AchieveManager::Reached(T::Stroke, 1499, 1500), nullptr);
  // A jump over several rungs announces the highest.
  EXPECT_EQ(AchieveManager::Reached(T::Eat, 0, 60)->conditionNum, 50);
}

TEST_F(AchievementsTest, AStrokeAtAThresholdAnnouncesItsReward) {
  Db().UpdateDataState(ORMAccess::Cat, 1, 0, ORMAccess::Stroke, 9);
  OpenHouse();
  ASSERT_EQ(CatManager::StrokeNum, 9);
  CatManager* cat = Cat();
  cat->ChangeMotion(CatManager::MotionType::None);
  cat->SetStroke();
  EXPECT_EQ(CatManager::StrokeNum, 10);
  engine->RunFrames(30);
  engine::GameObject* unlock = House()->unlockManager->unlockWindow.Get();
  ASSERT_NE(unlock, nullptr);
  EXPECT_TRUE(unlock->GetComponent<MessageWindow>()->openFlag());
  EXPECT_EQ(save->data.diamondPoint, 0);  // announced, not granted
}

TEST_F(AchievementsTest, ManyRowsUseAtMostTwentyFrames) {
  save->data.strokeAchieveId = 25;
  CatManager::StrokeNum = 3000000;
  save->data.eatAchieveId = 10;
  CatManager::EatNum = 30000;
  m->CreateAchieve();
  EXPECT_GE(m->achieveAllDirect.size(), 35u);
  EXPECT_EQ(m->achieveFrameList.size(), 20u);
}

}  // namespace
}  // namespace housetest
