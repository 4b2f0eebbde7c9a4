// The road as a player walks it: every scene and every window the game opens, headless with the
// real wiring (`scenes::InstallOwners()`), for players of several kinds (new in either language,
// a veteran with cats, a mix running, a kitten, furniture and diamonds, one with an event
// running, one on a block stage with bosses). Each shown button is pressed with a mouse down
// and up at its point on the screen, each in a child process forked from the state before it,
// so every press starts from the same state and a crash names its button; something the player
// sees must change (a window opens or closes, the scene changes, a number or a picture moves),
// compared with the same frames without the press. A press that opens a window goes on from
// there. With each window on top, the back key closes that window and nothing else, unless the
// window goes only by its own steps (the birth, the good-bye, the roulette, the house tutorial,
// the result): then it closes nothing and the screen stays. After every back key and every press
// that closes a window, the screen left behind goes on: each button it shows still acts, and no
// flag of an animation cut halfway stays set. In every state no label or button lies over
// another it is not part of.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/ResetForTests.h"
#include "engine/SceneRenderer.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIEventSystem.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/UIWidget.h"
#include "engine/WindowStack.h"
#include "events/EventRankingManager.h"
#include "events/GiftWinodw.h"
#include "events/RouletteManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "house/CageManager.h"
#include "house/CatMixing.h"
#include "house/CatStatusWindow.h"
#include "house/CouplingCheckWindow.h"
#include "house/NameInputWindow.h"
#include "scenes/CageHelpBuilder.h"
#include "scenes/SceneList.h"
#include "shell/MessageWindow.h"
#include "shell/RoadWalk.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "support/DiamondCountForTests.h"
#include "support/OnTop.h"
#include "support/ServerProcess.h"
#include "support/TextSize.h"

