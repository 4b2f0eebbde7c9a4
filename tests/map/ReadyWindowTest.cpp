// The road from a stage icon through the ready window into the stage, the items, and the
// unlocking of the next stage after a first clear.
#include <gtest/gtest.h>

#include <algorithm>

#include "MapFixture.h"
#include "engine/WindowStack.h"
#include "events/EventRankingManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shop/services/PromotionViews.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/DiamondShop.h"
#include "stage/ResultHeader.h"
#include "stage/StageItem.h"
#include "stage/StageNeeds.h"
#include "stage/UnlockManager.h"
#include "support/DiamondCountForTests.h"

namespace maptest {
namespace {

class ReadyWindowTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    DataNeeds::Get().loadScene = [this](const std::string& name) { loads.push_back(name); };
  }
  void TearDown() override {
    DataNeeds::Reset();
    MapTest::TearDown();
  }
  StageItem* Slot(StageSelectManager::Item i) { return Manager()->Slot(i); }
  std::vector<std::string> loads;
};

TEST_F(ReadyWindowTest, TappingAnOpenIconOpensItsReadyWindowOnce) {
  SetStars({3, 1});
  OpenMap();
  Tap(Icon(2)->gameObject());
  ASSERT_TRUE(ReadyOpen());
  EXPECT_TRUE(StageSelectManager::ReadyActive);
  EXPECT_EQ(WorldManager::GetStageNumber(), 2);
  EXPECT_EQ(LabelText(Manager()->stageNumLabel), "STAGE:2");
  auto& stars = Manager()->readyStars;
  EXPECT_EQ(stars[0]->spriteName, "result_star_1");
  EXPECT_EQ(stars[0]->width, 110);
  EXPECT_EQ(stars[1]->spriteName, "result_star_2");
  EXPECT_EQ(Manager()->playAnalyticsLabel, "StageSelect_Stage_2");
  // A second tap on another icon while the window is open does nothing.
  Icon(1)->LoadStage();
  EXPECT_EQ(WorldManager::GetStageNumber(), 2);
  // A locked icon cannot be tapped at all.
  Manager()->CloseReadyWindow();
  engine->RunFrames(30);
  EXPECT_FALSE(StageSelectManager::ReadyActive);
  Tap(Icon(4)->gameObject());
  EXPECT_FALSE(ReadyOpen());
}

// The header's event windows and the ready window hold one lock: while one is up the other
// waits, and closing it frees the lock for the next.
TEST_F(ReadyWindowTest, TheEventWindowsAndTheReadyWindowNeverOpenOverEachOther) {
  SetStars({3, 1});
  save->data.newUser = 0;  // no level lock on the event buttons
  OpenMap();
  Header* header = engine->FindObjectOfType<Header>();
  ASSERT_NE(header, nullptr);
  struct Case {
    EventWindowBase* manager;
    void (Header::*open)();
  };
  for (Case c : {Case{EventRankingManager::Current(), &Header::OpenEventWindow},
                 Case{WeeklyEventRankingManager::Current(), &Header::OpenWeeklyEventWindow}}) {
    ASSERT_NE(c.manager, nullptr);
    MessageWindow* eventWindow = c.manager->eventWindow.Get();
    (header->*c.open)();
    engine->RunFrames(30);
    ASSERT_TRUE(eventWindow->openFlag());
    EXPECT_TRUE(StageSelectManager::ReadyActive);
    Icon(2)->LoadStage();
    EXPECT_FALSE(ReadyOpen());
    c.manager->CloseEventWindow();
    engine->RunFrames(30);
    EXPECT_FALSE(StageSelectManager::ReadyActive);

    Tap(Icon(2)->gameObject());
    ASSERT_TRUE(ReadyOpen());
    (header->*c.open)();
    engine->RunFrames(30);
    EXPECT_FALSE(eventWindow->openFlag());
    Manager()->CloseReadyWindow();
    engine->RunFrames(30);
  }
}

TEST_F(ReadyWindowTest, PlaySpendsOneLifeAndLoadsTheStage) {
  OpenMap();
  Tap(Icon(1)->gameObject());
  ASSERT_TRUE(ReadyOpen());
  int lives = save->data.chancePoint;
  engine->RunFrames(30);  // the window's opening animation
  Tap(*Manager()->playButton.Get());
  engine->RunFrames(120);  // the heart flies to the Play button, then "PlayStage"
  EXPECT_EQ(save->data.chancePoint, lives - 1);
  ASSERT_EQ(loads, std::vector<std::string>{"Stage"});
}

