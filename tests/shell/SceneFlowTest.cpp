#include "engine/UIButton.h"
#include "foundation/Platform.h"
#include "house/NameInputWindow.h"
#include "scenes/CageHelpBuilder.h"
#include "scenes/SceneList.h"
#include "shell/BackKeyLayers.h"
#include "shell/Header.h"
#include "shell/NativeDialogs.h"
#include "shell/SceneFlow.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shell/TouchMessage.h"
#include "shop/ads/DesktopAdPlugins.h"
#include "support/LogCapture.h"

using namespace shelltest;

namespace {

class SceneFlowTest : public ShellTest {
 protected:
  SceneFlowTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    shop::RegisterDesktopAdPlugins();  // the title's exit dialog is the game's dialog advert
    engine::PluginBridge::Register("com.velmora.notification.local.LocalNotification",
                                   notifications);
    store.record.logoutTime = engine::Clock::NowTicks();
    engine().LoadSceneNow("Start");
  }
  SceneManager2& Loader() { return *SceneManager2::instance(); }
  // Frames until the loader is idle again (the fade has come back in).
  void Settle(int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (!Loader().busy() && Loader().updateFunc == SceneManager2::Step::Idle) return;
    }
    FAIL() << "the loader did not settle";
  }
  void Back() {
    script.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine().SetInputSource(&script);
    Frames(2);
    // The key's one-second lock runs out before the next press.
    Frames(61);
  }
  const std::string& Scene() { return engine().activeSceneName(); }
  engine::ScriptedInput script;
};

TEST_F(SceneFlowTest, BootAsksForTheTitleOnceOnItsSecondFrame) {
  Frames(1);
  EXPECT_FALSE(Loader().busy());
  Frames(1);
  EXPECT_EQ(Loader().nextSceneName, "Title");
  Settle();
  EXPECT_EQ(Scene(), "Title");
  EXPECT_EQ(Loader().fadeTimer, 0);
  // The run-long objects came along; the touch filter is off again.
  EXPECT_TRUE(MainManager::instance());
  EXPECT_FALSE(MainManager::instance()->DisplayFillter());
}

TEST_F(SceneFlowTest, LoadIsIgnoredWhileAChangeIsLoadingAndAcceptedWhileFadingIn) {
  Settle();
  Loader().Load("Ranking");
  Loader().Load("Cage");  // same frame: ignored
  EXPECT_TRUE(MainManager::instance()->DisplayFillter());
  Frames(1);
  float halfway = 0;
  for (int i = 0; i < 200 && Loader().updateFunc != SceneManager2::Step::FadeIn; ++i) Frames(1);
  EXPECT_EQ(Scene(), "Ranking");
  Frames(5);
  halfway = Loader().fadeTimer;
  EXPECT_GT(halfway, 0);
  Loader().Load("Cage");  // fading in: accepted, fades out from where it is
  EXPECT_EQ(Loader().updateFunc, SceneManager2::Step::FadeOut);
  EXPECT_FLOAT_EQ(Loader().fadeTimer, halfway);
  Settle();
  EXPECT_EQ(Scene(), "Cage");
}

TEST_F(SceneFlowTest, AnUnknownSceneLeavesTheLoaderReady) {
  Settle();
  testsupport::LogCapture log;
  Loader().Load("Nowhere");
  EXPECT_FALSE(Loader().busy());
  Settle();
  EXPECT_EQ(Scene(), "Title");
  EXPECT_TRUE(log.Contains("Nowhere"));
  Loader().Load("Ranking");
  Settle();
  EXPECT_EQ(Scene(), "Ranking");
}

TEST_F(SceneFlowTest, AFadeTimeOfZeroSwitchesAtOnce) {
  Settle();
  Loader().fadeTime = 0;
  Loader().Load("Cage");
  Frames(3);
  EXPECT_EQ(Scene(), "Cage");
  EXPECT_FALSE(Loader().busy());
}

TEST_F(SceneFlowTest, LoadSetsTheTimeScaleBack) {
  Settle();
  engine().time().setTimeScale(0.25f);
  Loader().Load("Ranking");
  EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
}

TEST_F(SceneFlowTest, TheBackKeyWalksBackThroughTheScenes) {
  engine().preferences().SetInt(MainManager::adDispStageKey, 0);
  // The house named: its first visit's name window would take the first back.
  engine().preferences().SetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 1);
  // Its help read: the open help pages would take the first back too.
  engine().preferences().SetInt(scenes::kCageHelpFlagKey, 1);
  Settle();
  struct Step {
    const char* from;
    const char* to;
  } steps[] = {{"Ranking", "ModeSelect"},  // not opened from the map
               {"Cage", "StageSelect000"},
               {"StageSelect000", "Title"},
               {"Stage", "Stage"},
               {"ModeSelect", "ModeSelect"}};
  for (const Step& s : steps) {
    Loader().Load(s.from);
    Settle();
    ASSERT_EQ(Scene(), s.from);
    services.calls.clear();
    if (std::string(s.from) == "Ranking") {
      // The rankings open with their list shown: the first back closes the list.
      Back();
      Settle();
      EXPECT_EQ(Scene(), "Ranking");
    }
    Back();
    Settle();
    EXPECT_EQ(Scene(), s.to) << "back from " << s.from;
  }
  EXPECT_EQ(services.Count("SendEvent"), 0);  // the stage and mode select send nothing

  // The map sends its analytics event; the house requests the special advertisement.
  Loader().Load("Cage");
  Settle();
  services.calls.clear();
  Back();
  ASSERT_EQ(services.Count("SendEvent"), 1);
  EXPECT_EQ(services.Last("SendEvent")->fields[3], "Cage_StageSelect");
  EXPECT_TRUE(MainManager::instance()->specialAdPlay);
}

