// In-stage item buttons, the level meter and the level-up.
#include <gtest/gtest.h>

#include <cmath>

#include "StageFixture.h"
#include "bubble/BoardDisplay.h"
#include "bubble/BoardEffects.h"
#include "engine/Audio.h"
#include "engine/UIBoxCollider.h"
#include "engine/UISprite.h"
#include "shopcore/BuyDiamondButton.h"
#include "stage/StageSelectManager.h"
#include "support/DiamondCountForTests.h"

namespace {

using ItemsTest = StageFixture;
using LevelTest = StageFixture;

// Arming needs the means to pay but takes nothing yet: the 20 diamonds are intact until a shot is
// fired. The second press just takes the arming back, on the manager and on the board's logic
// alike.
TEST_F(ItemsTest, StarBubbleArmsWithoutPayingAndPressingAgainDisarms) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 20);
  Play(1);
  manager->OnClickStarBubbleButton();
  EXPECT_TRUE(manager->useStarBubbleFlag);
  EXPECT_TRUE(board->logic.starBubbleFlag);
  EXPECT_EQ(s->data.diamondPoint, 20);
  manager->OnClickStarBubbleButton();
  EXPECT_FALSE(manager->useStarBubbleFlag);
  EXPECT_FALSE(board->logic.starBubbleFlag);
  // The bubble is disarmed by now, so this press tries to arm it again. Without diamonds it must
  // stay unarmed and open the diamond shop, with buyStopUse set while the shop is up.
  DiamondCountForTests::Set(s->data.diamondPoint, 0);
  manager->OnClickStarBubbleButton();
  EXPECT_FALSE(manager->useStarBubbleFlag);
  EXPECT_TRUE(stage::PopupOpen(manager->diamondShopWindow));
  EXPECT_TRUE(manager->buyStopUse);
}

// The stock is charged by the shot and not by the press: 2 goes to 1 once the bubble has been
// fired, and the arming is gone with it.
TEST_F(ItemsTest, AFiredStarBubbleIsPaidFromTheStockAndSaved) {
  auto* s = CreateSave();
  s->data.starBubblePoint = 2;
  Play(1);
  int moves = manager->restTouch();
  manager->OnClickStarBubbleButton();
  board->logic.FireDirection({0, 1});
  // Two seconds for the shot to fly and settle before the stock and the record are read.
  Frames(120);
  EXPECT_FALSE(manager->useStarBubbleFlag);
  EXPECT_EQ(s->data.starBubblePoint, 1);
  // The record tells the moves left after the shot, not the stage's moves.
  auto rec = Sent("/history/insertUserItems");
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(rec.back()->Field("item_category"), "11");
  EXPECT_EQ(rec.back()->Field("user_state01"), std::to_string(moves - 1));
  // The stock is read again through save after the restart, so the 1 comes from what was stored
  // and not from the value changed in memory.
  Restart();
  EXPECT_EQ(save->data.starBubblePoint, 1);
}

// Unlike the star bubble, the reflection is spent on the press. One is still in stock at the
// second press, so what refuses it is the reflection already in use, not an empty stock.
TEST_F(ItemsTest, ReflectionFromTheStockThenNoSecondPress) {
  auto* s = CreateSave();
  s->data.reflectionPoint = 2;
  Play(1);
  manager->OnClickReflectButton();
  EXPECT_EQ(s->data.reflectionPoint, 1);
  EXPECT_TRUE(board->logic.reflectFlag);
  manager->OnClickReflectButton();
  EXPECT_EQ(s->data.reflectionPoint, 1);
  Frames(1);
  // The button stays in sight, greyed with its mark, and takes no press.
  engine::GameObject* button = manager->reflectcolider.Get();
  EXPECT_TRUE(button->activeInHierarchy());
  EXPECT_FALSE(button->GetComponent<engine::UIBoxCollider>()->enabled());
  EXPECT_TRUE(manager->checkSpriteReflect.Get()->activeInHierarchy());
  // Using a reflection from the stock sends no item record here, while buying one with diamonds
  // does.
  EXPECT_TRUE(Sent("/history/insertUserItems").empty());
}