namespace {

using shelltest::RecordingServices;

// Buttons that rightly change nothing a player sees, or whose mending belongs elsewhere.
const std::set<std::string> kQuietButtons = {
    // The post opens the share page outside the game; the game shows nothing of it.
    "Stage: UI Root/Hud/HeartShare/Share Sheet Window/Window/Share Sheet Post",
    "StageSelect000: UI Root/Header/Heart Share/Share Sheet Window/Window/Share Sheet Post",
    // The tab already shown: choosing it again rightly changes nothing.
    "Cage: UI Root/Furniture Shop/Window/Tab Panel/Bed",
    "Record: UI Root/Record Tab",
    "Stage: UI Root/Help/Help Paper/Help Tab 0",
    "Title: UI Root/Help/Help Paper/Help Tab 0",
    "StageSelect000: UI Root/Help/Help Paper/Help Tab 0",
    "Cage: UI Root/Help/Help Paper/Help Tab 0",
    "StageSelect000: UI Root/Gift Window/Window/Gift Tab",
    "StageSelect000: UI Root/Event Window/Window/Gift Tab",  // its rewards came in at the start
    // A map page alone, without the map screen that opens a stage's window from its icons.
    "StageMap1: StageMap/Stage Icons/001",
    "StageMapOld: StageMap/Draggable Panel/Stage Icons/1",
    // Mended with the settings' privacy page, apart from this walk.
    "Title: UI Root/Setting/Setting Window/Window/Policy Row/Policy Button",
    // With no name typed the house's name window does not close; what it says is the house's.
    "Title: Shell Overlay/Name Input Window/Window/OK",
};

const std::string kCatIcons = "Cage: UI Root/Cat Select Window/Window/Cat Grid/CatIcon";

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

// The language already chosen: choosing it again rightly changes nothing.
bool ChosenLanguage(const std::string& key, int language) {
  const std::string row = "Title: UI Root/Setting/Setting Window/Window/";
  const std::string code = language == MainManager::languageEnglish ? "En" : "Jp";
  return key == row + "Button Language Row/Set" + code + "ButtonLanguage" ||
         key == row + "Language Row/Set" + code + "Language";
}

bool IsOpen(const engine::Handle<MessageWindow>& w) {
  return w && w.Get()->openFlagValue;
}

// What goes only by its own steps while it is on screen, so the back key must leave it be: its
// name, or empty for none. `top` is the window the key would meet first.
std::string MustHoldBackKey(engine::Engine& e, const engine::GameObject* top) {
  if (CageManager* house = CageManager::instance()) {
    engine::GameObject* tutorial = house->tutorialobj.Get();
    // Once a bed is placed the tutorial's key closes the shop as its close button does.
    if (tutorial && tutorial->activeInHierarchy() && house->tutorialshopNum != 5)
      return "the house tutorial";
  }
  for (CouplingCheckWindow* w : e.FindObjectsOfType<CouplingCheckWindow>())
    if (w->bornBabyAnimation && w->IsOpen()) return "the birth";
  for (CatStatusWindow* w : e.FindObjectsOfType<CatStatusWindow>())
    if (IsOpen(w->goodByeWindow)) return "the good-bye";
  for (NameInputWindow* w : e.FindObjectsOfType<NameInputWindow>())
    if (w->babyCatNameFlag && IsOpen(w->window)) return "the newborn's name";
  for (RouletteManager* r : e.FindObjectsOfType<RouletteManager>())
    if (r->activeFalseObject && r->activeFalseObject.Get() == top) return "the roulette";
  return "";
}

// Flags of an animation that was cut halfway: set, with what plays it gone from the screen.
std::string HalfPlayed(engine::Engine& e) {
  std::string out;
  for (CouplingCheckWindow* w : e.FindObjectsOfType<CouplingCheckWindow>())
    if (w->bornBabyAnimation && !w->IsOpen()) out += " the birth's, its popup closed;";
  for (CatStatusWindow* w : e.FindObjectsOfType<CatStatusWindow>())
    if (w->leaving() && !IsOpen(w->goodByeWindow)) out += " the good-bye's, its popup closed;";
  for (RouletteManager* r : e.FindObjectsOfType<RouletteManager>()) {
    engine::GameObject* panel = r->activeFalseObject.Get();
    if ((r->RouletteFlag || r->fallCount > 0) && !(panel && panel->activeInHierarchy()))
      out += " the roulette's, its wheel put away;";
  }
  return out;
}

// A player the walk starts from: the language, and what the save holds once the title has made
// it (before the scene is opened).
struct Player {
  int language = MainManager::languageJapanese;
  std::function<void()> seed;
};

// What a walk found, as sets so that a child's findings merge into its parent's.
struct Findings {
  std::set<std::string> dead, backKey, crashed, overlaps, onTop, placed;
  std::map<std::string, size_t> explored;  // windows whose buttons were pressed, at which depth

  // Each set's one-letter tag in the lines a child hands back.
  std::array<std::pair<char, std::set<std::string>*>, 6> Tagged() {
    return {{{'D', &dead},
             {'B', &backKey},
             {'C', &crashed},
             {'O', &overlaps},
             {'T', &onTop},
             {'P', &placed}}};
  }
  std::string Encode() {
    std::string out;
    for (auto& [tag, set] : Tagged())
      for (const std::string& l : *set) out += std::string(1, tag) + l + "\n";
    for (auto& [w, depth] : explored) out += "E" + std::to_string(depth) + " " + w + "\n";
    return out;
  }
  void Merge(const std::string& text) {
    for (size_t begin = 0, end; begin < text.size(); begin = end + 1) {
      end = text.find('\n', begin);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(begin, end - begin);
      if (line.empty()) continue;
      std::string rest = line.substr(1);
      if (line[0] == 'E') {
        size_t space = rest.find(' ');
        size_t depth = std::stoul(rest.substr(0, space));
        std::string w = rest.substr(space + 1);
        auto it = explored.find(w);
        if (it == explored.end() || it->second > depth) explored[w] = depth;
        continue;
      }
      // Any other letter is a child's word that it is still at work.
      for (auto& [tag, set] : Tagged())
        if (line[0] == tag) set->insert(rest);
    }
  }
};

class RoadTest : public ::testing::Test {
 protected:
  static constexpr int kSettle = 40;  // frames for a scene to load and fade in
  static constexpr int kAfter = 60;   // frames a press is given to show its effect
  static constexpr size_t kDeepest = 3;
  // Letters keep this many pixels clear of their frame's rim.
  static constexpr float kInside = 2;

