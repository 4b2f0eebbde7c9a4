// The ready window's play lock and its four ways out.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "shell/MessageWindow.h"
#include "support/DiamondCountForTests.h"

namespace maptest {
namespace {

// Each test drives the lock through the manager's own button handlers and reads the result from
// the save flags, the window state and the labels.
class PlayLockTest : public MapTest {
 protected:
  // The flag is set after OpenReadyWindow because that call clears it; set earlier, the lock would
  // be gone before the lock window opened. The frames then let the window and the buttons take up
  // the locked state.
  void OpenLockedWindow() {
    OpenMap();
    Manager()->OpenReadyWindow(Icon(1));
    save->playLockFlag = true;
    mapwindow::Open(Manager()->playLockWindow.Get());
    engine->RunFrames(20);
  }
  bool LockWindowOpen() { return mapwindow::IsOpen(Manager()->playLockWindow.Get()); }
  // Gives an empty string while the popup is closed, so matching a refusal text also proves that
  // the popup is open.
  std::string RefusalText() {
    auto* w = Manager()->playLockTextWindow->GetComponent<MessageWindow>();
    return mapwindow::IsOpen(&w->gameObject()) ? w->text() : "";
  }
};

TEST_F(PlayLockTest, OpeningAReadyWindowSwitchesTheLockOff) {
  OpenMap();
  // Set before the ready window opens, so the test shows that opening clears a lock left on.
  save->playLockFlag = true;
  Manager()->OpenReadyWindow(Icon(1));
  engine->RunFrames(1);
  EXPECT_FALSE(save->playLockFlag);
  EXPECT_TRUE(Manager()->playButtonCollider->enabled());
  EXPECT_FALSE(Manager()->buyLockStageButton->enabled());
  EXPECT_FALSE(Manager()->playLock->activeSelf());
}

TEST_F(PlayLockTest, WhileLockedOnlyTheLockButtonReacts) {
  OpenLockedWindow();
  EXPECT_FALSE(Manager()->playButtonCollider->enabled());
  EXPECT_TRUE(Manager()->buyLockStageButton->enabled());
  EXPECT_EQ(LabelText(Manager()->unlockDiamondLabel), "x10");
  EXPECT_EQ(LabelText(Manager()->unlockTitleLabel), "ステージをアンロック！");
}

TEST_F(PlayLockTest, DiamondsUnlockOnlyWhenThereAreTen) {
  OpenLockedWindow();
  // One short of the price of 10: nothing is spent, the diamond shop opens and the lock window
  // stays.
  DiamondCountForTests::Set(save->data.diamondPoint, 9);
  Manager()->StageUnlockDiamondButton();
  EXPECT_EQ(save->data.diamondPoint, 9);
  EXPECT_TRUE(mapwindow::IsOpen(Manager()->diamondShopWindow.Get()));
  EXPECT_TRUE(LockWindowOpen());
  mapwindow::Close(Manager()->diamondShopWindow.Get());

  // Exactly the price is enough and leaves 0. The button only raises playUnlockFlag; the next
  // frame closes the window and clears both flags.
  DiamondCountForTests::Set(save->data.diamondPoint, 10);
  Manager()->StageUnlockDiamondButton();
  EXPECT_EQ(save->data.diamondPoint, 0);
  EXPECT_TRUE(save->playUnlockFlag);
  engine->RunFrames(1);
  EXPECT_FALSE(LockWindowOpen());
  EXPECT_FALSE(save->playUnlockFlag);
  EXPECT_FALSE(save->playLockFlag);
  EXPECT_EQ(sounds.back(), MainManager::SoundType::StageLockOpen);
  EXPECT_TRUE(Manager()->playButtonCollider->enabled());
}

TEST_F(PlayLockTest, TimeStarsAndStrokesRefuseUntilTheirConditionHolds) {
  OpenLockedWindow();
  save->data.playLockTimer = 30;
  Manager()->StageUnlockTimeButton();
  EXPECT_EQ(RefusalText(), "もう少し待ってね！");
  EXPECT_FALSE(save->playUnlockFlag);
  // Closed before the next attempt, so that RefusalText cannot pick up the previous refusal.
  mapwindow::Close(Manager()->playLockTextWindow.Get());
  engine->RunFrames(20);

  Manager()->needStarNum = 5;
  Manager()->totalStarNum = 4;
  Manager()->StageUnlockStarButton();
  EXPECT_EQ(RefusalText(), "★が足りないよ！");
  mapwindow::Close(Manager()->playLockTextWindow.Get());
  engine->RunFrames(20);

  int strokes = 99;
  // Captures strokes by reference, so raising it to 100 below changes the total without installing
  // a new function. The first target is 100: 99 is refused, 100 passes.
  MapNeeds::Get().strokeTotal = [&] { return strokes; };
  Manager()->StageUnlockStrokeButton();
  EXPECT_EQ(RefusalText(), "なで回数が足りないよ！");
  EXPECT_FALSE(save->playUnlockFlag);
  EXPECT_TRUE(LockWindowOpen());

  strokes = 100;
  Manager()->StageUnlockStrokeButton();
  EXPECT_EQ(save->data.unlockStroke, 1);
  EXPECT_TRUE(save->playUnlockFlag);
  // A running timer holds the completion back; the timer unlock clears it.
  engine->RunFrames(1);
  EXPECT_FALSE(LockWindowOpen());
  // The unlock cleared the lock, so it is set again by hand before each remaining way out is
  // tried.
  save->playLockFlag = true;
  save->data.playLockTimer = 0;
  mapwindow::Open(Manager()->playLockWindow.Get());
  engine->RunFrames(20);
  Manager()->StageUnlockTimeButton();
  engine->RunFrames(1);
  EXPECT_FALSE(LockWindowOpen());
  // Meets needStarNum, still 5 from above, where 4 was refused.
  Manager()->totalStarNum = 5;
  save->playLockFlag = true;
  mapwindow::Open(Manager()->playLockWindow.Get());
  engine->RunFrames(20);
  Manager()->StageUnlockStarButton();
  engine->RunFrames(1);
  EXPECT_FALSE(LockWindowOpen());
}

TEST(PlayLockRules, StrokeTargetsAndTimerText) {
  int expected[] = {100, 1000, 10000, 30000, 60000, 100000, 150000, 200000};
  for (int u = 0; u < 8; ++u) EXPECT_EQ(StageSelectManager::StrokeTarget(u), expected[u]) << u;
  // 3725 is 1 × 3600 + 2 × 60 + 5; a negative time shows as zero.
  EXPECT_EQ(StageSelectManager::LockTimerText(3725), "01:02:05");
  EXPECT_EQ(StageSelectManager::LockTimerText(-1), "00:00:00");
}

}  // namespace
}  // namespace maptest