// The heart that flies to Play belongs to the ready window on its way, so it is drawn over the
// window, and it lands on the button it flies to; its burst plays there, over the window too.
TEST_F(ReadyWindowTest, TheFlyingHeartIsDrawnOverTheReadyWindowAndLandsOnPlay) {
  OpenMap();
  Tap(Icon(1)->gameObject());
  ASSERT_TRUE(ReadyOpen());
  engine->RunFrames(30);
  Heart* hearts = engine->FindObjectOfType<Heart>();
  ASSERT_TRUE(hearts);
  int index = std::clamp(save->data.chancePoint - 1, 0, 4);
  engine::Vector3 from = hearts->heartList[index].Get()->transform().position();
  float lookedWidth = hearts->heartList[index].Get()->transform().lossyScale().x;
  Manager()->Play();  // what the Play button's tap runs
  engine::UISprite* flying = hearts->moveHeart.Get();
  ASSERT_TRUE(flying);
  engine::GameObject* window = Manager()->readyWindow.Get();
  engine::GameObject* play = Manager()->playButton.Get();
  EXPECT_TRUE(flying->transform().IsChildOf(&window->transform()));
  const engine::WindowStack& stack = engine->Service<engine::WindowStack>();
  EXPECT_GT(stack.RankOf(flying->gameObject()), 0);
  EXPECT_EQ(stack.RankOf(flying->gameObject()), stack.RankOf(*play));
  // It sets off from the heart it copies, as large as that heart looks.
  engine::Vector3 start = flying->transform().position();
  EXPECT_NEAR(start.x, from.x, 20);
  EXPECT_NEAR(start.y, from.y, 20);
  EXPECT_NEAR(flying->transform().lossyScale().x, lookedWidth, 0.25f * lookedWidth);
  engine->RunFrames(78);  // 1.25 s of flight
  engine::Vector3 at = flying->transform().position(), to = play->transform().position();
  EXPECT_NEAR(at.x, to.x, 1.0f);
  EXPECT_NEAR(at.y, to.y, 1.0f);
  engine::GameObject* burst = hearts->heartParticle.Get();
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->transform().IsChildOf(&window->transform()));
  EXPECT_EQ(stack.RankOf(*burst), stack.RankOf(*play));
}

// The no-life window's promotion entry opens the page of the other apps; with no page to open
// it is not offered.
TEST_F(ReadyWindowTest, TheNoLifeWindowOffersTheAppsOnlyWithAPromotion) {
  save->data.chancePoint = 0;
  auto had = StageNeeds::Get().hasAppPromotion;
  for (bool promotion : {false, true}) {
    StageNeeds::Get().hasAppPromotion = [promotion] { return promotion; };
    OpenMap();
    NoLifeWindow* w = engine->FindObjectOfType<NoLifeWindow>(true);
    ASSERT_TRUE(w);
    engine::GameObject* app = w->appButton.Get();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->GetComponent<shop::PromotionPageButton>());
    EXPECT_TRUE(app->transform().IsChildOf(&w->noLifeWindow.Get()->transform()));
    EXPECT_EQ(app->activeSelf(), promotion);
  }
  StageNeeds::Get().hasAppPromotion = had;
}

TEST_F(ReadyWindowTest, NoLivesOpensTheNoLifeWindowAndSpendsNothing) {
  save->data.chancePoint = 0;
  OpenMap();
  auto lifePack = MapNeeds::Get().openLifeShop;
  int shops = 0;
  MapNeeds::Get().openLifeShop = [&] { return ++shops > 0; };
  Tap(Icon(1)->gameObject(), 40);
  ASSERT_TRUE(ReadyOpen());
  Tap(*Manager()->playButton.Get(), 30);
  engine::GameObject* noLife = Manager()->noLifeWindow.Get();
  ASSERT_TRUE(noLife);
  EXPECT_TRUE(mapwindow::IsOpen(noLife));
  EXPECT_EQ(shops, 0);
  // Its refill opens the life pack in its place.
  engine::GameObject* refill = engine->FindIncludingInactive("Life Refill");
  ASSERT_TRUE(refill);
  Tap(*refill, 30);
  EXPECT_EQ(shops, 1);
  EXPECT_FALSE(mapwindow::IsOpen(noLife));
  EXPECT_TRUE(loads.empty());
  // The map's life shop is the shop's life pack.
  EXPECT_TRUE(lifePack());
  // Free difficult stages play without lives.
  ResetMapState();
  MapNeeds::Get().playSound = [](MainManager::SoundType) {};
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  DiamondShop::DifficultStageFree = true;
  OpenMap();
  Manager()->OpenReadyWindow(Icon(1));
  Manager()->Play();
  engine->RunFrames(120);
  EXPECT_EQ(save->data.chancePoint, 0);
  EXPECT_EQ(loads, std::vector<std::string>{"Stage"});
}

