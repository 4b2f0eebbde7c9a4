// The house as the other screens see it: the header's cat count, the play lock's stroke count,
// the cat on the map, and the house's own login bonus.
#include <gtest/gtest.h>

#include "HouseFixture.h"
#include "engine/UILabel.h"
#include "events/LoginBonus.h"
#include "shell/Header.h"
#include "stage/MapWindow.h"
#include "stage/StageIcon.h"
#include "stage/StageIconManager.h"
#include "stage/StageMapManager.h"
#include "stage/StageSelectManager.h"

namespace housetest {
namespace {

class HouseOnOtherScreensTest : public HouseTest {
 protected:
  // Only `catNo` (with `strokes`) is in the house; every other cat row is merely owned.
  void OnlyInTheHouse(int catNo, int strokes) {
    TakeOut(ORMAccess::Cat);
    Db().InsertDataItem(ORMAccess::Cat, catNo, strokes, 0, 0, 0, 0, ORMAccess::Cage1);
    save->LoadUserCat();
  }
  void OpenMap() {
    save->data.stageStars = {3, 3};
    engine->LoadSceneNow("StageSelect000");
    engine->RunFrames(3);
  }
  StageMapManager* Page() const { return engine->FindObjectOfType<StageMapManager>(); }
  StageIcon* Icon(int stage) const {
    for (auto& h : Page()->stageIconManager->stageIconList)
      if (h && h->stageIndex == stage) return h.Get();
    return nullptr;
  }
};

TEST_F(HouseOnOtherScreensTest, TheHeaderCountsTheCatShownInTheHouseOverTheCapacity) {
  struct Case {
    bool catInHouse;
    int capacity;
    const char* shown;
  };
  for (Case c : {Case{true, 1, "1/1"}, Case{false, 1, "0/1"}, Case{true, 3, "1/3"}}) {
    TakeOut(ORMAccess::Cat);
    if (c.catInHouse) OnlyInTheHouse(5, 0);
    save->data.catCapacityCurrent = c.capacity;
    OpenHouse(3);
    Header* header = engine->FindObjectOfType<Header>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->catNum->text(), c.shown);
  }
}

TEST_F(HouseOnOtherScreensTest, ThePlayLockCountsTheStrokesOfEveryOwnedCat) {
  OnlyInTheHouse(5, 120);
  Db().InsertDataItem(ORMAccess::Cat, 6, 30, 0, 0, 0, 0, ORMAccess::Get);
  save->LoadUserCat();
  OpenMap();
  StageSelectManager* m = engine->FindObjectOfType<StageSelectManager>();
  m->OpenReadyWindow(Icon(1));
  save->playLockFlag = true;
  mapwindow::Open(m->playLockWindow.Get());
  engine->RunFrames(20);
  EXPECT_EQ(m->unlockStrokeTargetLabel->text(), "150/\n100");
  m->StageUnlockStrokeButton();  // 150 strokes reach the first target
  EXPECT_EQ(save->data.unlockStroke, 1);
}

TEST_F(HouseOnOtherScreensTest, TheMapCatIsTheHousesCatAndWalksBesideTheTappedStage) {
  OnlyInTheHouse(7, 0);
  OpenMap();
  auto* cat = Page()->catIcon->GetComponent<CatManager>();
  ASSERT_TRUE(cat->gameObject().activeInHierarchy());
  EXPECT_EQ(cat->catNo, 7);
  EXPECT_EQ(cat->CurrentSpriteName(), "cat7_1");
  StageIcon* two = Icon(2);
  engine::Vector3 at = two->transform().localPosition;
  Page()->MoveCatIconPoint(at.x, at.y, at.z);
  EXPECT_TRUE(cat->motionType == CatManager::MotionType::TouchWalk ||
              cat->motionType == CatManager::MotionType::TouchRun);
  engine->RunFrames(100);  // 1.5 s of walking
  engine::Vector3 p = cat->transform().localPosition;
  EXPECT_NEAR(std::abs(p.x - at.x), Page()->catScale, 3);
  EXPECT_NEAR(p.y, at.y, 3);
}

TEST_F(HouseOnOtherScreensTest, TheHouseShowsItsCatBonusOnceAfterTheDaysLoginBonus) {
  OpenHouse(3);
  EXPECT_EQ(save->data.totalLoginDayCat, 0);  // no login bonus granted in this run yet

  LoginBonus::isBonus = true;  // the map's login bonus was granted
  OpenHouse(3);
  LoginBonus* bonus = nullptr;
  for (LoginBonus* b : engine->FindObjectsOfType<LoginBonus>(true))
    if (b->catBonusFlag) bonus = b;
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->loginBonusPanel->activeSelf());
  EXPECT_EQ(bonus->loginBonusLogo->spriteName, "cat_bonus_tx");
  EXPECT_EQ(save->data.totalLoginDayCat, 1);

  OpenHouse(3);  // a second visit in the same run
  EXPECT_EQ(save->data.totalLoginDayCat, 1);
}

}  // namespace
}  // namespace housetest
