// A cat won in a stage: announced on the result, kept in the player's rows once, and the house
// cat that runs onto the result.
#include <gtest/gtest.h>

#include <algorithm>

#include "StageFixture.h"
#include "data/ORMAccessMst.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "house/CatManager.h"
#include "shell/MessageWindow.h"
#include "stage/StageServices.h"
#include "stage/UnlockManager.h"

namespace {

class WonCatTest : public StageFixture {
 protected:
  // Stage 5 carries cat 2, awarded by any clear.
  void ClearStage5() {
    Play(5);
    ClearWith(9);
    ToTheEndOfTheResult();
  }
  // The count-up, the star row and the level meter, then the level-up popup if one opens.
  void ToTheEndOfTheResult() {
    for (int i = 0; i < 60 * 10 && !manager->endFlag; ++i) {
      engine->Frame();
      if (auto* up = manager->levelUpManager.Get(); up && stage::PopupOpen(up->levelUpWindow))
        up->Close();
    }
    Frames(30);
  }
  UnlockManager* Announcement() const { return manager->unlockManager.Get(); }
  bool AnnouncementOpen() const {
    auto* w = Announcement()->unlockWindow.Get()->GetComponent<MessageWindow>();
    return w->openFlag();
  }
  long CatRows(int catNo) const {
    auto rows = save->oRMAccess->GetDataItemList(ORMAccess::Cat);
    return std::count_if(rows.begin(), rows.end(),
                         [&](const Tbl_User_Item& r) { return r.item_id == catNo; });
  }
};

TEST_F(WonCatTest, TheWonCatIsAnnouncedInThePlayersLanguageAndKeptOnceAcrossARepeat) {
  CreateSave();
  SetStars({3, 3, 3, 3});
  ClearStage5();
  ASSERT_TRUE(manager->endFlag);
  ASSERT_TRUE(AnnouncementOpen());
  UnlockManager* u = Announcement();
  bool jp = MainManager::GetLanguageIsJapanese(false);
  EXPECT_EQ(u->unlockItemName.Get()->text(), jp ? "新種類開放！" : "Get new Animal!");
  EXPECT_EQ(u->unlockPowerText.Get()->text(),
            jp ? "新しいどうぶつを\nなでなでしよう！" : "Let's pat a new Animal!");
  // The cat's own picture, and the way to the house in place of OK.
  EXPECT_EQ(u->unlockItemSprite.Get()->spriteName, "cat2_1");
  EXPECT_TRUE(u->animalOpenobj.Get()->activeInHierarchy());
  EXPECT_FALSE(u->okButton.Get()->activeSelf());
  EXPECT_EQ(CatRows(2), 1);

  // Kept: a new run finds the row; playing and clearing again neither adds nor announces.
  Restart();
  EXPECT_EQ(CatRows(2), 1);
  ClearStage5();
  ASSERT_TRUE(manager->endFlag);
  EXPECT_FALSE(AnnouncementOpen());
  EXPECT_EQ(CatRows(2), 1);
}

TEST_F(WonCatTest, AnOfferedRareCatIsWonByTheClearWhateverItsConditionsAndAnnounced) {
  CreateSave();
  SetStars({3, 3, 3, 3, 3, 3, 3});
  Play(8);  // a stage without a cat of its own
  // As the roll at the start or the continue offer leaves it: cat 28 asks for 20 moves left.
  Mst_Cat rare = save->oRMAccessMst->GetMstCat(28);
  rare.condition_patterns2 = 2;
  rare.condition_patterns2_value = 20;
  manager->mst_cat = rare;
  manager->specialCatFlag = true;
  ClearWith(1);
  ToTheEndOfTheResult();
  EXPECT_EQ(CatRows(28), 1);
  ASSERT_TRUE(AnnouncementOpen());
  EXPECT_EQ(Announcement()->unlockItemSprite.Get()->spriteName, "cat28_1");
}

TEST_F(WonCatTest, TheWayToTheHouseStillOpensTheNextStageOnTheMapAfterAFirstClear) {
  CreateSave();
  SetStars({3, 3, 3, 3});
  ClearStage5();
  ASSERT_TRUE(AnnouncementOpen());
  int before = stage::MapFlags::nextStageMotionRequests;
  manager->gameObject().SendMessage("GoCage");
  EXPECT_EQ(stage::MapFlags::nextStageMotionRequests, before + 1);
  EXPECT_FALSE(StageModeManager::firstClearFlag);
  ASSERT_FALSE(loadedScenes.empty());
  EXPECT_EQ(loadedScenes.back(), "Cage");
}

TEST_F(WonCatTest, ACatOfTheHouseRunsOntoTheResultAndEats) {
  auto* s = CreateSave();
  // Cat 7 is the one in the house.
  for (const Tbl_User_Item& r : s->oRMAccess->GetDataItemList(ORMAccess::Cat))
    s->oRMAccess->UpdateDataItem(ORMAccess::Cat, r.item_id, r.state03, ORMAccess::Get);
  s->oRMAccess->InsertDataItem(ORMAccess::Cat, 7, 0, 0, 0, 0, 0, ORMAccess::Cage1);
  s->LoadUserCat();
  SetStars({3, 3, 3, 3, 3, 3, 3});
  Play(8);
  auto* cat = manager->catIcon.Get()->GetComponent<CatManager>();
  EXPECT_FALSE(manager->catObject.Get()->activeSelf());
  EXPECT_EQ(cat->catNo, 7);
  ClearWith(9);
  EXPECT_TRUE(manager->catObject.Get()->activeSelf());
  EXPECT_EQ(cat->motionType, CatManager::MotionType::TouchRun);
  EXPECT_FALSE(manager->CheckCatEatEnd());
  Frames(60);  // 0.8 s of running, then the clear motion
  EXPECT_EQ(cat->motionType, CatManager::MotionType::Eat);
  EXPECT_NEAR(cat->transform().localPosition.x, manager->catTarget.x, 12);
  EXPECT_NEAR(cat->transform().localPosition.y, manager->catTarget.y, 12);
  Frames(90);
  EXPECT_TRUE(manager->CheckCatEatEnd());
}

}  // namespace