TEST_F(ReadyWindowTest, ItemsOpenWithProgressInTheNormalWorldOnly) {
  using I = StageSelectManager::Item;
  struct Case {
    int entries;
    bool allColor, bomb, same, reflection;
  } cases[] = {{0, false, false, false, false},
               {4, true, false, false, false},
               {9, true, true, false, false},
               {19, true, true, true, false},
               {29, true, true, true, true}};
  for (const auto& c : cases) {
    ResetMapState();
    SetStars(std::vector<int>(c.entries, 1));
    OpenMap();
    Manager()->OpenReadyWindow(Icon(1));
    EXPECT_EQ(!Slot(I::AllColor)->locked(), c.allColor) << c.entries;
    EXPECT_EQ(!Slot(I::Bomb)->locked(), c.bomb) << c.entries;
    EXPECT_EQ(!Slot(I::SameColor)->locked(), c.same) << c.entries;
    EXPECT_EQ(!Slot(I::Reflection)->locked(), c.reflection) << c.entries;
    engine->LoadSceneNow("Title");
  }
  ResetMapState();
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  OpenMap();
  Manager()->OpenReadyWindow(Icon(1));
  for (I i : {I::AllColor, I::Bomb, I::SameColor, I::Reflection}) EXPECT_FALSE(Slot(i)->locked());
}

// A tap on a locked slot says from which stage the item opens, in the player's language.
TEST_F(ReadyWindowTest, ALockedItemSlotSaysWhenItOpens) {
  using I = StageSelectManager::Item;
  for (bool english : {false, true}) {
    ResetMapState();
    int language = english ? MainManager::languageEnglish : MainManager::languageJapanese;
    engine->preferences().SetInt(MainManager::settingLanguageKey, language);
    engine->preferences().SetInt(MainManager::settingButtonLanguageKey, language);
    SetStars({});
    OpenMap();
    Manager()->OpenReadyWindow(Icon(1));
    ASSERT_TRUE(Slot(I::Bomb)->locked());
    Manager()->UseItem("Bomb");
    std::string n = std::to_string(StageSelectManager::UNLOCK_BOMB_BUBBLE);
    EXPECT_EQ(LabelText(Manager()->itemHelpLabel),
              english ? "This item opens at stage " + n + "."
                      : "このアイテムはステージ" + n + "から使えるよ！");
    EXPECT_FALSE(Slot(I::Bomb)->checked());
    engine->LoadSceneNow("Title");
  }
}

