#pragma once
// A fresh engine, data folder and save model per test (the class-wide state of the data layer
// is put back before every test by the resets registered beside it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataNeeds.h"
#include "data/EventState.h"
#include "data/FormPoster.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/StageDataExtra.h"
#include "data/WorldManager.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "foundation/Global.h"
#include "support/SaveDataSetup.h"
#include "support/TempDir.h"

// Records every form and lets the test answer it.
class FakePoster : public FormPoster {
 public:
  struct Sent {
    std::string operation;
    std::vector<std::string> fields;
    std::function<void(const std::string&)> success;
    std::function<void()> failure;
    std::string Field(const std::string& name) const {
      for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i] == name) return fields[i + 1];
      }
      return "<absent>";
    }
  };
  bool PostForm(const std::string& operation, const std::vector<std::string>& fields,
                std::function<void(const std::string&)> success,
                std::function<void()> failure) override {
    sent.push_back({operation, fields, std::move(success), std::move(failure)});
    return true;
  }
  std::vector<Sent> sent;
};

class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseTestSaveData(dir.path(), &poster);
    engine = std::make_unique<engine::Engine>();
    engine->SetPreferencesFile(dir / "preferences.json");
    DataNeeds::Get().loadScene = [this](const std::string& name) { loadedScenes.push_back(name); };
  }
  void TearDown() override {
    DestroySave();
    engine.reset();
    DataNeeds::Reset();
  }
  SaveData* CreateSave() {
    auto* object = engine->CreateObject("SaveData");
    engine->KeepAcrossLoads(object);
    save = object->AddComponent<SaveData>();
    return save;
  }
  // Ends the save model as the run's end would, so the next one loads again.
  void DestroySave() {
    if (!save) return;
    engine->Destroy(&save->gameObject());
    engine->Frame();
    save = nullptr;
  }
  SaveData* Restart() {
    DestroySave();
    return CreateSave();
  }
  std::filesystem::path UserDb() const { return dir.path() / "DB" / "user.db"; }
  std::unique_ptr<engine::sql::Database> OpenUserDb() const {
    return engine::sql::Database::Open(UserDb());
  }

  testsupport::TempDir dir;
  std::unique_ptr<engine::Engine> engine;
  FakePoster poster;
  SaveData* save = nullptr;
  std::vector<std::string> loadedScenes;
};
