#pragma once
// A headless engine with a real save model in a temporary folder and the game's scenes, so a
// test can open the house with any cats and furniture and drive it frame by frame with scripted
// touches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/FormPoster.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "engine/SceneRegistry.h"
#include "engine/UIEventSystem.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/FurnitureManager.h"
#include "house/HouseRandom.h"
#include "house/NameInputWindow.h"
#include "scenes/CageHelpBuilder.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"
#include "support/SaveDataSetup.h"
#include "support/TempDir.h"

namespace housetest {

class QuietPoster : public FormPoster {
 public:
  bool PostForm(const std::string& operation, const std::vector<std::string>&,
                std::function<void(const std::string&)>, std::function<void()>) override {
    sent.push_back(operation);
    return true;
  }
  std::vector<std::string> sent;
};

class HouseTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(1); }
  void TearDown() override { Stop(); }

  void Start(uint64_t seed) {
    testsupport::UseTestSaveData(dir.path(), &poster);
    StartIn(dir, seed);
  }
  void StartIn(const testsupport::TempDir& folder, uint64_t seed) {
    engine::SceneRegistry::Clear();
    engine::EngineOptions options;
    options.seed = seed;
    engine = std::make_unique<engine::Engine>(options);
    engine->SetPreferencesFile(folder / "preferences.json");
    // Most tests meet the house after its first-visit tutorial and its naming.
    // ... and after its help pages, read to the end.
    if (houseHelpRead) engine->preferences().SetInt(scenes::kCageHelpFlagKey, 1);
    if (tutorialDone) {
      engine->preferences().SetInt(CageManager::CatTutorialFlagKey, 1);
      engine->preferences().SetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 1);
    }
    events = std::make_unique<engine::UIEventSystem>(*engine);
    engine->SetInputSource(&input);
    scenes::RegisterAll();
    scenes::InstallOwners();
    engine::GameObject* object = engine->CreateObject("SaveData");
    engine->KeepAcrossLoads(object);
    save = object->AddComponent<SaveData>();
  }
  void Stop() {
    events.reset();
    engine.reset();
    SaveData::UsePoster(nullptr);
    SaveData::initFlag = true;
    engine::SceneRegistry::Clear();
  }
  // A fresh run on the same data folder, as after the app was killed.
  void Restart(uint64_t seed = 1) {
    Stop();
    Start(seed);
  }
  // A fresh run of a new player: a new data folder and the class-wide state of a new process.
  void StartOver(uint64_t seed) {
    Stop();
    engine::ResetForTests::RunAll();
    fresh.push_back(std::make_unique<testsupport::TempDir>());
    testsupport::UseTestSaveData(fresh.back()->path(), &poster);
    StartIn(*fresh.back(), seed);
  }

  ORMAccess& Db() { return *save->oRMAccess; }
  // Puts an item of a furniture category into the house (use flag 0).
  void Place(int category, int item) {
    Db().InsertDataItem(category, item, 0, 0, 0, 0, 0, ORMAccess::Cage1);
  }
  void TakeOut(int category) {
    for (const auto& row : Db().GetDataItemList(category))
      Db().UpdateDataItem(category, row.item_id, row.state03, ORMAccess::Get);
  }
  void OpenHouse(int frames = 2) {
    save->LoadUserCat();
    engine->LoadSceneNow("Cage");
    engine->RunFrames(frames);
  }
  CageManager* House() const { return CageManager::instance(); }
  CatManager* Cat() const { return House() ? House()->HouseCat() : nullptr; }

  engine::Vector2 ScreenOf(const engine::Transform& t) const {
    engine::Camera* cam = House()->catCamera.Get();
    engine::Vector3 p = cam->WorldToScreenPoint(t.position());
    return {p.x, p.y};
  }
  // Holds a finger on a point for a number of frames (the first frame puts it down).
  void Hold(engine::Vector2 at, int frames) {
    input.Down(at).NextFrame();
    for (int i = 1; i < frames; ++i) input.Move(at).NextFrame();
    engine->RunFrames(frames);
  }
  void Release(engine::Vector2 at) {
    input.Up(at).NextFrame();
    engine->RunFrames(2);
  }

  bool tutorialDone = true;
  bool houseHelpRead = true;
  testsupport::TempDir dir;
  std::vector<std::unique_ptr<testsupport::TempDir>> fresh;
  QuietPoster poster;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::UIEventSystem> events;
  engine::ScriptedInput input;
  SaveData* save = nullptr;
};

}  // namespace housetest
