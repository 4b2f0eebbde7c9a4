// The road as a player walks it: every scene and every window the game opens, headless with the
// real wiring (`scenes::InstallOwners()`), each shown button tapped through the real touch path,
// and something the player sees must change (a window opens or closes, the scene changes, a
// number or a picture moves). Every run starts from a fresh engine and a fresh player, and the
// taps that led to a window are replayed, so a press is compared with the same frames without it.
// With each window on top, the back key closes that window and nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "engine/Camera.h"
#include "engine/ResetForTests.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIEventSystem.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UIWidget.h"
#include "engine/WindowStack.h"
#include "house/NameInputWindow.h"
#include "scenes/SceneList.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"

namespace {

using shelltest::RecordingServices;

// Buttons that rightly change nothing a player sees, or whose mending belongs elsewhere.
const std::set<std::string> kQuietButtons = {
    // The post opens the share page outside the game; the game shows nothing of it.
    "Stage: UI Root/Hud/HeartShare/Share Sheet Window/Window/Share Sheet Post",
    "StageSelect000: UI Root/Header/Heart Share/Share Sheet Window/Window/Share Sheet Post",
    // The language already chosen: choosing it again rightly changes nothing.
    "Title: UI Root/Setting/Setting Window/Window/Button Language Row/SetEnButtonLanguage",
    "Title: UI Root/Setting/Setting Window/Window/Language Row/SetEnLanguage",
    // The tab already shown: choosing it again rightly changes nothing.
    "Cage: UI Root/Furniture Shop/Window/Tab Panel/Bed",
    "Record: UI Root/Record Tab",
    "Stage: UI Root/Help/Help Paper/Help Tab 0",
    "Title: UI Root/Help/Help Paper/Help Tab 0",
    "StageSelect000: UI Root/Help/Help Paper/Help Tab 0",
    "Cage: UI Root/Help/Help Paper/Help Tab 0",
    "StageSelect000: UI Root/Gift Window/Window/Gift Tab",
    // A map page alone, without the map screen that opens a stage's window from its icons.
    "StageMap1: StageMap/Stage Icons/001",
    "StageMapOld: StageMap/Draggable Panel/Stage Icons/1",
    // Mended with the settings' privacy page, apart from this walk.
    "Title: UI Root/Setting/Setting Window/Window/Policy Row/Policy Button",
    // With no name typed the house's name window does not close; what it says is the house's.
    "Title: Shell Overlay/Name Input Window/Window/OK",
};

std::string Path(const engine::GameObject& o) {
  std::string path = o.name;
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

bool AnswersClick(engine::GameObject& o) {
  for (engine::Component* c : o.GetComponents<engine::Component>())
    if (c->enabled() && c->Methods().Has("OnClick")) return true;
  return false;
}

class RoadTest : public ::testing::Test {
 protected:
  static constexpr int kSettle = 40;  // frames for a scene to load and fade in
  static constexpr int kAfter = 60;   // frames a press is given to show its effect

  ~RoadTest() override { Stop(); }

  void Stop() {
    events_.reset();
    engine_.reset();
  }

  // A fresh engine and player, in `scene` after its start.
  void Fresh(const std::string& scene) {
    Stop();
    engine::ResetForTests::RunAll();
    std::filesystem::remove_all(dir_.path() / "run");
    std::filesystem::create_directories(dir_.path() / "run");
    SaveData::UseDataDir(dir_.path() / "run");
    store_ = std::make_unique<shell::MemoryPlayerStore>();
    store_->record.logoutTime = clockTicks_;
    shell::PlayerStore::Use(store_.get());
    scenes::InstallOwners();
    services_ = std::make_unique<RecordingServices>();
    services_->Install();
    engine::Clock::SetOverride([this] { return clockTicks_; });
    auto quiet = std::make_shared<engine::ScriptedPlugin>();
    for (const char* m : {"setNotification", "cancelNotification"})
      quiet->OnStatic(m, [](const engine::PluginArgs&) { return engine::PluginValue{}; });
    engine::PluginBridge::Register("com.velmora.notification.local.LocalNotification", quiet);
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    engine_ = std::make_unique<engine::Engine>();
    // A player who has named the house: the first visit's name window (which opens as soon as
    // the tutorial ends, at once for a player not in Japanese) is a road of its own.
    engine_->preferences().SetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 1);
    events_ = std::make_unique<engine::UIEventSystem>(*engine_);
    input_ = std::make_unique<engine::ScriptedInput>();
    engine_->SetInputSource(input_.get());
    engine_->LoadSceneNow("Start");
    Settle();  // the title, which the start asks for
    if (scene != E().activeSceneName()) {
      SceneManager2::instance()->Load(scene);
      Settle();
    }
  }
  void Settle() {
    for (int i = 0; i < 400; ++i) {
      E().Frame();
      SceneManager2* loader = SceneManager2::instance();
      if (i > 5 && loader && !loader->busy()) break;
    }
    E().RunFrames(kSettle);
  }

  engine::Engine& E() { return *engine_; }
  engine::WindowStack& Windows() { return E().Service<engine::WindowStack>(); }

  // The screen point of an object through the highest camera that draws it.
  std::optional<engine::Vector2> ScreenOf(engine::GameObject& o) {
    engine::Camera* best = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->SeesLayer(o.layer) && c->eventReceiver) best = c;
    if (!best) return std::nullopt;
    engine::Vector3 at = o.transform().position();
    if (auto* box = o.GetComponent<engine::UIBoxCollider>())
      at = o.transform().TransformPoint(box->center);
    engine::Vector3 p = best->WorldToScreenPoint(at);
    return engine::Vector2{p.x, p.y};
  }

