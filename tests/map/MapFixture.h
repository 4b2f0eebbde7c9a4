#pragma once
// A headless engine with a real save model in a temporary folder, the game's scenes registered
// and the map's hooks put back (its other class-wide state has registered resets), so a test can
// open the world map with any progress and drive it frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bubble/BubbleManager.h"
#include "data/DataNeeds.h"
#include "data/FormPoster.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/StageDataExtra.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/SceneRegistry.h"
#include "engine/UIEventSystem.h"
#include "engine/UILabel.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "stage/MapNeeds.h"
#include "stage/MapRewards.h"
#include "stage/MapWindow.h"
#include "stage/StageIcon.h"
#include "stage/StageIconManager.h"
#include "stage/StageMapManager.h"
#include "stage/StageSelectManager.h"
#include "stage/TouchMove.h"
#include "support/SaveDataSetup.h"
#include "support/TempDir.h"

namespace maptest {

class QuietPoster : public FormPoster {
 public:
  bool PostForm(const std::string& operation, const std::vector<std::string>&,
                std::function<void(const std::string&)>, std::function<void()>) override {
    sent.push_back(operation);
    return true;
  }
  std::vector<std::string> sent;
};

// The map's class-wide state as at the start of a run, for tests that play several runs in one.
inline void ResetMapState() {
  StageData::ResetState();
  WorldManager::ResetState();
  StageSelectManager::ResetState();
  StageMapManager::ResetState();
  MapNeeds::Reset();
  BubbleManager::itemUseFlag = {};
}

// The engine, its touches and the game's scenes, with the data folder in a temporary folder.
class MapEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseTestSaveData(dir.path(), &poster);
    engine = std::make_unique<engine::Engine>();
    engine->SetPreferencesFile(dir / "preferences.json");
    events = std::make_unique<engine::UIEventSystem>(*engine);
    engine->SetInputSource(&input);
    // The map's screen owners (its shop, life pack, hearts, event play) are installed at start-up.
    scenes::InstallOwners();
    scenes::RegisterAll();
  }
  void TearDown() override {
    events.reset();
    engine.reset();
    DataNeeds::Reset();
    MapNeeds::Reset();
  }

  StageSelectManager* Manager() const { return engine->FindObjectOfType<StageSelectManager>(); }
  bool ReadyOpen() const { return Manager() && mapwindow::IsOpen(Manager()->readyWindow.Get()); }
  // The screen point of an object seen through the camera that draws its layer.
  engine::Vector2 ScreenOf(engine::GameObject& o) const {
    for (engine::Camera* c : engine::Camera::allCameras()) {
      if (!c->SeesLayer(o.layer)) continue;
      engine::Vector3 p = c->WorldToScreenPoint(o.transform().position());
      return {p.x, p.y};
    }
    return {};
  }
  void Tap(engine::GameObject& o, int frames = 3) {
    input.Tap(ScreenOf(o));
    engine->RunFrames(frames);
  }
  // Frames until the scene loader has opened `name` and let it settle.
  void RunUntilScene(const std::string& name, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      engine->Frame();
      SceneManager2* loader = SceneManager2::instance();
      if (engine->activeSceneName() == name && (!loader || !loader->busy()) && i > 2) break;
    }
    engine->RunFrames(40);
    ASSERT_EQ(engine->activeSceneName(), name);
  }
  // The boot scene, then the title as the game opens it.
  void ToTitle() {
    engine->LoadSceneNow("Start");
    RunUntilScene("Title");
  }
  // The object of that name if it is shown.
  // The shown object of that name (windows closed elsewhere may hold hidden ones).
  engine::GameObject* ShownObject(const char* name) { return engine->Find(name); }
  // Both the text and the button language.
  void Language(bool japanese) {
    for (const char* key : {MainManager::settingLanguageKey, MainManager::settingButtonLanguageKey})
      engine->preferences().SetInt(
          key, japanese ? MainManager::languageJapanese : MainManager::languageEnglish);
  }

  testsupport::TempDir dir;
  QuietPoster poster;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::UIEventSystem> events;
  engine::ScriptedInput input;
};

// The same with a save model of its own, for tests that open the map directly.
class MapTest : public MapEngineTest {
 protected:
  void SetUp() override {
    MapEngineTest::SetUp();
    auto* object = engine->CreateObject("SaveData");
    engine->KeepAcrossLoads(object);
    save = object->AddComponent<SaveData>();
    MapNeeds::Get().playSound = [this](MainManager::SoundType s) { sounds.push_back(s); };
  }

  // Opens the map with the page loaded and started.
  void OpenMap(int frames = 3) {
    engine->LoadSceneNow("StageSelect000");
    engine->RunFrames(frames);
  }
  StageMapManager* Page() const { return engine->FindObjectOfType<StageMapManager>(); }
  std::vector<StageIcon*> Icons() const {
    std::vector<StageIcon*> out;
    if (StageMapManager* p = Page()) {
      for (auto& h : p->stageIconManager->stageIconList) out.push_back(h.Get());
    }
    return out;
  }
  StageIcon* Icon(int stage) const {
    for (StageIcon* i : Icons()) {
      if (i && i->stageIndex == stage) return i;
    }
    return nullptr;
  }
  std::string LabelText(const engine::Handle<engine::UILabel>& l) const {
    return l ? l->text() : "";
  }
  void SetStars(std::vector<int> stars) { save->data.stageStars = std::move(stars); }

  SaveData* save = nullptr;
  std::vector<MainManager::SoundType> sounds;
};

}  // namespace maptest
