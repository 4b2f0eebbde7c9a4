// The house's cats take their atlas from the list the app manager holds for the run.
#include "house/CatAtlasList.h"
#include "house/HouseFixture.h"
#include "shell/MainManager.h"

namespace housetest {
namespace {

using CatAtlasTest = HouseTest;

TEST_F(CatAtlasTest, TheCatsAtlasComesFromTheAppManagersList) {
  engine->LoadSceneNow("Start");
  MainManager* app = MainManager::instance();
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(app->catAtlasList);
  app->catAtlasList->catAtlasList = {"Atlas A", "Atlas B"};
  OpenHouse();
  ASSERT_NE(Cat(), nullptr);
  Cat()->ChangeAtlas(9, 0);
  EXPECT_EQ(Cat()->catSprite->atlas, "Atlas B");  // cats 9 to 16 are in the second atlas
}

}  // namespace
}  // namespace housetest
