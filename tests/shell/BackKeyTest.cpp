// The back key closes the window on top first, one press one window, and only with none open does
// the screen's own rule apply (the map goes to the title). The map's windows, and the stage's
// gear, its shop and a purchase dialog stacked over each other, on the real scenes and wiring.
#include <gtest/gtest.h>

#include <functional>

#include "engine/WindowStack.h"
#include "events/EventRankingManager.h"
#include "events/RouletteManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "scenes/SceneList.h"
#include "shell/GearSetting.h"
#include "shell/Header.h"
#include "shell/MessageWindow.h"
#include "shell/PageOpener.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShareButtons.h"
#include "stage/MapWindow.h"
#include "stage/ResultWindow.h"
#include "stage/StageIcon.h"
#include "stage/StageSelectManager.h"
#include "stage/UnlockManager.h"
#include "support/DiamondCountForTests.h"

using namespace shelltest;

namespace {

class BackKeyTest : public ShellTest {
 protected:
  BackKeyTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
    engine().SetInputSource(&script);
    engine().LoadSceneNow("Start");
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      SceneManager2* l = SceneManager2::instance();
      if (i > 5 && l && !l->busy()) break;
    }
    Frames(30);
  }
  void Go(const char* scene) {
    SceneManager2::instance()->Load(scene);
    Settle();
    ASSERT_EQ(engine().activeSceneName(), scene);
  }
  void Back() {
    script.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    Frames(2);
    Frames(61);  // the key's one-second lock runs out, the window's animation ends
  }
  std::vector<engine::GameObject*> Open() { return engine().Service<engine::WindowStack>().Open(); }
  template <class T>
  T* Find() {
    return engine().FindObjectOfType<T>(true);
  }
  engine::ScriptedInput script;
};

TEST_F(BackKeyTest, OverTheMapEachWindowClosesAloneAndOnlyThenTheMapGoesToTheTitle) {
  store.record.newUser = 1;
  store.record.level = 1;
  Go("StageSelect000");
  struct Case {
    const char* name;
    std::function<engine::GameObject*()> open;
  } cases[] = {
      {"ready window",
       [&]() -> engine::GameObject* {
         StageSelectManager* m = Find<StageSelectManager>();
         StageIcon* icon = nullptr;
         for (StageIcon* i : engine().FindObjectsOfType<StageIcon>(true))
           if (i->stageIndex == 1) icon = i;
         m->OpenReadyWindow(icon);
         return m->readyWindow.Get();
       }},
      {"event window",
       [&]() -> engine::GameObject* {
         EventRankingManager* m = EventRankingManager::Current();
         m->eventWindow->Open();
         return &m->eventWindow->gameObject();
       }},
      {"weekly event window",
       [&]() -> engine::GameObject* {
         WeeklyEventRankingManager* m = WeeklyEventRankingManager::Current();
         m->eventWindow->Open();
         return &m->eventWindow->gameObject();
       }},
      {"level-lock popup",
       [&]() -> engine::GameObject* {
         Header* h = Find<Header>();
         h->CheckLevel(15, true);
         return &h->levelShortageWindow->gameObject();
       }},
      {"unlock popup",
       [&]() -> engine::GameObject* {
         UnlockManager* u = Find<UnlockManager>();
         mapwindow::Open(u->unlockWindow.Get());
         return u->unlockWindow.Get();
       }},
      {"no-life window",
       [&]() -> engine::GameObject* {
         StageSelectManager* m = Find<StageSelectManager>();
         mapwindow::Open(m->noLifeWindow.Get());
         return m->noLifeWindow.Get();
       }},
  };
  for (const Case& c : cases) {
    engine::GameObject* w = c.open();
    ASSERT_TRUE(w) << c.name;
    Frames(30);
    ASSERT_TRUE(mapwindow::IsOpen(w)) << c.name;
    Back();
    EXPECT_FALSE(mapwindow::IsOpen(w)) << c.name;
    EXPECT_EQ(engine().activeSceneName(), "StageSelect000") << c.name;
    EXPECT_TRUE(Open().empty()) << c.name;
  }
  // A popup over the ready window goes first, then the ready window, then the map.
  cases[0].open();
  Frames(30);
  cases[3].open();
  Frames(30);
  ASSERT_EQ(Open().size(), 2u);
  Back();
  ASSERT_EQ(Open().size(), 1u);
  EXPECT_EQ(Open()[0], Find<StageSelectManager>()->readyWindow.Get());
  Back();
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(engine().activeSceneName(), "StageSelect000");
  Back();
  Settle();
  EXPECT_EQ(engine().activeSceneName(), "Title");
}

