// The house as a scene: reached from the map's house button, a stroke there, and back; and the
// house as a picture.
#include <filesystem>
#include <fstream>

#include "engine/Database.h"
#include "house/AchieveManager.h"
#include "house/DangleToyManager.h"
#include "house/HouseFixture.h"
#include "shell/Header.h"
#include "shell/SceneManager2.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/DiamondShop.h"
#include "support/Screenshot.h"

namespace housetest {
namespace {

class HouseSceneTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    engine::GameObject* o = engine->CreateObject("SceneManager2");
    engine->KeepAcrossLoads(o);
    o->SetActive(false);
    o->AddComponent<SceneManager2>()->fadeTime = 0;
    o->SetActive(true);
    save->data.stageStars = {3, 2};
  }
  void TapObject(const std::string& name) {
    engine::GameObject* o = engine->Find(name);
    ASSERT_NE(o, nullptr) << name;
    for (engine::Camera* c : engine::Camera::allCameras()) {
      if (!c->SeesLayer(o->layer)) continue;
      engine::Vector3 p = c->WorldToScreenPoint(o->transform().position());
      input.Tap({p.x, p.y});
      break;
    }
    engine->RunFrames(40);
  }
};

TEST_F(HouseSceneTest, FromTheMapsHouseButtonToAStrokeAndBack) {
  engine->LoadSceneNow("StageSelect000");
  engine->RunFrames(5);
  TapObject("UI Root/Header/Scene Move Button");
  ASSERT_EQ(engine->activeSceneName(), "Cage");
  ASSERT_NE(Cat(), nullptr);
  Cat()->ChangeMotion(CatManager::MotionType::None);
  input.Tap(ScreenOf(Cat()->transform()));
  engine->RunFrames(3);
  EXPECT_EQ(Cat()->motionType, CatManager::MotionType::Stroke);
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 1, 0)->state01, 1);
  engine->RunFrames(70);
  // The stroke total shows with its caption, never a bare number.
  engine::UISprite* box = House()->strokeNumSprite.Get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(House()->strokeNumLabel->text(), "1");
  engine::Transform* caption = box->transform().Find("Caption");
  ASSERT_NE(caption, nullptr);
  auto* words = caption->gameObject().GetComponent<engine::UILabel>();
  EXPECT_FALSE(words->text().empty());
  EXPECT_GT(box->alpha(), 0.9f);
  EXPECT_EQ(words->alpha(), House()->strokeNumLabel->alpha());
  TapObject("UI Root/Header/Scene Move Button");
  EXPECT_EQ(engine->activeSceneName(), "StageSelect000");
  EXPECT_EQ(CageManager::instance(), nullptr);
}

// The bar's lives open the life pack in the house as on the map; the scene button's analytics
// label names the way it goes.
// However the house cat was placed or walked, its walls hold it where its feet are on the
// floor, below the wall's band, grown or a kitten: at the top of its walls and at the bottom.
TEST_F(HouseSceneTest, TheCatsWallsKeepItsFeetOnTheFloor) {
  OpenHouse();
  CatManager* cat = Cat();
  FurnitureManager* floor = House()->floor.Get();
  ASSERT_TRUE(cat && floor && floor->itemSprite);
  engine::Transform* room = floor->transform().parent();
  const float top = floor->transform().localPosition.y + floor->itemSprite->height / 2.0f;
  const float bottom = floor->transform().localPosition.y - floor->itemSprite->height / 2.0f;
  for (float scale : {1.0f, 0.6f}) {
    SCOPED_TRACE(scale);
    cat->Scale = scale;
    cat->SetDefaultScale();
    cat->InitWall();
    // The picture's feet stand about two fifths of its height below its middle.
    const float feet = 0.4f * cat->catSprite->height * scale;
    for (float y : {400.0f, -400.0f}) {
      cat->transform().localPosition = {0, y, cat->transform().localPosition.z};
      cat->CheckCollisionWall();
      const float at = room->InverseTransformPoint(cat->transform().position()).y - feet;
      EXPECT_LT(at, top - 5) << "from " << y;
      EXPECT_GT(at, bottom) << "from " << y;
    }
  }
}