// A reflection picked on the ready window (of an event stage as of any): the board starts with
// its button in sight, greyed, its mark on the button's corner, in every world.
TEST_F(ItemsTest, AReflectionPickedBeforeThePlayShowsItsUsedButtonWithItsMark) {
  for (WorldManager::Mode mode : {WorldManager::Mode::Normal, WorldManager::Mode::Event1}) {
    SCOPED_TRACE(static_cast<int>(mode));
    WorldManager::worldMode = mode;
    (save ? save : CreateSave())->data.reflectionPoint = 1;
    // The choice has to be set before Play, since the board takes it up as the stage starts. The
    // stock is set to 1 again for each world because the save is shared between the rounds.
    BubbleManager::SetItemUseFlag(static_cast<int>(StageSelectManager::Item::Reflection), true);
    Play(1);
    Frames(2);
    EXPECT_TRUE(board->logic.reflectFlag);
    engine::GameObject* button = manager->reflectcolider.Get();
    engine::GameObject* check = manager->checkSpriteReflect.Get();
    ASSERT_TRUE(button && check);
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_FALSE(button->GetComponent<engine::UIBoxCollider>()->enabled());
    ASSERT_TRUE(check->activeInHierarchy());
    // The mark sits on the button, not beside an empty place.
    auto* box = button->GetComponent<engine::UISprite>();
    engine::Vector3 at = check->transform().position(), c = button->transform().position();
    // Width and height are in the button's own units while the positions are in world units, so
    // the half sizes are scaled before the mark's centre is held against them.
    engine::Vector3 scale = button->transform().lossyScale();
    EXPECT_LE(std::abs(at.x - c.x), box->width * scale.x / 2);
    EXPECT_LE(std::abs(at.y - c.y), box->height * scale.y / 2);
  }
  // The world mode is static and outlives the test, so it is put back for the tests that follow.
  WorldManager::worldMode = WorldManager::Mode::Normal;
}

TEST_F(ItemsTest, ReflectionBoughtWithDiamondsRecordsBeforeAndAfter) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 10);
  Play(1);
  // The price is asked of the buy button, so the test holds whatever the reflection costs, as long
  // as 10 diamonds cover it.
  int price = BuyDiamondButton::GetPriceButton(manager->reflectBubbleBuy);
  manager->OnClickReflectButton();
  EXPECT_EQ(s->data.diamondPoint, 10 - price);
  EXPECT_EQ(s->data.reflectionPoint, 0);  // granted one, used one
  EXPECT_TRUE(board->logic.reflectFlag);
  auto rec = Sent("/history/insertUserItems");
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(rec.back()->Field("item_category"), "12");
  // The stock as it stood after the purchase and after the use: one granted, then none left.
  EXPECT_EQ(rec.back()->Field("user_state02"), "1");
  EXPECT_EQ(rec.back()->Field("user_state03"), "0");
}

// Without a ticket in stock, the press buys one for the 10 diamonds and uses it at once, so both
// counts end at 0 and the moves go from 3 to 11. The record carries the moves before and after.
TEST_F(ItemsTest, EightMovesAreAddedAndTheTicketSpentAtOnce) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 10);
  Play(1);
  manager->setRestTouch(3);
  manager->OnClickContinueButton();
  EXPECT_EQ(manager->restTouch(), 11);
  EXPECT_EQ(s->data.diamondPoint, 0);
  EXPECT_EQ(s->data.continuePoint, 0);
  auto rec = Sent("/history/insertUserItems").back();
  EXPECT_EQ(rec->Field("user_state01"), "3");
  EXPECT_EQ(rec->Field("user_state02"), "11");
  EXPECT_EQ(rec->Field("user_state03"), "3");
  manager->OnClickContinueButton();  // no diamonds left
  EXPECT_EQ(manager->restTouch(), 11);
  EXPECT_TRUE(stage::PopupOpen(manager->diamondShopWindow));
  // Stopped by hand, so that the board running again can only be the work of the closing shop. The
  // close also clears buyStopUse, which lets items be used again.
  board->logic.stopFlag = true;
  stage::ClosePopup(manager->diamondShopWindow);  // its close resumes the board
  EXPECT_FALSE(board->logic.stopFlag);
  EXPECT_FALSE(manager->buyStopUse);
}

// Lives are filled up to 5 but not cut down to it: 2 becomes 5, while 7 stays 7.
TEST_F(LevelTest, LevelUpGivesItsRewardAndRefillsLives) {
  struct Case {
    int lives, expected;
  };
  for (Case c : {Case{2, 5}, Case{7, 7}}) {
    auto* s = save ? save : CreateSave();
    s->data.level = 1;
    s->LoadLevel();
    s->data.chancePoint = c.lives;
    SetStars({3});
    // Set again after the stars, so the play starts from level 1 whatever SetStars made of the
    // level.
    s->data.level = 1;
    s->LoadLevel();
    // Both rounds share one save, so the reward is checked as one diamond more than at this point,
    // not as a fixed number.
    int diamonds = s->data.diamondPoint;
    Play(2);
    auto* up = manager->levelUpManager.Get();
    up->LevelUp();
    EXPECT_EQ(s->data.level, 2);
    EXPECT_EQ(s->data.diamondPoint, diamonds + 1);
    EXPECT_EQ(s->data.chancePoint, c.expected);
    EXPECT_EQ(up->levelText.Get()->text(), "1\u3000\u2192\u30002");
    // A repeated call in the same result must not raise the level a second time.
    up->LevelUp();  // one level per result
    EXPECT_EQ(s->data.level, 2);
  }
}

