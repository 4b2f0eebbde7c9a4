// Every button sounds the touch when the player taps it, whatever kind of button it is and on
// every screen; a tap that lands on no button is silent. On the real scenes and wiring.
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ClickSound.h"
#include "engine/UIEventSystem.h"
#include "engine/UIWidget.h"
#include "house/CageManager.h"
#include "house/NameInputWindow.h"
#include "scenes/CageHelpBuilder.h"
#include "scenes/SceneList.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shell/TouchMessage.h"

using namespace shelltest;

namespace {

class TouchSoundTest : public ShellTest {
 protected:
  TouchSoundTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
    store.record.muteSEFlag = false;
    store.record.stageStars = {3};
    store.record.level = 20;
    events = std::make_unique<engine::UIEventSystem>(engine());
    engine().SetInputSource(&input);
    engine().preferences().SetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 1);
    engine().preferences().SetInt(scenes::kCageHelpFlagKey, 1);
    engine().preferences().SetInt(CageManager::CatTutorialFlagKey, 1);
    engine().LoadSceneNow("Start");
    Settle();
  }
  ~TouchSoundTest() override { events.reset(); }
  void Settle() {
    for (int i = 0; i < 400; ++i) {
      Frames(1);
      SceneManager2* l = SceneManager2::instance();
      if (i > 5 && l && !l->busy()) break;
    }
    Frames(40);
  }
  void Go(const std::string& scene) {
    Settle();  // a change a tap began runs to its end first
    SceneManager2::instance()->Load(scene);
    Settle();
    ASSERT_EQ(engine().activeSceneName(), scene);
  }
  engine::GameObject* Named(const std::string& name) {
    for (engine::UIWidget* w : engine().FindObjectsOfType<engine::UIWidget>())
      if (w->gameObject().name == name && w->gameObject().activeInHierarchy())
        return &w->gameObject();
    return nullptr;
  }
  engine::AudioSource& Touch() {
    return *MainManager::instance()
                ->soundList[static_cast<int>(MainManager::SoundType::TouchSound)];
  }
  // Taps a screen point and tells whether the touch sound started.
  bool TapSounds(engine::Vector2 at) {
    MainManager::instance()->StopSoundAll();
    input.Tap(at);
    bool heard = false;
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      heard = heard || Touch().isPlaying();
    }
    return heard;
  }
  engine::Vector2 ScreenOf(const engine::GameObject& o) {
    engine::Camera* best = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->SeesLayer(o.layer) && c->eventReceiver) best = c;
    EXPECT_NE(best, nullptr);
    engine::Vector3 p = best->WorldToScreenPoint(o.transform().position());
    return {p.x, p.y};
  }

  std::unique_ptr<engine::UIEventSystem> events;
  engine::ScriptedInput input;
};

TEST_F(TouchSoundTest, ButtonsOnEveryScreenSoundTheTouch) {
  struct Case {
    const char* scene;
    const char* button;
  } cases[] = {{"Title", "Language Button"},      {"Title", "Setting Button"},
               {"StageSelect000", "Life Button"}, {"StageSelect000", "Setting Button"},
               {"Cage", "Cat Select Button"},     {"Cage", "Menu Button"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " / " + c.button);
    Go(c.scene);
    engine::GameObject* button = Named(c.button);
    ASSERT_NE(button, nullptr);
    engine::Vector2 at = ScreenOf(*button);
    ASSERT_EQ(engine::UIEventSystem::ObjectAt(engine(), at), button);
    EXPECT_TRUE(TapSounds(at));
  }
}

TEST_F(TouchSoundTest, TheTouchSoundsOnceAndFollowsTheButtonsOwnSwitches) {
  Go("Title");
  long& touches = engine().Service<engine::ClickSound>().touches;
  // The start button tells the title's touch area, which sounds the touch itself: once.
  engine::GameObject* start = Named("Start Button");
  ASSERT_NE(start, nullptr);
  long before = touches;
  EXPECT_TRUE(TapSounds(ScreenOf(*start)));
  EXPECT_EQ(touches, before + 1);

  // A button that says it makes no sound, or takes no clicks, stays silent.
  for (bool playSound : {false, true}) {
    Go("Title");
    engine::GameObject* area = Named("Touch To Start");
    ASSERT_NE(area, nullptr);
    auto* message = area->GetComponent<TouchMessage>();
    ASSERT_NE(message, nullptr);
    message->playSound = playSound;
    message->onClickFlag = !playSound;
    engine::Vector2 bare{20, 20};
    ASSERT_EQ(engine::UIEventSystem::ObjectAt(engine(), bare), area);
    EXPECT_FALSE(TapSounds(bare)) << playSound;
  }
}

}  // namespace
