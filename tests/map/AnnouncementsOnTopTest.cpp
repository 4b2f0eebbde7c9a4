// What the map shows with its windows, as the player meets it: after a first clear the unlock
// announcement of the stage just opened comes first, seen whole on top, and its OK leads on to
// the ready window; the day's bonus comes over a ready window already open, its title over the
// popup's dim from its first frame.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/WindowStack.h"
#include "events/LoginBonus.h"
#include "shell/MessageWindow.h"
#include "stage/UnlockManager.h"
#include "support/OnTop.h"

namespace maptest {
namespace {

class AnnouncementsOnTopTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    painter = std::make_unique<engine::SceneRenderer>(*engine, drawn);
  }
  void TearDown() override {
    painter.reset();
    MapTest::TearDown();
  }
  engine::GameObject* TopWindow() {
    std::vector<engine::GameObject*> shown = engine->Service<engine::WindowStack>().Shown();
    return shown.empty() ? nullptr : shown.back();
  }
  engine::HeadlessRenderer drawn;
  std::unique_ptr<engine::SceneRenderer> painter;
};

TEST_F(AnnouncementsOnTopTest, AFirstClearsUnlockIsSeenBeforeTheNextReadyWindow) {
  struct Case {
    std::vector<int> stars;  // the stages cleared, the last one just now
    bool japanese;
    const char* headline;
  } cases[] = {
      {{3}, false, "House Open!"},
      {{3}, true, "広場が開放されました！"},
      {{1, 1, 1, 2}, false, "AllColorBubble"},
      {{1, 1, 1, 2}, true, "虹バブル"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headline);
    Language(c.japanese);
    SetStars(c.stars);
    StageSelectManager::firstFlag = false;
    WorldManager::SetStageNumber(static_cast<int>(c.stars.size()) + 1);
    StageMapManager::SetNextStageMotion();
    OpenMap();
    engine->RunFrames(240);  // the unlocking plays to its end
    UnlockManager* unlock = Manager()->unlockManager.Get();
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->unlockItemName->text(), c.headline);
    EXPECT_EQ(TopWindow(), unlock->unlockWindow.Get());
    EXPECT_FALSE(ReadyOpen());
    EXPECT_EQ(testsupport::TopWindowNotOnTop(*engine, *painter), "");
    engine::GameObject* ok = unlock->okButton.Get();
    ASSERT_TRUE(ok && ok->activeInHierarchy());
    EXPECT_EQ(testsupport::NotOnTop(*engine, *painter, *ok), "");
    Tap(*ok, 60);
    ASSERT_TRUE(ReadyOpen());
    EXPECT_EQ(TopWindow(), Manager()->readyWindow.Get());
    EXPECT_EQ(testsupport::TopWindowNotOnTop(*engine, *painter), "");
  }
}

TEST_F(AnnouncementsOnTopTest, TheDaysBonusComesOverAReadyWindowTitleAndAll) {
  for (bool japanese : {false, true}) {
    SCOPED_TRACE(japanese ? "Japanese" : "English");
    Language(japanese);
    SetStars({3});
    StageSelectManager::firstFlag = false;
    WorldManager::SetStageNumber(2);
    StageSelectManager::ReadyWindowStartOpen = true;  // back from a lost stage
    OpenMap();
    ASSERT_TRUE(ReadyOpen());
    LoginBonus* bonus = engine->FindObjectOfType<LoginBonus>();
    ASSERT_TRUE(bonus);
    bonus->Open();
    engine::GameObject& logo = bonus->loginBonusLogo.Get()->gameObject();
    engine::GameObject& popup = bonus->messageWindow.Get()->gameObject();
    // While the title fades in, and once the popup has grown in under it.
    for (int frames : {30, 90}) {
      engine->RunFrames(frames);
      EXPECT_EQ(TopWindow(), &popup) << "after " << frames << " frames";
      EXPECT_EQ(testsupport::NotOnTop(*engine, *painter, logo, false), "");
      EXPECT_EQ(testsupport::OverTheDimOf(*engine, *painter, popup), "");
    }
    EXPECT_EQ(testsupport::TopWindowNotOnTop(*engine, *painter), "");
  }
}

}  // namespace
}  // namespace maptest