  ~RoadTest() override {
    Stop();
    ServerLocation::SetBaseUrl("");
  }

  void Stop() {
    painter_.reset();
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
    // With the game's own server the shell's own calls reach it (the player registers).
    if (serverUrl_.empty()) services_->Install();
    engine::Clock::SetOverride([this] { return clockTicks_; });
    auto quiet = std::make_shared<engine::ScriptedPlugin>();
    for (const char* m : {"setNotification", "cancelNotification"})
      quiet->OnStatic(m, [](const engine::PluginArgs&) { return engine::PluginValue{}; });
    engine::PluginBridge::Register("com.velmora.notification.local.LocalNotification", quiet);
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    // The game area of the window as it opens on a desktop, the smaller of the two it is seen at.
    engine::EngineOptions options;
    options.screenWidth = 518;
    options.screenHeight = 921;
    engine_ = std::make_unique<engine::Engine>(options);
    if (!serverUrl_.empty()) {
      ServerLocation::SetBaseUrl(serverUrl_);
      Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists();
      Global::deviceId = "dev-road";
    }
    // A player who has named the house: the first visit's name window (which opens as soon as
    // the tutorial ends, at once for a player not in Japanese) is a road of its own.
    engine_->preferences().SetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 1);
    for (const char* key : {MainManager::settingLanguageKey, MainManager::settingButtonLanguageKey})
      engine_->preferences().SetInt(key, player_.language);
    events_ = std::make_unique<engine::UIEventSystem>(*engine_);
    painter_ = std::make_unique<engine::SceneRenderer>(*engine_, drawn_);
    input_ = std::make_unique<engine::ScriptedInput>();
    engine_->SetInputSource(input_.get());
    engine_->LoadSceneNow("Start");
    Settle();  // the title, which the start asks for
    if (player_.seed) player_.seed();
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
  // Frames, each after the answer of a request on its way has come in, so a reply lands on
  // the same frame in every child however busy the machine is.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (engine::HttpClient::Shared().running() > 0) engine::HttpClient::Shared().Wait(5000);
      E().Frame();
    }
  }
  engine::WindowStack& Windows() { return E().Service<engine::WindowStack>(); }
  SaveData& Save() { return *SaveData::instance; }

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

  // The buttons a player can tap now, by a key that names them.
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

  // The mouse goes down on the button and up on the next frame; then the press has its frames.
  bool Press(const std::string& key) {
    for (auto& [k, o] : Buttons()) {
      if (k != key) continue;
      const engine::Vector2 at = *ScreenOf(*o);
      input_->Down(at).NextFrame().Up(at).NextFrame();
      Frames(kAfter);
      return true;
    }
    return false;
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

  // Drags every list shown to its end, a finger's stroke at a time, through the input path.
  void DragToTheEnd(engine::GameObject& list) {
    const engine::Vector2 at = *ScreenOf(list);
    for (int stroke = 0; stroke < 4; ++stroke) {
      input_->Down(at).NextFrame();
      for (int step = 1; step <= 15; ++step) input_->Move({at.x, at.y + 20.0f * step}).NextFrame();
      input_->Up({at.x, at.y + 300}).NextFrame();
      E().RunFrames(20);
    }
    E().RunFrames(kAfter);
  }
  std::vector<std::pair<std::string, engine::GameObject*>> Lists() {
    std::vector<std::pair<std::string, engine::GameObject*>> out;
    for (engine::UIScrollView* v : E().FindObjectsOfType<engine::UIScrollView>()) {
      engine::GameObject& o = v->gameObject();
      auto at = ScreenOf(o);
      if (!v->enabled() || !at) continue;
      // A list under a window is not the player's to drag from here.
      engine::GameObject* top = engine::UIEventSystem::ObjectAt(E(), *at);
      if (top && !top->transform().IsChildOf(&o.transform())) continue;
      out.emplace_back("scroll " + E().activeSceneName() + ": " + Path(o), &o);
    }
    return out;
  }
  // The presses that led here, lists dragged along the way not counted.
  static size_t Depth(const std::vector<std::string>& taps) {
    size_t n = 0;
    for (const std::string& t : taps) n += t.rfind("scroll ", 0) != 0;
    return n;
  }

  // Where the walk is, for a finding: the presses that led here.
  static std::string Road(const std::vector<std::string>& taps) {
    std::string out;
    for (const std::string& t : taps) out += (out.empty() ? " (after " : " > ") + t;
    return out.empty() ? out : out + ")";
  }

  // Takes in what a child found after `what`, and tells the parent the walk is still at work.
  void Absorb(const roadwalk::ChildEnd& end, const std::string& what,
              const std::vector<std::string>& taps) {
    found_.Merge(end.said);
    if (!end.failure.empty()) found_.crashed.insert(what + Road(taps) + ": " + end.failure);
    if (roadwalk::ReportFd() >= 0) roadwalk::Report("H\n");
  }

  // The screen left behind by the back key or a close goes on: no animation's flag stays set
  // halfway, and each button it shows still acts (each pressed in a child, against the same
  // frames without a press). What it finds goes to the parent as the walk's other findings do.
  std::string LeftBehind(const std::string& how) {
    std::string out;
    const std::string half = HalfPlayed(E());
    if (!half.empty()) out += "B" + how + " leaves a flag set:" + half + "\n";
    roadwalk::ChildEnd stillEnd = roadwalk::InChild([&] {
      Frames(kAfter);
      roadwalk::Report(Look());
    });
    if (!stillEnd.failure.empty())
      return out + "C" + how + ", left alone: " + stillEnd.failure + "\n";
    for (auto& [key, o] : Buttons()) {
      if (kQuietButtons.count(key) || ChosenLanguage(key, player_.language)) continue;
      // With room bought for a second cat while one is shown, a tap on another icon changes
      // nothing: the house shows one cat (its own rule, walked in every state anyway).
      if (key.rfind(kCatIcons, 0) == 0) continue;
      roadwalk::ChildEnd end = roadwalk::InChild([&, key = key] {
        if (!Press(key)) return;
        if (Look() == stillEnd.said) roadwalk::Report("D" + key + " after " + how + "\n");
      });
      out += end.said;
      if (!end.failure.empty()) out += "C" + key + " after " + how + ": " + end.failure + "\n";
    }
    return out;
  }

  // Presses every button of the state reached now, each in a child; a press that opens a window
  // goes on from there in its child, which hands back what it found.
  void Explore(const std::vector<std::string>& taps) {
    if (!roadwalk::Quiet(E(), !serverUrl_.empty())) {
      found_.crashed.insert(E().activeSceneName() + Road(taps) + ": requests never answered");
      return;
    }
    const std::string scene = E().activeSceneName();
    const std::vector<std::string> open = OpenWindows();
    // What the last frame drew, as the player sees it here: the same pair met again under
    // another window is one finding.
    const testsupport::GameArea area{E().screen().width, E().screen().height};
    const std::string overlaps = testsupport::OverlappingItems(drawn_, scene, area);
    for (size_t begin = 0, end; begin < overlaps.size(); begin = end + 1) {
      end = overlaps.find('\n', begin);
      const std::string line = overlaps.substr(begin, end - begin);
      found_.overlaps.insert(line);
    }
    // Every text is read at its size and inside the panel it sits on.
    for (const std::string& found : {testsupport::TooSmallText(drawn_, scene, area),
                                     testsupport::TextOutsideFrame(drawn_, scene, kInside, area)})
      for (size_t begin = 0, end; begin < found.size(); begin = end + 1) {
        end = found.find('\n', begin);
        found_.placed.insert(found.substr(begin, end - begin));
      }
    // The window on top is what the player sees at its centre and what a tap there reaches;
    // nothing is drawn outside a camera's hierarchy. (What only holds the back key, the house
    // tutorial, the result, is no window of its own on screen.)
    if (!taps.empty() && !Windows().Shown().empty()) {
      const std::string fault = testsupport::TopWindowNotOnTop(E(), *painter_);
      // One finding a line: a child hands them back a line each.
      for (size_t begin = 0, end; begin < fault.size(); begin = end + 1) {
        end = fault.find('\n', begin);
        if (end == std::string::npos) end = fault.size();
        if (end > begin)
          found_.onTop.insert(scene + Road(taps) + ": " + fault.substr(begin, end - begin));
      }
    }
    for (const engine::GameObject* o : painter_->looseDrawables())
      found_.onTop.insert(scene + ": " + Path(*o) + " lies under no camera");
    // The back key with a window on top closes that one alone, and the scene stays; over one
    // that goes only by its own steps it closes nothing.
    const std::vector<engine::GameObject*> openObjects = Windows().Open();
    const std::string mustHold =
        openObjects.empty() ? "" : MustHoldBackKey(E(), openObjects.back());
    const bool held = Windows().HoldsBackKey();
    // From where a scene starts the key is the screen's own, unless something holds it there.
    if (!open.empty() && (!taps.empty() || held || !mustHold.empty())) {
      roadwalk::ChildEnd end = roadwalk::InChild([&] {
        const std::string top = open.back();
        input_->KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
        Frames(kAfter);
        std::vector<std::string> after = OpenWindows();
        std::string out;
        if (!mustHold.empty() && !held) out += "B" + top + ": " + mustHold + " lets the key by\n";
        std::vector<std::string> expected(open.begin(), open.end() - (held ? 0 : 1));
        for (const std::string& w : after)
          if (w == top && !held) out += "B" + top + " stayed open\n";
        for (const std::string& w : expected)
          if (std::find(after.begin(), after.end(), w) == after.end())
            out += "B" + w + " closed with " + top + (held ? ", which holds the key" : "") + "\n";
        if (E().activeSceneName() != scene) out += "B" + top + ": left " + scene + "\n";
        if (!held && E().activeSceneName() == scene)
          out += LeftBehind("the back key over " + top + Road(taps));
        roadwalk::Report(out);
      });
      found_.Merge(end.said);
      if (!end.failure.empty())
        found_.crashed.insert("the back key over " + open.back() + Road(taps) + ": " + end.failure);
    }
    std::vector<std::string> keys;
    for (auto& b : Buttons()) keys.push_back(b.first);
    // The same frames without a press, to tell the press's effect from the screen's own motion.
    roadwalk::ChildEnd stillEnd = roadwalk::InChild([&] {
      Frames(kAfter);
      roadwalk::Report(Look());
    });
    if (!stillEnd.failure.empty()) {
      found_.crashed.insert(scene + Road(taps) + " left alone: " + stillEnd.failure);
      return;
    }
    const std::string still = stillEnd.said;
    for (const std::string& key : keys) {
      if (std::getenv("FIZZMELT_ROAD_TRACE"))
        std::fprintf(stderr, "press %s%s\n", key.c_str(), Road(taps).c_str());
      roadwalk::ChildEnd end = roadwalk::InChild([&] {
        if (!Press(key)) {
          roadwalk::Report("D" + key + Road(taps) + ": not found again\n");
          return;
        }
        if (Look() == still && !kQuietButtons.count(key) && !ChosenLanguage(key, player_.language))
          found_.dead.insert(key + Road(taps));
        std::vector<std::string> now = OpenWindows();
        if (now.size() < open.size() && E().activeSceneName() == scene) {
          std::string out = LeftBehind("the close " + key + Road(taps));
          found_.Merge(out);
        }
        const size_t depth = Depth(taps) + 1;
        // A window opened, or one began to go by its own steps (a birth): walked from there.
        const std::vector<engine::GameObject*> nowObjects = Windows().Open();
        const bool ownStepsBegan = mustHold.empty() && !nowObjects.empty() &&
                                   !MustHoldBackKey(E(), nowObjects.back()).empty();
        if ((now.size() > open.size() || ownStepsBegan) && depth <= kDeepest &&
            E().activeSceneName() == scene) {
          // A window is walked again when it shows other buttons (a cat for sale offers
          // its Use in the notice that tells another its story).
          std::string window = scene + ": " + now.back() + " with";
          for (auto& b : Buttons()) window += " " + b.first.substr(b.first.rfind('/') + 1);
          auto it = found_.explored.find(window);
          if (it == found_.explored.end() || it->second > depth) {
            found_.explored[window] = depth;
            roadwalk::Report("H\n");
            std::vector<std::string> next = taps;
            next.push_back(key);
            Explore(next);
          }
        }
        roadwalk::Report(found_.Encode());
      });
      Absorb(end, key, taps);
    }
    // A list longer than its window shows the rest of its buttons once dragged to its end.
    for (auto& [key, list] : Lists()) {
      if (std::find(taps.begin(), taps.end(), key) != taps.end()) continue;
      roadwalk::ChildEnd end = roadwalk::InChild([&] {
        engine::GameObject* o = nullptr;
        for (auto& [k, l] : Lists())
          if (k == key) o = l;
        if (!o) return;
        engine::Handle<engine::GameObject> held(o);
        const engine::Vector3 before = o->transform().localPosition;
        DragToTheEnd(*o);
        const bool moved = held.Get() && (held->transform().localPosition - before).Length() > 1;
        if (moved && E().activeSceneName() == scene && OpenWindows() == open) {
          std::vector<std::string> next = taps;
          next.push_back(key);
          Explore(next);
        }
        roadwalk::Report(found_.Encode());
      });
      Absorb(end, key, taps);
    }
  }

  // Walks each scene for the player and holds what it found.
  void Walk(const std::vector<std::string>& scenes) {
    for (const std::string& scene : scenes) {
      Fresh(scene);
      if (E().activeSceneName() != scene) {
        ADD_FAILURE() << scene << " did not open";
        continue;
      }
      Explore({});
    }
    auto lines = [](const std::set<std::string>& set) {
      std::string out;
      for (const std::string& l : set) out += l + "\n";
      return out;
    };
    EXPECT_EQ(lines(found_.crashed), "") << "presses whose process died";
    EXPECT_EQ(lines(found_.dead), "") << "buttons that change nothing a player sees";
    EXPECT_EQ(lines(found_.backKey), "") << "the back key over a window";
    EXPECT_EQ(lines(found_.onTop), "") << "windows not seen or not touched on top";
    EXPECT_EQ(lines(found_.placed), "")
        << "texts too small to read or outside their panel (tests/support/TextSize.h)";
    EXPECT_EQ(lines(found_.overlaps), "")
        << "labels and buttons over one another or past their frame (tests/support/TextSize.h)";
  }

  // Every scene of the game but the boot and the block board's numbered stages (the board
  // itself is walked as "BlockStage"; the bosses' stage has a walk of its own).
  static std::vector<std::string> EveryScene() {
    scenes::RegisterAll();
    std::vector<std::string> out;
    for (const std::string& scene : engine::SceneRegistry::Names())
      if (scene != "Start" && (scene.rfind("BlockStage", 0) != 0 || scene == "BlockStage"))
        out.push_back(scene);
    return out;
  }

  testsupport::TempDir dir_;
  int64_t clockTicks_ = 638'000'000'000'000'000;  // a day in 2022
  Player player_;
  std::string serverUrl_;
  Findings found_;
  std::unique_ptr<shell::MemoryPlayerStore> store_;
  std::unique_ptr<RecordingServices> services_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::UIEventSystem> events_;
  engine::HeadlessRenderer drawn_;
  std::unique_ptr<engine::SceneRenderer> painter_;
  std::unique_ptr<engine::ScriptedInput> input_;
};