TEST_F(HouseSceneTest, TheLivesOpenTheLifePackInTheHouse) {
  OpenHouse(5);
  auto openDialogs = [&] {
    int n = 0;
    for (BuyDiamondWindow* w : engine->FindObjectsOfType<BuyDiamondWindow>(true))
      if (w->IsOpen()) ++n;
    return n;
  };
  ASSERT_EQ(openDialogs(), 0);
  TapObject("UI Root/Header/Life Button");
  EXPECT_EQ(openDialogs(), 1);
  BuyDiamondWindow* open = nullptr;
  for (BuyDiamondWindow* w : engine->FindObjectsOfType<BuyDiamondWindow>(true))
    if (w->IsOpen()) open = w;
  ASSERT_TRUE(open && open->itemSprite);
  EXPECT_EQ(open->itemSprite->spriteName,
            BuyDiamondButton::Row(BuyDiamondButton::ItemType::LifeUp).itemSpriteName);
  auto label = [&] {
    Header* h = engine->FindObjectOfType<Header>();
    return h && h->sceneMoveAnalyticsButton ? h->sceneMoveAnalyticsButton->label : "";
  };
  EXPECT_EQ(label(), "Cage_StageSelect");
  engine->LoadSceneNow("StageSelect000");
  engine->RunFrames(5);
  EXPECT_EQ(label(), "StageSelect_Cage");
}

// The icon advert shows once the player has reached the stage the shop's switch names, less one,
// as on the map and the stage.
TEST_F(HouseSceneTest, TheAdIconShowsOnceThePlayerHasComeFarEnough) {
  DiamondShop::SetAdDispStage(4);
  for (auto [stars, shown] :
       {std::pair{std::vector<int>{3, 2}, false}, std::pair{std::vector<int>{3, 2, 1}, true}}) {
    save->data.stageStars = stars;
    OpenHouse();
    ASSERT_TRUE(House()->adIcon);
    EXPECT_EQ(House()->adIcon->activeSelf(), shown) << stars.size() << " stages";
  }
}

// On the first visit the achievements wait for the house tutorial, and their count with them.
TEST_F(HouseSceneTest, TheAchievementsCountShowsOnlyWithItsButton) {
  engine->preferences().SetInt(CageManager::CatTutorialFlagKey, 0);
  OpenHouse(5);
  AchieveManager* m = House()->achieveManager.Get();
  CatManager::StrokeNum = 10;  // one rung reached, to claim
  m->CreateAchieve();
  ASSERT_EQ(m->clearNotGetNum, 1);
  Header* header = engine->FindObjectOfType<Header>();
  ASSERT_TRUE(header && header->achieveButton);
  engine::GameObject* button = header->achieveButton.Get();
  EXPECT_FALSE(button->activeInHierarchy());
  EXPECT_FALSE(m->achieveNumObjectList[0]->activeInHierarchy());
}

// A placed dangle decoration is one picture: it swings as a whole when shaken.
TEST_F(HouseSceneTest, AShakenDecorationSwingsAsOnePicture) {
  Place(ORMAccess::Dangle, 1);
  OpenHouse(5);
  int drawn = 0;
  for (engine::UISprite* s : engine->FindObjectsOfType<engine::UISprite>())
    if (s->spriteName == "decoration_1" && s->isVisible()) ++drawn;
  EXPECT_EQ(drawn, 1);
  DangleToyManager* dangle = engine->FindObjectOfType<DangleToyManager>();
  ASSERT_NE(dangle, nullptr);
  dangle->Shake(false);
  engine->RunFrames(20);
  EXPECT_NE(dangle->rotCenterObject->transform().localEulerAngles.z, 0);
}

TEST(HouseScreenshot, TheHouseIsAPictureAndDiffersFromTheEmptyHouse) {
  testsupport::TempDir dir;
  // A player who has read the house's help: the house itself shows, not its first visit's pages.
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "preferences.json")
      << "{\"" << scenes::kCageHelpFlagKey << "\": [\"i\", 1]}";
  testsupport::Screenshot house = testsupport::TakeScreenshot(dir.path(), "--scene Cage", 30);
  ASSERT_TRUE(house.ran);
  EXPECT_EQ(house.width, 540);
  EXPECT_EQ(house.height, 960);
  EXPECT_GT(house.colours, 50u);
  // The same player with the cat and every piece of furniture taken out of the house.
  {
    auto db = engine::sql::Database::Open(dir / "data" / "DB" / "user.db",
                                          engine::sql::Database::Mode::ReadWrite);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("UPDATE Tbl_User_Item SET use_flag = -1"));
  }
  testsupport::Screenshot empty = testsupport::TakeScreenshot(dir.path(), "--scene Cage", 30);
  ASSERT_TRUE(empty.ran);
  EXPECT_GT(empty.colours, 10u);
  EXPECT_NE(house.png, empty.png);
}

}  // namespace
}  // namespace housetest