TEST_F(SceneFlowTest, BackKeyIsIgnoredWhileARankingOrTheHouseTutorialIsShown) {
  Settle();
  Loader().Load("StageSelect000");
  Settle();
  AndroidBackButtonCustom::NormalRankingFlag = true;
  Back();
  Settle();
  EXPECT_EQ(Scene(), "StageSelect000");
  AndroidBackButtonCustom::NormalRankingFlag = false;

  Loader().Load("Cage");
  Settle();
  // A window that closes only by its own steps, as the house tutorial does, holds the key.
  shell::BackKeyLayers::PushOwnSteps(engine().Find("UI Root"));
  Back();
  Settle();
  EXPECT_EQ(Scene(), "Cage");
}

TEST_F(SceneFlowTest, KeysDoNothingWithoutHardwareKeys) {
  Settle();
  Loader().Load("Ranking");
  Settle();
  foundation::Platform::SetHardwareKeys(false);
  Back();
  foundation::Platform::SetHardwareKeys(true);
  Settle();
  EXPECT_EQ(Scene(), "Ranking");
}

TEST_F(SceneFlowTest, BackOnTheTitleAsksAndYesLeavesThroughTheExitFlow) {
  Settle();
  Back();
  auto shown = shell::NativeDialogs::Shown(engine());
  ASSERT_EQ(shown.size(), 1u);
  const auto& view = shown[0]->view;
  EXPECT_EQ(view.title, "Check");
  EXPECT_EQ(view.message, "App Exit?");
  ASSERT_EQ(view.buttons.size(), 3u);
  EXPECT_EQ(view.buttons[0].caption, "Yes");
  EXPECT_EQ(view.buttons[0].method, "Positive");
  EXPECT_EQ(view.buttons[1].caption, "");  // no neutral button

  // The back key cancels the dialog instead of asking again.
  Back();
  EXPECT_TRUE(shell::NativeDialogs::Shown(engine()).empty());
  Back();
  shown = shell::NativeDialogs::Shown(engine());
  ASSERT_EQ(shown.size(), 1u);

  // "No" only closes it.
  shown[0]->Press(2);
  Frames(2);
  EXPECT_TRUE(shell::NativeDialogs::Shown(engine()).empty());
  EXPECT_FALSE(engine().quitRequested());

  Back();
  shown = shell::NativeDialogs::Shown(engine());
  ASSERT_EQ(shown.size(), 1u);
  engine::GameObject* yes = nullptr;
  for (auto* t : shown[0]->transform().children())
    if (t->gameObject().name == "Dialog Button 0") yes = &t->gameObject();
  ASSERT_TRUE(yes);
  services.calls.clear();
  yes->SendMessage("OnClick");  // as the window's click would
  Frames(2);
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_TRUE(MainManager::instance()->appEnd);
  EXPECT_EQ(services.Count("Post history/insertUserLogin"), 1);
}

TEST_F(SceneFlowTest, ATapOnTheTitleGoesToTheMapWithTheHeader) {
  Settle();
  engine::GameObject* touch = engine().Find("UI Root/Touch To Start");
  ASSERT_TRUE(touch);
  touch->SendMessage("OnClick");
  Settle();
  EXPECT_EQ(Scene(), "StageSelect000");
  Frames(1);
  Header* header = engine().FindObjectOfType<Header>();
  ASSERT_TRUE(header);
  EXPECT_EQ(header->lifeNum->text(), "5/5");
  EXPECT_EQ(header->lifeTimer->text(), "MAX");
  EXPECT_EQ(header->diamondNum->text(), "0");
  // A new player has no stage on the map yet: no button to the house.
  EXPECT_FALSE(header->sceneMoveButton->activeSelf());
}

TEST_F(SceneFlowTest, ModeSelectOpensItsWindowAfterAFifthOfASecondAndAgainWhenClosed) {
  Settle();
  Loader().Load("ModeSelect");
  Settle();
  auto* manager = engine().FindObjectOfType<ModeSelectManager>();
  ASSERT_TRUE(manager);
  MessageWindow* w = manager->window.Get();
  // The loader's fade-in outlasts the 0.2 s, so the window is open by now.
  EXPECT_TRUE(w->openFlag());
  w->Close();
  Frames(40);
  EXPECT_TRUE(w->openFlag());
}

}  // namespace

namespace {

// The same flow on the real save model: the record is stored in the data folder at the pause
// and read back by the next run.
class SavedRunTest : public ShellTest {};

TEST_F(SavedRunTest, LivesComeBackAfterARestartOnTheStoredRecord) {
  shell::PlayerStore::Use(nullptr);
  scenes::RegisterAll();
  engine().LoadSceneNow("Start");
  Frames(3);
  ASSERT_TRUE(SaveData::instance);
  SaveData::instance->data.chancePoint = 1;
  SaveData::instance->data.addChanceTimer = 100;
  engine().SetPaused(true);
  MakeEngine();
  ASSERT_FALSE(SaveData::instance);

  AdvanceClockSeconds(100 + 1800 + 5);
  engine::SceneRegistry::Clear();
  scenes::RegisterAll();
  engine().LoadSceneNow("Start");
  Frames(2);
  ASSERT_TRUE(SaveData::instance);
  EXPECT_EQ(SaveData::instance->data.chancePoint, 3);
  EXPECT_NEAR(SaveData::instance->data.addChanceTimer, 1795, 1.5);
  EXPECT_EQ(SaveData::instance->data.loginTotal, 2);
}

}  // namespace