  // The buttons a player can tap now, by a key that finds them again in a replay.
  std::vector<std::pair<std::string, engine::GameObject*>> Buttons() {
    std::vector<std::pair<std::string, engine::GameObject*>> out;
    std::map<std::string, int> seen;
    for (engine::UIBoxCollider* c : E().FindObjectsOfType<engine::UIBoxCollider>()) {
      engine::GameObject& o = c->gameObject();
      // Text boxes take typing (their tests type into them); a tap only selects them.
      if (!c->enabled() || !AnswersClick(o) || o.GetComponent<engine::UIInput>()) continue;
      std::string key = E().activeSceneName() + ": " + Path(o);
      int n = seen[key]++;
      if (n > 0) key += " #" + std::to_string(n);
      auto at = ScreenOf(o);
      // Covered by a window or clipped away: not the player's to tap from here.
      if (!at || engine::UIEventSystem::ObjectAt(E(), *at) != &o) continue;
      out.emplace_back(key, &o);
    }
    return out;
  }

  bool Tap(const std::string& key) {
    for (auto& [k, o] : Buttons()) {
      if (k != key) continue;
      input_->Tap(*ScreenOf(*o));
      E().RunFrames(kAfter);
      return true;
    }
    return false;
  }

  // Replays the taps that lead to a window; false when one could not be found again.
  bool Replay(const std::string& scene, const std::vector<std::string>& taps) {
    Fresh(scene);
    for (const std::string& t : taps)
      if (!Tap(t)) return false;
    return true;
  }

  std::vector<std::string> OpenWindows() {
    std::vector<std::string> out;
    for (engine::GameObject* o : Windows().Open()) out.push_back(Path(*o));
    return out;
  }