TEST_F(BackKeyTest, InAStageTheDialogOverTheShopOverTheGearClosesFirst) {
  DiamondCountForTests::Set(store.record.diamondPoint, 100);
  Go("Stage");
  GearSetting* gear = Find<GearSetting>();
  ASSERT_TRUE(gear);
  gear->gameObject().SendMessage("Open");
  Frames(20);
  ASSERT_TRUE(gear->openFlag);
  gear->OpenShop();
  Frames(30);
  MessageWindow* shop = gear->shopPopup ? gear->shopPopup() : nullptr;
  ASSERT_TRUE(shop && shop->openFlag());
  BuyDiamondButton* buy = nullptr;
  for (BuyDiamondButton* b : engine().FindObjectsOfType<BuyDiamondButton>())
    if (b->gameObject().transform().IsChildOf(&shop->transform())) buy = b;
  ASSERT_TRUE(buy);
  buy->gameObject().SendMessage("OnClick");
  Frames(30);
  BuyDiamondWindow* dialog = buy->buyDiamondWindow.Get();
  ASSERT_TRUE(dialog && dialog->IsOpen());

  Back();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(shop->openFlag());
  EXPECT_TRUE(gear->openFlag);
  Back();
  EXPECT_FALSE(shop->openFlag());
  EXPECT_TRUE(gear->openFlag);
  Back();
  EXPECT_FALSE(gear->openFlag);
  EXPECT_EQ(engine().activeSceneName(), "Stage");
}

// The roulette goes by its own steps: the back key neither closes the wheel nor takes the map to
// the title while it drops in or spins, and the day's spin stays owed until it is spun. The prize
// popup's back key is its OK, which puts the wheel away; then the map's own rule applies again.
TEST_F(BackKeyTest, TheRouletteRefusesTheBackKeyAndTheMapStays) {
  Go("StageSelect000");
  RouletteManager* r = Find<RouletteManager>();
  ASSERT_TRUE(r);
  RouletteManager::RouletteBonusFlag = true;
  RouletteManager::roulette_list.clear();
  for (int vol : {2, 3}) {
    RouletteManager::RouletteList row;
    row.id = vol, row.r_id = RouletteManager::NormalWheel, row.weight = 50;
    row.e_cat = static_cast<int>(ShopCategory::Diamond), row.e_vol = vol;
    RouletteManager::roulette_list.push_back(row);
  }
  SaveData* save = SaveData::instance;
  const int diamonds = save->data.diamondPoint;
  r->TouchStart();
  Frames(10);
  Back();  // while it drops in
  ASSERT_EQ(engine().activeSceneName(), "StageSelect000");
  EXPECT_TRUE(r->activeFalseObject->activeSelf());
  EXPECT_TRUE(RouletteManager::RouletteBonusFlag) << "the day's spin stays";
  for (int i = 0; i < 400 && !r->rouletteOkFlag; ++i) Frames(1);
  ASSERT_TRUE(r->rouletteOkFlag);
  r->CatStart();
  Frames(5);
  Back();  // while it spins
  ASSERT_EQ(engine().activeSceneName(), "StageSelect000");
  EXPECT_TRUE(r->activeFalseObject->activeSelf());
  for (int i = 0; i < 2000 && r->RouletteFlag; ++i) Frames(1);
  Frames(40);
  ASSERT_TRUE(r->getItemWindow->openFlag());
  const int prize = save->data.diamondPoint - diamonds;
  EXPECT_TRUE(prize == 2 || prize == 3) << prize;
  Back();  // the prize's OK
  Frames(40);
  EXPECT_FALSE(r->activeFalseObject->activeSelf());
  EXPECT_EQ(save->data.diamondPoint, diamonds + prize);
  EXPECT_EQ(engine().activeSceneName(), "StageSelect000");
  EXPECT_TRUE(Open().empty());
  Back();
  Settle();
  EXPECT_EQ(engine().activeSceneName(), "Title");
}

// Over the stage's result the "Your post" sheet closes by the back key as by its Close, after
// the notice that the page could not be opened; the result itself then holds the key.
TEST_F(BackKeyTest, OverTheResultTheShareSheetClosesAfterItsNotice) {
  Go("Stage");
  ResultWindow* result = Find<ResultWindow>();
  ASSERT_TRUE(result);
  result->Open();
  Frames(120);
  NormalTweetButton* share = nullptr;
  for (NormalTweetButton* b : engine().FindObjectsOfType<NormalTweetButton>(true))
    if (b->transform().IsChildOf(&result->transform())) share = b;
  ASSERT_TRUE(share);
  MessageWindow* sheet = share->gameObject().GetComponentInChildren<MessageWindow>(true);
  ASSERT_TRUE(sheet);
  const size_t under = Open().size();  // the result holds the key
  sheet->Open();
  Frames(30);
  ASSERT_TRUE(sheet->openFlag());
  // The post found no page opener.
  shell::PageOpener::SayNotOpened("https://twitter.com/intent/tweet?text=fizzmelt");
  Frames(5);
  ASSERT_EQ(Open().size(), under + 2) << "the notice over the sheet";
  Back();
  EXPECT_TRUE(sheet->openFlag());
  ASSERT_EQ(Open().size(), under + 1);
  Back();
  EXPECT_FALSE(sheet->openFlag());
  EXPECT_TRUE(result->gameObject().activeInHierarchy());
  Back();
  EXPECT_TRUE(result->gameObject().activeInHierarchy());
  EXPECT_EQ(engine().activeSceneName(), "Stage");
}

}  // namespace