// The gauge shows the share of the current level's span: (15 - 12) / 6 is 0.5. Four more stars
// make 19, which is 7 / 6 of the span. The fill has to wrap at 18 and end with the one star left
// over, 1 / 6 of the next level.
TEST_F(LevelTest, TheMeterPassesTheBoundaryAndCallsBackOnce) {
  auto* s = CreateSave();
  SetStars({3, 3, 3, 3, 3});  // 15 stars: level 4 (12), next 18: 3 of 6 gathered
  Play(1);
  auto* m = manager->levelMeter.Get();
  manager->resultWindow.Get()->gameObject().SetActive(true);
  m->gameObject().SetActive(true);
  m->Init();
  EXPECT_FLOAT_EQ(m->ratio, 0.5f);
  int calls = 0;
  engine::GameObject* probe = engine->CreateObject("Probe");
  // Counts the meter's callback, which is sent by name to the probe and therefore needs the
  // binding. The count lives in the test through a pointer, which must be set before the fill
  // starts.
  struct Counter : engine::Behaviour<Counter> {
    int* n = nullptr;
    void Hit() { ++*n; }
    static void BindMethods(engine::MethodTable& t) { t.Bind("Hit", &Counter::Hit); }
  };
  probe->AddComponent<Counter>()->n = &calls;
  m->callMethod = Zorvan::CallMethod(probe, "Hit");
  // The meter compares with the level held in the save, so the level and its loaded bounds must
  // already be the new ones when the fill crosses the boundary.
  ++s->data.level;  // the level-up raised the level before the fill
  s->LoadLevel();
  m->AddHaveStar(4);  // 0.5 -> 1.1667
  // One second covers the fill on both sides of the boundary. The callback must not come once for
  // each part.
  Frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(m->ratio, 1.0f / 6, 1e-3);
  EXPECT_EQ(m->levelNumLabel.Get()->text(), std::to_string(s->data.level));
}

TEST_F(LevelTest, AZeroLevelSpanShowsTheEmptyGauge) {
  CreateSave();
  Play(1);
  auto* m = manager->levelMeter.Get();
  // Both levels begin at 5 stars, so the span to divide by is 0. levelMax is off, so that Init
  // works the ratio out instead of showing the full gauge.
  save->currentLevel = Mst_Level{1, 5, 1, 1};
  save->nextLevel = Mst_Level{2, 5, 1, 1};
  save->levelMax = false;
  m->Init();
  EXPECT_EQ(m->ratio, 0.0f);
  m->AddHaveStar(2);
  EXPECT_FALSE(std::isnan(m->ratio));
  EXPECT_FALSE(std::isnan(m->ratioPlus));
  // A NaN fails this comparison too, so it also guards the fill that is really drawn.
  EXPECT_GE(m->levelMeter.Get()->fillAmount, 0.0f);
}

TEST_F(LevelTest, AtTheHighestLevelTheMeterIsFullAndCallsBackAtOnce) {
  CreateSave();
  Play(1);
  auto* m = manager->levelMeter.Get();
  save->levelMax = true;
  m->Init();
  EXPECT_EQ(m->levelMeter.Get()->fillAmount, 1.0f);
  EXPECT_EQ(m->levelMaxLabel.Get()->text(), "MAX");
  bool called = false;
  // CloseLevelUpAnime leaves its trace in the manager's endFlag. No frame is run between
  // AddHaveStar and the reading of it, which shows that a meter at the highest level calls back
  // within the call itself, with no fill to wait for.
  m->callMethod = Zorvan::CallMethod(&manager->gameObject(), "CloseLevelUpAnime");
  m->AddHaveStar(3);
  called = manager->endFlag;
  EXPECT_TRUE(called);
}