TEST_F(RoadTest, ANewPlayerInJapanesePressesEveryButtonOfEveryScreenAndWindow) {
  player_.language = MainManager::languageJapanese;
  Walk(EveryScene());
  EXPECT_GE(found_.explored.size(), 10u) << "the walk opened too few windows";
}

TEST_F(RoadTest, ANewPlayerInEnglishPressesEveryButtonOfEveryScreenAndWindow) {
  player_.language = MainManager::languageEnglish;
  Walk(EveryScene());
  EXPECT_GE(found_.explored.size(), 10u) << "the walk opened too few windows";
}

// A veteran: stars and levels, diamonds to spend, cats in the house and out of it, a kitten,
// two cats mixing and furniture bought.
TEST_F(RoadTest, AVeteranWithCatsAMixAKittenFurnitureAndDiamondsPressesEveryButton) {
  player_.language = MainManager::languageEnglish;
  player_.seed = [this] {
    SaveData& save = Save();
    save.data.newUser = 0;
    save.data.level = 20;
    save.data.stageStars.assign(30, 3);
    DiamondCountForTests::Set(save.data.diamondPoint, 500);
    store_->record.newUser = 0;
    store_->record.level = 20;
    store_->record.stageStars = save.data.stageStars;
    DiamondCountForTests::Set(store_->record.diamondPoint, 500);
    E().preferences().SetInt(CageManager::CatTutorialFlagKey, 1);
    E().preferences().SetInt(scenes::kCageHelpFlagKey, 1);
    ORMAccess& db = *save.oRMAccess;
    db.InsertDataItem(ORMAccess::Cat, 2, 300, 40, 0, 0, 0, ORMAccess::Cage1);
    db.InsertDataItem(ORMAccess::Cat, 3, 10000, 500, 0, 0, 0, ORMAccess::Get);
    db.InsertDataItem(ORMAccess::Cat, 4, 50, 5, 0, 0, 0, ORMAccess::Get);
    db.InsertDataItem(ORMAccess::Cat, 5, 20, 2, 0, 0, 0, ORMAccess::Get);
    db.InsertDataItem(ORMAccess::Cat, 2, 0, 0, 1, 60, 0, ORMAccess::Cage1);  // a kitten
    db.InsertDataItem(ORMAccess::Bed, 2, 0, 0, 0, 0, 0, ORMAccess::Get);
    db.InsertDataItem(ORMAccess::Toy, 1, 0, 0, 0, 0, 0, ORMAccess::Cage1);
    db.InsertDataItem(ORMAccess::Dangle, 1, 0, 0, 0, 0, 0, ORMAccess::Cage1);
    save.LoadUserCat();
    EXPECT_EQ(house::CatMixing::Start(save, {4, 0}, {5, 0}), house::MixStart::Started);
  };
  Walk({"Title", "StageSelect000", "Cage", "Stage", "Ranking", "Record"});
  EXPECT_GE(found_.explored.size(), 10u) << "the walk opened too few windows";
}

