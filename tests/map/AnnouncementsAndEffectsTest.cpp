// Unlock announcements, the old event map, the touch effect and the mascot in a stage.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "house/CatSelectWindow.h"
#include "stage/Dog.h"
#include "stage/TouchParticle.h"
#include "stage/UnlockManager.h"

namespace maptest {
namespace {

// The announcement tests open a map, set class-wide state such as the stage number or world mode,
// call the unlock manager directly, and then read back the save record, the popup and its sprite.
// Unlock() goes through Manager(), which searches the loaded scene, so OpenMap() has to run before
// it. Hooks replaced in MapNeeds and DataNeeds are put back by the fixture's TearDown. The mascot
// test at the end uses no fixture and builds its own engine with a one-object scene.
class AnnouncementsTest : public MapTest {
 protected:
  UnlockManager* Unlock() { return Manager()->unlockManager.Get(); }
  bool PopupOpen() { return mapwindow::IsOpen(Unlock()->unlockWindow.Get()); }
};

TEST_F(AnnouncementsTest, ItemStagesGrantOnePieceOnlyInTheNormalWorld) {
  OpenMap();
  struct Case {
    int stage;
    // A pointer to member, so one loop can check a different counter of the save record in each
    // row.
    int SaveDataRecord::*stock;
    StageSelectManager::Item item;
  } cases[] = {{5, &SaveDataRecord::allColorBubblePoint, StageSelectManager::Item::AllColor},
               {10, &SaveDataRecord::bombBubblePoint, StageSelectManager::Item::Bomb},
               {20, &SaveDataRecord::sameColorBubblePoint, StageSelectManager::Item::SameColor},
               {30, &SaveDataRecord::reflectionPoint, StageSelectManager::Item::Reflection}};
  for (const auto& c : cases) {
    WorldManager::SetStageNumber(c.stage);
    int before = save->data.*c.stock;
    Unlock()->CheckUnlockItem();
    EXPECT_EQ(save->data.*c.stock, before + 1) << c.stage;
    EXPECT_EQ(StageSelectManager::ItemDefaultUseNo, c.item) << c.stage;
    EXPECT_TRUE(PopupOpen()) << c.stage;
    // Back to a value no row expects, so the next round passes only if its own call sets the item.
    StageSelectManager::ItemDefaultUseNo = StageSelectManager::Item::Max;
  }
  // The sprite left showing belongs to the last row, stage 30.
  EXPECT_EQ(Unlock()->unlockItemSprite->spriteName, "reflect");
  // Other stages and other worlds give nothing.
  mapwindow::Close(Unlock()->unlockWindow.Get());
  // Gives the closing time to finish, so a popup found open below could only come from a new
  // announcement.
  engine->RunFrames(30);
  WorldManager::SetStageNumber(11);
  Unlock()->CheckUnlockItem();
  EXPECT_FALSE(PopupOpen());
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  // Stage 10 did grant a bomb above, so the world mode is what makes the difference here.
  WorldManager::SetStageNumber(10);
  int bombs = save->data.bombBubblePoint;
  Unlock()->CheckUnlockItem();
  EXPECT_EQ(save->data.bombBubblePoint, bombs);
  EXPECT_FALSE(PopupOpen());
}

TEST_F(AnnouncementsTest, TheHouseOpensWithStageTwoUnlessTheCatsAreOff) {
  OpenMap();
  MapNeeds::Get().catFeatures = [] { return false; };
  WorldManager::SetStageNumber(2);
  Unlock()->CheckUnlockItem();
  EXPECT_FALSE(PopupOpen());
  // The stage number is still 2, so the hook's answer alone decides between the two calls.
  MapNeeds::Get().catFeatures = [] { return true; };
  Unlock()->CheckUnlockItem();
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(Unlock()->unlockItemSprite->spriteName, "cat_face");
}

TEST_F(AnnouncementsTest, ANewCatShowsTheWayToTheHouse) {
  OpenMap();
  Unlock()->UnlockCat(3);
  EXPECT_TRUE(PopupOpen());
  EXPECT_FALSE(Unlock()->okButton->activeSelf());
  EXPECT_TRUE(Unlock()->animalOpenobj->activeSelf());
  EXPECT_EQ(Unlock()->unlockItemSprite->spriteName, "cat3_1");
  EXPECT_FLOAT_EQ(Unlock()->unlockItemSprite->transform().localPosition.z, -500);
  // A second announcement while open replays the opening with the new content.
  engine->RunFrames(30);
  Unlock()->UnlockAchieve(21, 1, 5);
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(Unlock()->unlockItemSprite->spriteName, "diamond");
  std::vector<std::string> loads;
  // Records the scene name in place of loading it, so GoCage() can be checked without leaving the
  // map.
  DataNeeds::Get().loadScene = [&](const std::string& n) { loads.push_back(n); };
  Unlock()->GoCage();
  EXPECT_TRUE(CatSelectWindow::CatSelectOpenFlag);
  EXPECT_EQ(loads, std::vector<std::string>{"Cage"});
  // The flag is static and outlives the engine, so it is cleared here.
  CatSelectWindow::CatSelectOpenFlag = false;
}

// The stage's own cat is announced only once the player owns it, and only in the normal world.
TEST_F(AnnouncementsTest, TheStagesCatIsAnnouncedWhenItIsOwned) {
  OpenMap();
  auto cat = save->oRMAccessMst->GetMstCatStageCondition(5);
  ASSERT_TRUE(cat.has_value());
  WorldManager::SetStageNumber(5);
  Unlock()->CheckUnlockCat();
  EXPECT_FALSE(PopupOpen());
  save->oRMAccess->InsertDataItem(ORMAccess::Cat, cat->image_id, 0, 0, 0, 0, 0, ORMAccess::Get);
  // The cat is owned from here on, which leaves the world mode as the only thing holding the
  // announcement back.
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  Unlock()->CheckUnlockCat();
  EXPECT_FALSE(PopupOpen());
  WorldManager::worldMode = WorldManager::Mode::Normal;
  Unlock()->CheckUnlockCat();
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(Unlock()->unlockItemSprite->spriteName, "cat" + std::to_string(cat->image_id) + "_1");
}

TEST_F(AnnouncementsTest, TheOldEventMapRepeatsItsBlockOfIcons) {
  MapNeeds::Get().catFeatures = [] { return false; };
  // Set before OpenMap(), because the flag decides which map scene gets loaded.
  StageData::OldMapFlag = true;
  OpenMap();
  ASSERT_TRUE(engine->IsSceneLoaded("StageMapOld"));
  std::vector<StageIcon*> icons = Icons();
  int total = WorldManager::GetStageTotal();
  // The page holds at most 200 icons: a total of 150 would give 150, a total of 500 gives 200.
  ASSERT_EQ(static_cast<int>(icons.size()), std::min(total, 200));
  EXPECT_EQ(icons[7]->stageIndex, 8);
  EXPECT_EQ(icons[7]->gameObject().name, "8");
  // Indexes 7 and 2 are five apart: the same place in the block, one copy further on.
  EXPECT_FLOAT_EQ(icons[7]->transform().localPosition.y,
                  icons[2]->transform().localPosition.y + StageMapManager::CopyOffsetY);
  EXPECT_FLOAT_EQ(Page()->oldDragUpper->transform().localPosition.y,
                  icons.back()->transform().localPosition.y + StageMapManager::UpperOffsetY);
}

TEST_F(AnnouncementsTest, AHeldFingerKeepsTwentyTrailParticlesCycling) {
  OpenMap();
  auto* touch = engine->FindObjectOfType<TouchParticle>();
  ASSERT_TRUE(touch);
  ASSERT_EQ(touch->particleList.size(), 20u);
  EXPECT_EQ(touch->particleList[19]->gameObject().name, "Particle_19");
  input.Down({270, 480});
  // Scripts all 240 input frames ahead of the engine's 240; with no Up among them the finger stays
  // down throughout.
  for (int f = 0; f < 240; ++f) input.NextFrame();
  engine->RunFrames(240);
  EXPECT_TRUE(touch->activeFalse->activeSelf());
  int playing = 0;
  for (auto& p : touch->particleList) playing += p->isPlaying();
  // Leaves room for up to five of the twenty to be between two plays.
  EXPECT_GE(playing, 15);
}

TEST(MascotInAStage, IsHidden) {
  engine::Engine e;
  engine::SceneRegistry::Clear();
  engine::SceneRegistry::Register("Stage", [](engine::Engine& en) {
    engine::GameObject* o = en.CreateObject("Dog");
    engine::GameObject* layer = en.CreateObject("Layer", &o->transform());
    o->AddComponent<Dog>()->animationLayer = layer;
  });
  e.LoadSceneNow("Stage");
  e.RunFrames(2);
  Dog* dog = Dog::instance.Get();
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->actionType(), Dog::ActionType::None);
  // Hidden means shrunk to a tiny scale that is not quite zero.
  EXPECT_FLOAT_EQ(dog->animationLayer->transform().localScale.y, 0.00001f);
  engine::SceneRegistry::Clear();
}

}  // namespace
}  // namespace maptest