// The two refusals each lack one condition: level 5 with newUser at 0, then newUser at 1 with
// level 6. The case that opens the window comes last, since an open window would spoil the checks
// for a closed one.
TEST_F(LevelTest, UnlockNoticeOnlyForLevelLockedPlayersAtANamedLevel) {
  CreateSave();
  Play(1);
  auto* up = manager->levelUpManager.Get();
  save->data.level = 5;
  save->data.newUser = 0;
  up->CheckUnlock();
  EXPECT_FALSE(stage::PopupOpen(up->levelUpUnlockWindow));
  save->data.newUser = 1;
  save->data.level = 6;
  up->CheckUnlock();
  EXPECT_FALSE(stage::PopupOpen(up->levelUpUnlockWindow));
  save->data.level = 5;
  up->CheckUnlock();
  EXPECT_TRUE(stage::PopupOpen(up->levelUpUnlockWindow));
}

// Pops and falls of the board the stage scene builds: silent under either mute flag.
TEST_F(ItemsTest, TheBoardsPopsAndFallsAreSilentUnderEitherMuteFlag) {
  auto* s = CreateSave();
  Play(1);
  auto* display = dynamic_cast<bubble::BoardDisplay*>(board->view());
  ASSERT_TRUE(display);
  // One of the board's own bubble copies, used here directly so that pop and fall can be started
  // without playing a shot.
  Bubble* copy = display->fallBubble(0, 0);
  ASSERT_TRUE(copy);
  engine::Audio& audio = engine->Service<engine::Audio>();
  struct Case {
    bool music, effects, sound;
  };
  for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                 Case{true, true, false}}) {
    s->data.muteFlag = c.music;
    s->data.muteSEFlag = c.effects;
    // Silences what the previous step left, so the voice count is that of this pop alone. The same
    // is done again before the fall.
    audio.StopAll();
    // Needed for the cases that expect a sound: the stage's warm-up leaves copies with this flag
    // off, and a silent copy would make the muted cases pass for the wrong reason.
    copy->soundFlag = true;
    copy->gameObject().SetActive(true);
    copy->ReleaseTweenStart(30);
    EXPECT_EQ(audio.voices(), c.sound ? 1 : 0) << "pop " << c.music << c.effects;
    audio.StopAll();
    copy->gameObject().SetActive(true);
    // The fall is started and ended in one go, without frames between, because its sound is
    // counted after the end and the way down does not matter here.
    copy->FallTweenStart();
    copy->FallTweenEnd();
    EXPECT_EQ(audio.voices(), c.sound ? 1 : 0) << "fall " << c.music << c.effects;
  }
}

}  // namespace

namespace {

// The build plays one effect, one fall and one pop out of sight and silently, so the first real
// ones of the stage find their pictures ready; all of it is over before the board is played.
TEST_F(ItemsTest, TheBuildWarmsUpAnEffectAFallAndAPopOutOfSightAndSilently) {
  CreateSave();
  Play(1);
  auto* display = dynamic_cast<bubble::BoardDisplay*>(board->view());
  ASSERT_TRUE(display);
  namespace metrics = bubble::metrics;
  // The warm-up uses copies from the end of the last row: the last column falls and the one before
  // it pops. Both must still be running when Play returns, or there would be nothing left to
  // observe.
  Bubble* fall = display->fallBubble(metrics::kColumns - 1, metrics::kRows - 1);
  Bubble* pop = display->fallBubble(metrics::kColumns - 2, metrics::kRows - 1);
  ASSERT_TRUE(fall->gameObject().activeSelf());
  ASSERT_TRUE(pop->gameObject().activeSelf());
  EXPECT_EQ(fall->status, bubble::Status::Fall);
  for (Bubble* b : {fall, pop}) {
    EXPECT_FALSE(b->soundFlag);
    // Far to the left of the board, which is what keeps the copies out of sight while they are
    // active.
    EXPECT_FLOAT_EQ(b->transform().localPosition.x, -2000.0f);
  }
  engine::Audio& audio = engine->Service<engine::Audio>();
  // The voices already sounding are the baseline. Each frame of the warm-up may not exceed it, and
  // the loop gives up after 300 frames so a copy that does not finish fails the checks below
  // instead of hanging.
  int voices = audio.voices();
  for (int f = 0; f < 300 && (fall->gameObject().activeSelf() || pop->gameObject().activeSelf());
       ++f) {
    engine->Frame();
    EXPECT_LE(audio.voices(), voices);
  }
  EXPECT_FALSE(fall->gameObject().activeSelf());
  EXPECT_FALSE(pop->gameObject().activeSelf());
  // A pop changes the picture's scale, so the copy must be back at its own spriteScale, or its
  // first real use would start at the wrong size.
  EXPECT_FLOAT_EQ(pop->sprite.Get()->transform().localScale.x, pop->spriteScale.x);
}

}  // namespace