// A mix done: the collect leads into the birth, which goes by its own steps.
TEST_F(RoadTest, APlayerWithABirthDuePressesEveryButtonOfTheHouse) {
  player_.language = MainManager::languageEnglish;
  player_.seed = [this] {
    SaveData& save = Save();
    save.data.newUser = 0;
    save.data.level = 20;
    store_->record.newUser = 0;
    store_->record.level = 20;
    E().preferences().SetInt(CageManager::CatTutorialFlagKey, 1);
    E().preferences().SetInt(scenes::kCageHelpFlagKey, 1);
    ORMAccess& db = *save.oRMAccess;
    db.InsertDataItem(ORMAccess::Cat, 4, 50, 5, 0, 0, 0, ORMAccess::Get);
    db.InsertDataItem(ORMAccess::Cat, 5, 20, 2, 0, 0, 0, ORMAccess::Get);
    save.LoadUserCat();
    EXPECT_EQ(house::CatMixing::Start(save, {4, 0}, {5, 0}), house::MixStart::Started);
    save.InitCouplingCat(SaveData::CouplingTime, true);
  };
  Walk({"Cage"});
  bool birth = false;
  for (auto& [w, depth] : found_.explored)
    birth |= w.find("Coupling Check Window") != std::string::npos;
  std::string seen;
  for (auto& [w, depth] : found_.explored) seen += w + "\n";
  EXPECT_TRUE(birth) << "the walk never reached the mixing popup; it opened:\n" << seen;
}

