// The title's windows on the real scene and wiring. A language change reaches every built
// window, open or closed: after the title's language button (or the settings window's own), the
// title with its settings window reads exactly as a title built in that language, every label,
// picture and mark. A popup growing in takes a tap on its buttons (the window stack gives the
// top window the touches over the display filter).
#include <gtest/gtest.h>

#include <map>

#include "engine/Tween.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UIEventSystem.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "events/LoginBonus.h"
#include "scenes/SceneList.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"
#include "shell/Setting.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"

using namespace shelltest;

namespace {

std::string Path(const engine::GameObject& o) {
  std::string path = o.name;
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

class TitleWindowsTest : public ShellTest {
 protected:
  TitleWindowsTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
  }
  // A fresh engine at the title, in `japanese` or English.
  // An English title, then the map through the scene loader, as a new player at level 1.
  void ToMapAsANewPlayer() {
    Title(false);
    store.record.newUser = 1;
    store.record.level = 1;
    SceneManager2::instance()->Load("StageSelect000");
    for (int i = 0; i < 400; ++i) {
      Frames(1);
      if (i > 5 && !SceneManager2::instance()->busy()) break;
    }
    Frames(40);
  }
  void Title(bool japanese) {
    events.reset();
    MakeEngine();
    events = std::make_unique<engine::UIEventSystem>(engine());
    engine().SetInputSource(&input);
    int value = japanese ? MainManager::languageJapanese : MainManager::languageEnglish;
    engine().preferences().SetInt(MainManager::settingLanguageKey, value);
    engine().preferences().SetInt(MainManager::settingButtonLanguageKey, value);
    engine().LoadSceneNow("Start");
    for (int i = 0; i < 400; ++i) {
      Frames(1);
      SceneManager2* l = SceneManager2::instance();
      if (i > 5 && l && !l->busy()) break;
    }
    Frames(40);
    ASSERT_EQ(engine().activeSceneName(), "Title");
  }
  Setting* Settings() { return engine().FindObjectOfType<Setting>(true); }
  void OpenSettings() {
    Settings()->Open();
    Frames(60);
    ASSERT_TRUE(Settings()->window->openFlag());
  }
  engine::GameObject* Named(const std::string& name) {
    for (engine::UIWidget* w : engine().FindObjectsOfType<engine::UIWidget>(true))
      if (w->gameObject().name == name) return &w->gameObject();
    return nullptr;
  }
  // A tap where the player sees the button.
  void Tap(engine::GameObject& o) {
    engine::Camera* best = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->SeesLayer(o.layer) && c->eventReceiver) best = c;
    ASSERT_NE(best, nullptr);
    engine::Vector3 p = best->WorldToScreenPoint(o.transform().position());
    ASSERT_EQ(engine::UIEventSystem::ObjectAt(engine(), {p.x, p.y}), &o) << Path(o);
    input.Tap({p.x, p.y});
    Frames(60);
  }
  // Every label's words, every picture and whether each is shown, built or not.
  std::map<std::string, std::string> Words() {
    std::map<std::string, std::string> out;
    for (engine::UIWidget* w : engine().FindObjectsOfType<engine::UIWidget>(true)) {
      std::string key = Path(w->gameObject());
      while (out.count(key)) key += "+";
      std::string v = w->gameObject().activeInHierarchy() ? "shown " : "hidden ";
      if (auto* s = dynamic_cast<engine::UISprite*>(w)) v += s->spriteName;
      if (auto* l = dynamic_cast<engine::UILabel*>(w)) v += l->text();
      out[key] = v;
    }
    return out;
  }
  void ExpectSameWords(const std::map<std::string, std::string>& got,
                       const std::map<std::string, std::string>& want) {
    for (auto& [k, v] : want) {
      auto it = got.find(k);
      ASSERT_NE(it, got.end()) << k;
      EXPECT_EQ(it->second, v) << k;
    }
    EXPECT_EQ(got.size(), want.size());
  }

  std::unique_ptr<engine::UIEventSystem> events;
  engine::ScriptedInput input;
};

TEST_F(TitleWindowsTest, EveryWindowOfTheTitleFollowsTheTitlesLanguageButton) {
  for (bool japanese : {true, false}) {
    SCOPED_TRACE(japanese ? "to Japanese" : "to English");
    Title(japanese);
    OpenSettings();
    auto want = Words();
    ASSERT_GT(want.size(), 50u);

    // The settings window built and closed when the title's button is pressed.
    Title(!japanese);
    Tap(*Named("Language Button"));
    ASSERT_EQ(MainManager::GetLanguageIsJapanese(false), japanese);
    OpenSettings();
    ExpectSameWords(Words(), want);

    // The settings window open: the title's button is under it, the toggle is called directly.
    Title(!japanese);
    OpenSettings();
    Named("Language Button")->SendMessage("Toggle");
    Frames(2);
    ExpectSameWords(Words(), want);
  }
}

TEST_F(TitleWindowsTest, TheSettingsWindowsOwnButtonsActAfterTheTitlesButton) {
  Title(false);
  OpenSettings();
  auto english = Words();
  Title(true);
  OpenSettings();
  auto japanese = Words();
  // From Japanese: the title's button makes it English, the window's 日本語 button brings it back.
  Named("Language Button")->SendMessage("Toggle");
  Frames(2);
  Tap(*Named("SetJpLanguage"));
  ExpectSameWords(Words(), japanese);
  Tap(*Named("SetEnButtonLanguage"));
  ExpectSameWords(Words(), english);
}

TEST_F(TitleWindowsTest, APopupGrowingInTakesATapOnItsButtons) {
  // On the map, whose screen is drawn under the shell's overlay: the settings from the gear.
  ToMapAsANewPlayer();
  ASSERT_EQ(engine().activeSceneName(), "StageSelect000");
  Settings()->Open();
  Frames(2);
  ASSERT_GT(engine::Tween::Count(Settings()->window->window.Get()), 0);  // still growing in
  Tap(*Named("SetJpLanguage"));
  EXPECT_TRUE(MainManager::GetLanguageIsJapanese(false));
}

TEST_F(TitleWindowsTest, TheLoginBonusTakesTheFirstTapOnceItsWindowShows) {
  // A new player's road: the map opens with the day's bonus, its window grows in under the
  // shell's overlay (where the display filter lies), and the player taps OK at once.
  ToMapAsANewPlayer();
  ASSERT_EQ(engine().activeSceneName(), "StageSelect000");
  auto* bonus = engine().FindObjectOfType<LoginBonus>(true);
  ASSERT_NE(bonus, nullptr);
  LoginBonus::LoginBonusFlag due;
  due.bonus_flg = 1;
  bonus->ApplyLoginBonusFlag(due);
  MessageWindow* window = bonus->messageWindow.Get();
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 200 && !window->window.Get()->activeSelf(); ++i) Frames(1);
  ASSERT_TRUE(window->window.Get()->activeSelf());
  ASSERT_GT(engine::Tween::Count(window->window.Get()), 0);  // still growing in
  Tap(*Named("Bonus Close"));
  EXPECT_FALSE(window->openFlag());
}

}  // namespace
