/*
 * Drives the header bar, the click relays and the two scene switchers by setting up player data,
 * clicking, stepping frames and reading the widgets. Player values come from the fixture's store,
 * while shop switches and the life window go through replaceable functions in ShellNeeds. Clicks
 * are sent by calling OnClick or by message name, the way the buttons reach their receivers. Scene
 * changes need several frames to finish, so their results are read only after stepping. Settings
 * held in statics, such as the world mode, outlive a test and are put back.
 */
#include "data/WorldManager.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "foundation/TouchUtility.h"
#include "shell/Header.h"
#include "shell/SceneChrome.h"
#include "shell/SceneManager.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellNeeds.h"
#include "shell/TouchMessage.h"
#include "support/DiamondCountForTests.h"
#include "support/LogCapture.h"

using namespace shelltest;

namespace {

// A receiver for the relay tests. Messages arrive by name through the bound table, so a method
// left out of BindMethods couldn't be reached. Hello records its argument, and Fail throws to show
// what a relay does when a receiver breaks.
struct Target : engine::Behaviour<Target> {
  std::vector<std::string> heard;
  void Hello(const std::string& p) { heard.push_back(p); }
  void Fail(const std::string&) { throw std::runtime_error("broken receiver"); }
  static void BindMethods(engine::MethodTable& t) {
    t.Bind("Hello", &Target::Hello);
    t.Bind("Fail", &Target::Fail);
  }
};

class HeaderAndButtonsTest : public ShellTest {
 protected:
  // The two scenes build nothing, so a load shows only in the active scene's name and in the
  // objects it removes. The switcher's object is off while the component is added and fadeTime
  // set, so the zero fade is in place before it becomes active.
  HeaderAndButtonsTest() {
    engine::SceneRegistry::Register("Here", [](engine::Engine&) {});
    engine::SceneRegistry::Register("There", [](engine::Engine&) {});
    engine().LoadSceneNow("Here");
    engine::GameObject* o = engine().CreateObject("SceneManager2");
    o->SetActive(false);
    o->AddComponent<SceneManager2>()->fadeTime = 0;
    o->SetActive(true);
  }
  Header* MakeHeader() {
    engine::UIRoot* root = engine::UIRoot::Create(engine());
    return shell::AddHeader(engine(), *root);
  }
};

TEST_F(HeaderAndButtonsTest, LevelLockOpensItsWindowWithTheLevelNeeded) {
  Header* h = MakeHeader();
  engine::GameObject* w = engine().CreateObject("Level Window");
  auto* popup = w->AddComponent<MessageWindow>();
  auto* text = engine().CreateObject("Text", &w->transform())->AddComponent<engine::UILabel>();
  popup->textMesh = text;
  w->SetActive(false);

  store.record.newUser = 1;
  store.record.level = 9;
  EXPECT_FALSE(h->CheckLevel(10, false));
  EXPECT_FALSE(w->activeSelf());  // no popup set yet, and none asked for
  // From here on the header opens the test's own window, whose label can be read directly.
  h->levelShortageWindow = popup;
  EXPECT_FALSE(h->CheckLevel(10, true));
  EXPECT_TRUE(w->activeSelf());
  EXPECT_EQ(text->text(), "レベル10で開放されるよ！");
  engine().preferences().SetInt(MainManager::settingLanguageKey, 1);
  h->CheckLevel(12, true);
  EXPECT_EQ(text->text(), "Please level 12 to unlock.");
  // Reaching the level is enough: 9 against 9 passes. With newUser at 0 the level isn't compared
  // at all, so even 99 passes below.
  EXPECT_TRUE(h->CheckLevel(9, true));
  store.record.newUser = 0;
  EXPECT_TRUE(h->CheckLevel(99, false));
}

TEST_F(HeaderAndButtonsTest, TheDifficultLockHoldsANewPlayerUntilLevel15) {
  struct Case {
    int newUser, level;
    WorldManager::Mode from, to;
    bool levelWindow;
  };
  const Case cases[] = {
      {1, 1, WorldManager::Mode::Normal, WorldManager::Mode::Normal, true},
      {1, 14, WorldManager::Mode::Normal, WorldManager::Mode::Normal, true},
      {1, 15, WorldManager::Mode::Normal, WorldManager::Mode::Difficult, false},
      {0, 1, WorldManager::Mode::Normal, WorldManager::Mode::Difficult, false},
      // The way back is always open.
      {1, 1, WorldManager::Mode::Difficult, WorldManager::Mode::Normal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Header* h = MakeHeader();
    ASSERT_TRUE(h->levelShortageWindow);
    store.record.newUser = c.newUser;
    store.record.level = c.level;
    WorldManager::worldMode = c.from;
    engine().RunFrames(1);
    // The message switches to the other mode, so the last case goes from Difficult back to Normal.
    // The level is checked only on the way in: 14 is refused and 15 accepted for a new player.
    h->gameObject().SendMessage("SetDifficultWorld");
    engine().RunFrames(1);
    EXPECT_EQ(WorldManager::worldMode, c.to);
    EXPECT_EQ(h->levelShortageWindow.Get()->gameObject().activeSelf(), c.levelWindow);
    // Each case drops its header, so a window opened by one case can't be mistaken for the next
    // one's result.
    engine().Destroy(&h->gameObject());
    engine().RunFrames(1);
  }
  WorldManager::worldMode = WorldManager::Mode::Normal;
}

TEST_F(HeaderAndButtonsTest, TheLivesOpenTheLifePack) {
  Header* h = MakeHeader();
  int opened = 0;
  shell::ShellNeeds::Get().openLifePointBuyWindow = [&] { ++opened; };
  engine::Transform* life = h->gameObject().transform().Find("Life Button");
  ASSERT_TRUE(life);
  life->gameObject().SendMessage("OnClick");
  EXPECT_EQ(opened, 1);
}

TEST_F(HeaderAndButtonsTest, TextArgumentsThatAreNotNumbersDoNothing) {
  Header* h = MakeHeader();
  MainManager* m = AddMainManager();
  engine().preferences().SetInt(MainManager::adDispStageKey, 0);
  // A proper number goes first to show that the call works. The flag is then cleared, so if "2x"
  // were read as 2 and started an ad, the flag would show it.
  h->PlaySpecialAd("2");
  EXPECT_EQ(m->specialAdPlacement, 17);
  m->specialAdPlay = false;
  testsupport::LogCapture log;
  h->PlaySpecialAd("2x");
  h->gameObject().SendMessage("CheckLevel", std::string("ten"));
  EXPECT_FALSE(m->specialAdPlay);
  EXPECT_TRUE(log.Contains("2x"));
  EXPECT_TRUE(log.Contains("ten"));
}

TEST_F(HeaderAndButtonsTest, BarShowsLivesTimerDiamondsAndTheHouseButtonOnceAStageIsReached) {
  store.record.chancePoint = 3;
  // Seconds are rounded up: 725.2 becomes 726, which is 12 × 60 + 6 and reads 12:06.
  store.record.addChanceTimer = 725.2f;
  DiamondCountForTests::Set(store.record.diamondPoint, 42);
  store.record.level = 7;
  store.record.stageStars = {3};
  Header* h = MakeHeader();
  Frames(1);
  EXPECT_EQ(h->lifeNum->text(), "3/5");
  EXPECT_EQ(h->lifeTimer->text(), "12:06");
  EXPECT_EQ(h->diamondNum->text(), "42");
  EXPECT_EQ(h->levelNum->text(), "Lv.7");
  EXPECT_TRUE(h->sceneMoveButton->activeSelf());
  EXPECT_EQ(h->SceneMoveButtonMessage->nextSceneName, "Cage");
  EXPECT_EQ(h->sceneMoveButtonSprite->spriteName, "go_home_jp");
  EXPECT_FALSE(h->catHousePanel->activeSelf());
  // New players below level 15 see the lock on the difficult button.
  EXPECT_TRUE(h->difficultButtonLevelLockSprite->activeSelf());
  // Full lives win over the time left, so 1800 seconds aren't shown. With lives missing, a timer
  // at 0 still prints as a time.
  EXPECT_EQ(Header::FormatLifeTimer(5, 5, 1800), "満タン");
  EXPECT_EQ(Header::FormatLifeTimer(0, 5, 0), "0:00");
  // Lives a gift lifted above the limit read as a plain count.
  store.record.chancePoint = 7;
  Frames(1);
  EXPECT_EQ(h->lifeNum->text(), "7");
  EXPECT_EQ(h->lifeTimer->text(), "満タン");
}

// The header of the first screen is usually built before the run's configuration reply lands;
// the buttons that reply switches on must still appear, and go again when a later reply drops
// them.
TEST_F(HeaderAndButtonsTest, SwitchedButtonsFollowAConfigurationReplyThatLandsLater) {
  store.record.stageStars = {3};
  bool eventOn = false;
  int version = 0;
  auto& needs = shell::ShellNeeds::Get();
  // The switch and the version are both read through these functions, so the test can change the
  // answer and announce it separately.
  needs.shopSwitch = [&](const std::string& name) {
    return name == "EventButtonActive" && eventOn;
  };
  needs.shopConfigVersion = [&] { return version; };
  Header* h = MakeHeader();
  h->eventButton = engine().CreateObject("Event Button");
  Frames(2);
  EXPECT_FALSE(h->eventButton->activeSelf());
  eventOn = true;
  Frames(2);
  EXPECT_FALSE(h->eventButton->activeSelf());  // no reply yet: nothing is read again
  // The raised version is what makes the header ask for its switches again. One frame is enough,
  // both for showing the button and for hiding it.
  ++version;
  Frames(1);
  EXPECT_TRUE(h->eventButton->activeSelf());
  eventOn = false;
  ++version;
  Frames(1);
  EXPECT_FALSE(h->eventButton->activeSelf());
}

TEST_F(HeaderAndButtonsTest, FoldStateIsKeptInThePreferences) {
  Header* h = MakeHeader();
  engine::GameObject* fold = engine().CreateObject("Foldable");
  // The object has to be in the list before the call, which hides the listed objects and stores
  // the state as 1 in one go.
  h->hideHeaderObjectList.emplace_back(fold);
  h->SetHideHeaderObject();
  EXPECT_TRUE(Header::HideHeaderFlag());
  EXPECT_FALSE(fold->activeSelf());
  EXPECT_EQ(engine().preferences().GetInt(Header::HideHeaderFlagKey), 1);
}

TEST_F(HeaderAndButtonsTest, TouchMessageTellsEveryTargetThenLoads) {
  auto* a = engine().CreateObject("A")->AddComponent<Target>();
  auto* b = engine().CreateObject("B")->AddComponent<Target>();
  b->gameObject().SetActive(false);
  auto* button = engine().CreateObject("Button")->AddComponent<TouchMessage>();
  // The broken receiver and the empty target come first on purpose. The third entry is heard only
  // if the relay logs the exception, skips the null and carries on. Its object is off, so the
  // relay must also switch it on.
  button->sendObjects.emplace_back(&a->gameObject(), "Fail", "x");
  button->sendObjects.emplace_back(nullptr, "Hello", "skipped");
  button->sendObjects.emplace_back(&b->gameObject(), "Hello", "p");
  button->nextSceneName = "There";
  testsupport::LogCapture log;
  button->OnClick();
  EXPECT_TRUE(log.Contains("broken receiver"));
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(b->heard, std::vector<std::string>{"p"});
  Frames(3);
  EXPECT_EQ(engine().activeSceneName(), "There");
}

TEST_F(HeaderAndButtonsTest, TouchMessageSwitchedOffOrReloadingTheSameScene) {
  auto* a = engine().CreateObject("A")->AddComponent<Target>();
  auto* button = engine().CreateObject("Button")->AddComponent<TouchMessage>();
  // Both objects have to survive the reload, or neither the second click nor the list of heard
  // messages could be checked.
  engine().KeepAcrossLoads(&a->gameObject());
  engine().KeepAcrossLoads(&button->gameObject());
  button->sendObjects.emplace_back(&a->gameObject(), "Hello", "p");
  button->nextSceneName = "There";
  button->onClickFlag = false;
  button->OnClick();
  Frames(3);
  EXPECT_TRUE(a->heard.empty());
  EXPECT_EQ(engine().activeSceneName(), "Here");
  button->onClickFlag = true;
  // This takes priority over nextSceneName, which still says There: the active scene is loaded
  // again instead.
  button->nextSceneSame = true;
  engine::Handle<engine::GameObject> marker(engine().CreateObject("Scene Object"));
  button->OnClick();
  Frames(3);
  EXPECT_EQ(engine().activeSceneName(), "Here");
  EXPECT_FALSE(marker);  // the scene was built again
  // One entry only, from the second click. The click made while the flag was off sent nothing.
  EXPECT_EQ(a->heard, std::vector<std::string>{"p"});
}

TEST_F(HeaderAndButtonsTest, OlderSwitcherShowsOneObjectBehindARealTimeFade) {
  auto make = [&](const char* name) { return engine().CreateObject(name); };
  engine::GameObject* title = make("TitleView");
  engine::GameObject* game = make("GameView");
  engine::GameObject* fader = make("Fader");
  auto* bg = engine().CreateObject("Black", &fader->transform())->AddComponent<engine::UISprite>();
  auto* load = fader->AddComponent<LoadManager>();
  load->background = bg;
  engine::GameObject* sw = make("Switcher");
  // The switcher stays off until its fader, its views and its start scene are set, because it
  // begins working when it becomes active. It and the fader also point at each other, so both
  // links are made first.
  sw->SetActive(false);
  auto* s = sw->AddComponent<SceneManager>();
  s->load = load;
  load->scene = s;
  // The list is optional and starts without a value, so it has to be created before anything is
  // added.
  s->sceneObject.emplace();
  s->sceneObject->push_back(SceneManager::SceneObject{SceneManager::Scene::Title, title});
  s->sceneObject->push_back(SceneManager::SceneObject{SceneManager::Scene::Game, game});
  s->develop = SceneManager::Develop{true, SceneManager::Scene::Game};
  sw->SetActive(true);
  engine().time().setTimeScale(0);  // real time: the fade runs anyway
  Frames(40);
  EXPECT_TRUE(game->activeSelf());
  EXPECT_FALSE(title->activeSelf());
  EXPECT_EQ(s->current.Get(), game);

  // A view without an entry: fades out and in, the previous one stays.
  s->SceneChange(SceneManager::Scene::Ranking);
  Frames(80);
  EXPECT_EQ(s->current.Get(), game);
  EXPECT_FALSE(fader->activeSelf());
  EXPECT_EQ(load->mode, LoadManager::Mode::None);

  // A click relay with a scene set goes through the current switcher; once it is gone the click
  // is reported and changes nothing.
  auto* relay = engine().CreateObject("TitleButton")->AddComponent<TouchUtility>();
  relay->scene = static_cast<int>(SceneManager::Scene::Title);
  relay->OnClick();
  // The requested scene changes with the click itself, but the view follows only once the fade has
  // run, hence the 80 frames before current is read.
  EXPECT_EQ(s->scene, SceneManager::Scene::Title);
  Frames(80);
  EXPECT_EQ(s->current.Get(), title);
  engine().Destroy(sw);
  Frames(1);
  testsupport::LogCapture log;
  relay->OnClick();
  EXPECT_TRUE(log.Contains("no scene switcher for scene 2"));
}

}  // namespace