  // What the player sees: the scene, the open windows, and every drawn widget's place, picture
  // or words and colour.
  std::string Look() {
    std::string out = E().activeSceneName() + "\n";
    for (const std::string& w : OpenWindows()) out += "window " + w + "\n";
    for (engine::UIWidget* w : E().FindObjectsOfType<engine::UIWidget>()) {
      if (!w->isVisible()) continue;
      engine::Vector3 p = w->transform().position();
      out += Path(w->gameObject()) + " " + std::to_string(std::lround(p.x)) + "," +
             std::to_string(std::lround(p.y)) + " " +
             std::to_string(std::lround(w->finalColor().r * 20)) + ":" +
             std::to_string(std::lround(w->finalColor().g * 20)) + ":" +
             std::to_string(std::lround(w->finalColor().b * 20)) + ":" +
             std::to_string(std::lround(w->finalColor().a * 20));
      if (auto* s = dynamic_cast<engine::UISprite*>(w)) out += " " + s->spriteName;
      if (auto* l = dynamic_cast<engine::UILabel*>(w)) out += " " + l->text();
      out += "\n";
    }
    return out;
  }

  testsupport::TempDir dir_;
  int64_t clockTicks_ = 638'000'000'000'000'000;  // a day in 2022
  std::unique_ptr<shell::MemoryPlayerStore> store_;
  std::unique_ptr<RecordingServices> services_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::UIEventSystem> events_;
  std::unique_ptr<engine::ScriptedInput> input_;
};

TEST_F(RoadTest, EveryButtonOfEveryScreenAndWindowShowsSomethingAndTheBackKeyClosesTheTopWindow) {
  struct State {
    std::string scene;
    std::vector<std::string> taps;
  };
  std::deque<State> todo;
  scenes::RegisterAll();
  for (const std::string& scene : engine::SceneRegistry::Names())
    if (scene != "Start") todo.push_back({scene, {}});
  std::set<std::string> explored;  // windows whose buttons were pressed already
  std::set<std::string> dead, backKey, lost;
  constexpr size_t kDeepest = 3;
  while (!todo.empty()) {
    State s = todo.front();
    todo.pop_front();
    if (!Replay(s.scene, s.taps)) {
      lost.insert(s.scene + " after " + s.taps.back());
      continue;
    }
    const std::vector<std::string> open = OpenWindows();
    // The back key with a window on top closes that one alone, and the scene stays.
    if (!s.taps.empty() && !open.empty()) {
      const std::string top = open.back();
      input_->KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
      E().RunFrames(kAfter);
      std::vector<std::string> after = OpenWindows();
      std::vector<std::string> expected(open.begin(), open.end() - 1);
      for (const std::string& w : after)
        if (w == top) backKey.insert(top + " stayed open");
      for (const std::string& w : expected)
        if (std::find(after.begin(), after.end(), w) == after.end())
          backKey.insert(w + " closed with " + top);
      if (E().activeSceneName() != s.scene) backKey.insert(top + ": left " + s.scene);
      Replay(s.scene, s.taps);
    }
    const std::vector<std::string> openBefore = OpenWindows();
    const std::vector<std::pair<std::string, engine::GameObject*>> buttons = Buttons();
    std::vector<std::string> keys;
    for (auto& b : buttons) keys.push_back(b.first);
    // The same frames without a press, to tell the press's effect from the screen's own motion.
    E().RunFrames(kAfter);
    const std::string still = Look();
    for (const std::string& key : keys) {
      if (!Replay(s.scene, s.taps)) break;
      if (!Tap(key)) continue;
      if (Look() == still && !kQuietButtons.count(key)) dead.insert(key);
      std::vector<std::string> now = OpenWindows();
      if (now.size() > openBefore.size() && s.taps.size() < kDeepest &&
          E().activeSceneName() == s.scene && explored.insert(s.scene + ": " + now.back()).second) {
        State next = s;
        next.taps.push_back(key);
        todo.push_back(next);
      }
    }
  }
  auto lines = [](const std::set<std::string>& set) {
    std::string out;
    for (const std::string& l : set) out += l + "\n";
    return out;
  };
  EXPECT_EQ(lines(dead), "") << "buttons that change nothing a player sees";
  EXPECT_EQ(lines(backKey), "") << "the back key over a window";
  EXPECT_EQ(lines(lost), "") << "windows the replay could not reach again";
  EXPECT_GE(explored.size(), 10u) << "the walk opened too few windows";
}

}  // namespace