TEST_F(ReadyWindowTest, UnownedItemsReserveDiamondsAndAreChargedOnPlay) {
  using I = StageSelectManager::Item;
  SetStars(std::vector<int>(30, 1));
  DiamondCountForTests::Set(save->data.diamondPoint, 12);
  save->data.bombBubblePoint = 2;
  OpenMap();
  Manager()->OpenReadyWindow(Icon(1));
  int price = BuyDiamondButton::GetPriceButton(Slot(I::AllColor)->buyItemType);
  ASSERT_EQ(price, 5);

  // An owned item reserves nothing.
  Manager()->UseItem("Bomb");
  EXPECT_TRUE(Slot(I::Bomb)->checked());
  EXPECT_EQ(Manager()->ReservedDiamonds(), 0);
  // Unowned ones reserve their price; the header shows the diamonds left free.
  Manager()->UseItem("AllColor");
  Manager()->UseItem("SameColor");
  EXPECT_EQ(Manager()->ReservedDiamonds(), 10);
  auto* header = engine->FindObjectOfType<Header>();
  ASSERT_TRUE(header);
  EXPECT_EQ(header->diamondNumDummy->text(), "2");
  EXPECT_TRUE(header->diamondNumDummy->gameObject().activeSelf());
  // Only 2 free diamonds: a third unowned item opens the shortage popup and stays unticked.
  Manager()->UseItem("Reflection");
  EXPECT_FALSE(Slot(I::Reflection)->checked());
  EXPECT_TRUE(mapwindow::IsOpen(Manager()->diamondShopWindow.Get()));
  EXPECT_FALSE(BubbleManager::itemUseFlag[static_cast<int>(I::Reflection)]);
  mapwindow::Close(Manager()->diamondShopWindow.Get());
  // Unticking always works and gives the reservation back.
  Manager()->UseItem("SameColor");
  EXPECT_FALSE(Slot(I::SameColor)->checked());
  EXPECT_EQ(Manager()->ReservedDiamonds(), 5);

  Manager()->Play();
  EXPECT_EQ(save->data.diamondPoint, 7);
  EXPECT_EQ(save->data.allColorBubblePoint, 1);  // the bought piece, used by the board
  EXPECT_EQ(save->data.bombBubblePoint, 2);
  EXPECT_TRUE(BubbleManager::itemUseFlag[static_cast<int>(I::AllColor)]);
  EXPECT_TRUE(BubbleManager::itemUseFlag[static_cast<int>(I::Bomb)]);
  EXPECT_FALSE(BubbleManager::itemUseFlag[static_cast<int>(I::SameColor)]);
  EXPECT_EQ(Manager()->ReservedDiamonds(), 0);
}

TEST_F(ReadyWindowTest, ADiamondShortageAtPlayOpensTheShopInsteadOfGoingNegative) {
  SetStars(std::vector<int>(30, 1));
  DiamondCountForTests::Set(save->data.diamondPoint, 5);
  OpenMap();
  Manager()->OpenReadyWindow(Icon(1));
  Manager()->UseItem("AllColor");
  ASSERT_EQ(Manager()->ReservedDiamonds(), 5);
  DiamondCountForTests::Set(save->data.diamondPoint, 3);  // spent elsewhere since the tick
  int shops = 0;
  MapNeeds::Get().openDiamondShop = [&] { ++shops; };
  Manager()->Play();
  engine->RunFrames(60);
  EXPECT_EQ(save->data.diamondPoint, 3);
  EXPECT_EQ(save->data.allColorBubblePoint, 0);
  EXPECT_EQ(shops, 1);
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(save->data.chancePoint, 5);
}

TEST_F(ReadyWindowTest, TicksSetTheBoardsItemsWhateverAnEarlierVisitLeft) {
  using I = StageSelectManager::Item;
  SetStars(std::vector<int>(30, 1));
  DiamondCountForTests::Set(save->data.diamondPoint, 20);
  // Flags left from a visit that ticked items and never reached a stage.
  BubbleManager::SetItemUseFlag(static_cast<int>(I::AllColor), true);
  BubbleManager::SetItemUseFlag(static_cast<int>(I::SameColor), true);
  OpenMap();
  Manager()->OpenReadyWindow(Icon(1));
  ASSERT_FALSE(Slot(I::AllColor)->checked());
  Manager()->UseItem("AllColor");
  EXPECT_TRUE(Slot(I::AllColor)->checked());
  EXPECT_TRUE(BubbleManager::itemUseFlag[static_cast<int>(I::AllColor)]);
  Manager()->Play();
  // Only the ticked, paid item reaches the board; the unticked one is not given away.
  EXPECT_EQ(save->data.diamondPoint, 15);
  EXPECT_TRUE(BubbleManager::itemUseFlag[static_cast<int>(I::AllColor)]);
  EXPECT_FALSE(BubbleManager::itemUseFlag[static_cast<int>(I::SameColor)]);
}