// An event running on the game's own server: the map shows it, its window and its play.
TEST_F(RoadTest, APlayerWithAnEventRunningPressesEveryButtonOfTheMapAndTheEvent) {
  auto serverDir = dir_.path() / "server";
  ASSERT_TRUE(testsupport::RunServerCommand(serverDir, {"add-event", "--kind", "0"}));
  testsupport::ServerProcess server(serverDir);
  ASSERT_TRUE(server.ok());
  serverUrl_ = server.url();
  player_.language = MainManager::languageJapanese;
  player_.seed = [this] {
    for (SaveDataRecord* r : {&Save().data, &store_->record}) {
      r->stageStars = {3, 3, 3};  // a player the header shows the event to
      r->level = 10;              // and whom its level lets in
    }
  };
  Walk({"StageSelect000"});
  EXPECT_GE(found_.explored.size(), 5u) << "the walk opened too few windows";
}

// A Sunday: the weekly event's last day, with a present waiting in the gift box. The map's
// header shows the weekly button's balloon beside the gift box's mark, and its windows open over
// them.
TEST_F(RoadTest, OnTheWeeklyEventsLastDayWithAPresentWaitingPressesEveryButtonOfTheMap) {
  auto serverDir = dir_.path() / "server";
  // The server tells the last day by the event's end falling today (UTC).
  auto day = [](std::time_t t) {
    char text[32];
    std::tm utc{};
    gmtime_r(&t, &utc);
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return std::string(text);
  };
  const std::time_t now = std::time(nullptr);
  ASSERT_TRUE(testsupport::RunServerCommand(
      serverDir, {"add-event", "--kind", "0", "--weekly", "--start", day(now - 86400) + " 00:00:00",
                  "--end", day(now) + " 23:59:59"}));
  ASSERT_TRUE(testsupport::RunServerCommand(
      serverDir, {"add-present", "--device", "dev-road", "--category", "21", "--item", "1",
                  "--amount", "50", "--message", "おめでとう"}));
  testsupport::ServerProcess server(serverDir);
  ASSERT_TRUE(server.ok());
  serverUrl_ = server.url();
  player_.language = MainManager::languageEnglish;
  player_.seed = [this] {
    for (SaveDataRecord* r : {&Save().data, &store_->record}) {
      r->newUser = 0;
      r->stageStars.assign(20, 3);
      r->level = 20;  // past the weekly event's level lock
    }
    E().preferences().SetInt(CageManager::CatTutorialFlagKey, 1);
    E().preferences().SetInt(scenes::kCageHelpFlagKey, 1);
    // The player's device is the one the present waits for.
    Global::deviceId = "dev-road";
    for (SaveDataRecord* r : {&Save().data, &store_->record}) r->deviceId = "dev-road";
  };
  // Checked once on the map before the walk: both are shown.
  Fresh("StageSelect000");
  Frames(kAfter);
  auto* weekly = E().FindObjectOfType<WeeklyEventRankingManager>();
  auto* gifts = E().FindObjectOfType<GiftWinodw>();
  ASSERT_TRUE(weekly && gifts);
  EXPECT_TRUE(weekly->baloon.Get() && weekly->baloon->activeInHierarchy());
  EXPECT_TRUE(gifts->newLabel.Get() && gifts->newLabel->activeInHierarchy());
  // The balloon leaves the gift box's mark in sight.
  auto drawnBox = [&](const std::string& path) -> std::optional<std::array<float, 4>> {
    for (const engine::WidgetDraw& d : drawn_.drawn)
      if (d.widget && Path(d.widget->gameObject()).find(path) != std::string::npos)
        return std::array<float, 4>{d.cx - d.w / 2, d.cy - d.h / 2, d.cx + d.w / 2, d.cy + d.h / 2};
    return std::nullopt;
  };
  auto balloon = drawnBox("Weekly Event Button/Baloon/Baloon Frame"),
       mark = drawnBox("Gift Button/New Label");
  ASSERT_TRUE(balloon && mark);
  EXPECT_TRUE((*balloon)[2] <= (*mark)[0] || (*mark)[2] <= (*balloon)[0] ||
              (*balloon)[3] <= (*mark)[1] || (*mark)[3] <= (*balloon)[1])
      << "the weekly balloon over the gift box's mark";
  Walk({"StageSelect000"});
}

// The block board's stage with its two bosses and their gauges.
TEST_F(RoadTest, TheBlockBoardWithBossesPressesEveryButton) {
  player_.language = MainManager::languageJapanese;
  scenes::RegisterAll();
  const std::string bosses = "BlockStage8";
  const auto names = engine::SceneRegistry::Names();
  ASSERT_NE(std::find(names.begin(), names.end(), bosses), names.end());
  Walk({bosses});
}

}  // namespace