TEST_F(ReadyWindowTest, AFirstClearUnlocksTheNextStageIntoItsReadyWindow) {
  // Stage 1 just cleared for the first time: the stage play manager moved on to stage 2.
  SetStars({3});
  StageSelectManager::firstFlag = false;
  WorldManager::SetStageNumber(2);
  StageMapManager::SetNextStageMotion();
  OpenMap(1);
  EXPECT_TRUE(Manager()->animeFilter->activeSelf());
  engine->RunFrames(2);
  StageIcon* two = Icon(2);
  EXPECT_TRUE(two->unlockFlag);
  EXPECT_TRUE(two->lockIcon->gameObject().activeSelf());  // spins away
  EXPECT_FALSE(two->sprite->gameObject().activeSelf());
  EXPECT_FALSE(ReadyOpen());
  engine->RunFrames(100);  // delay and spin: the particle plays with the opening sound
  EXPECT_EQ(sounds, std::vector<MainManager::SoundType>{MainManager::SoundType::StageOpen});
  EXPECT_TRUE(two->sprite->gameObject().activeSelf());
  engine->RunFrames(100);  // the picture bounces back in
  EXPECT_FALSE(Manager()->animeFilter->activeSelf());
  EXPECT_FALSE(StageMapManager::autoNextStageOpen);
  // The house opens with stage 2: its announcement comes first, the ready window once it closed.
  engine::GameObject* unlock = Manager()->unlockManager->unlockWindow.Get();
  EXPECT_TRUE(mapwindow::IsOpen(unlock));
  EXPECT_FALSE(ReadyOpen());
  EXPECT_TRUE(StageSelectManager::ReadyActive);  // the map's other windows wait as well
  mapwindow::Close(unlock);
  engine->RunFrames(40);
  EXPECT_TRUE(ReadyOpen());
  EXPECT_EQ(LabelText(Manager()->stageNumLabel), "STAGE:2");
}

TEST_F(ReadyWindowTest, AReplayUnlocksNothing) {
  SetStars({3, 2});
  StageSelectManager::firstFlag = false;
  WorldManager::SetStageNumber(1);
  OpenMap();
  engine->RunFrames(200);
  EXPECT_FALSE(ReadyOpen());
  EXPECT_FALSE(Manager()->animeFilter->activeSelf());
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(Icon(3)->unlockFlag);
  EXPECT_FALSE(Icon(3)->lockIcon->gameObject().activeSelf());
}

TEST_F(ReadyWindowTest, ReachingStageFiveGrantsTheAllColourItemAlreadyTicked) {
  SetStars({1, 1, 1, 2});
  StageSelectManager::firstFlag = false;
  WorldManager::SetStageNumber(5);
  StageMapManager::SetNextStageMotion();
  OpenMap();
  engine->RunFrames(220);
  ASSERT_TRUE(mapwindow::IsOpen(Manager()->unlockManager->unlockWindow.Get()));
  EXPECT_FALSE(ReadyOpen());
  mapwindow::Close(Manager()->unlockManager->unlockWindow.Get());
  engine->RunFrames(40);
  ASSERT_TRUE(ReadyOpen());
  EXPECT_EQ(save->data.allColorBubblePoint, 1);
  StageItem* slot = Manager()->Slot(StageSelectManager::Item::AllColor);
  EXPECT_TRUE(slot->checked());
  EXPECT_TRUE(BubbleManager::itemUseFlag[static_cast<int>(StageSelectManager::Item::AllColor)]);
  EXPECT_EQ(StageSelectManager::ItemDefaultUseNo, StageSelectManager::Item::Max);
  EXPECT_EQ(Manager()->ReservedDiamonds(), 0);
}

TEST_F(ReadyWindowTest, AGameOverReopensTheReadyWindowOfTheStage) {
  SetStars({3});
  StageSelectManager::firstFlag = false;
  WorldManager::SetStageNumber(2);
  StageSelectManager::ReadyWindowStartOpen = true;
  OpenMap();
  EXPECT_TRUE(ReadyOpen());
  EXPECT_FALSE(StageSelectManager::ReadyWindowStartOpen);
  EXPECT_EQ(LabelText(Manager()->stageNumLabel), "STAGE:2");
}

TEST_F(ReadyWindowTest, WorldSwitchesChangeTheWorldAndPage) {
  OpenMap();
  StageSelectManager::firstFlag = false;
  Manager()->SetDifficultWorld();
  EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Difficult);
  EXPECT_TRUE(StageSelectManager::firstFlag);
  EXPECT_TRUE(Manager()->animeFilter->activeSelf());
  Manager()->SetEvent1World();
  EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Event1);
  Manager()->SetNormalMap();
  EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Normal);
  EXPECT_FALSE(StageData::OldMapEventFlag());
  EXPECT_EQ(loads.back(), "StageSelect000");
  int page = WorldManager::GetWorldNumber();
  Manager()->SetNextWorld();
  EXPECT_EQ(WorldManager::GetWorldNumber(), page + 1);
  EXPECT_EQ(sounds.back(), MainManager::SoundType::BookFlip);
}

}  // namespace
}  // namespace maptest
