// Saving and loading the player record on disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/FormPoster.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/StageDataExtra.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/DiamondCountForTests.h"

namespace {

// A fresh folder for one benchmark, removed with it. Declare it before the World that uses it, so
// that the World, destroyed first, is done with the files when they go.
struct BenchFolder {
  BenchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fizzmelt-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
    path = ::mkdtemp(tmpl.data());
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Takes every form as accepted and calls neither callback, so no network time enters the figures.
class NoPoster : public FormPoster {
 public:
  bool PostForm(const std::string&, const std::vector<std::string>&,
                std::function<void(const std::string&)>, std::function<void()>) override {
    return true;
  }
};

// Points SaveData's static settings at the bench folder before Create can make a SaveData that
// reads them.
struct World {
  explicit World(const std::filesystem::path& dir) {
    engine::Log::SetConsole(false);
    SaveData::UseDataDir(dir);
    SaveData::UseShippedMaster(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db");
    SaveData::UsePoster(&poster);
    StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
    engine = std::make_unique<engine::Engine>();
    engine->SetPreferencesFile(dir / "preferences.json");
  }
  // SaveData holds a pointer to the member poster, so it is cleared before that member dies.
  ~World() { SaveData::UsePoster(nullptr); }
  SaveData* Create() { return engine->CreateObject("SaveData")->AddComponent<SaveData>(); }
  void Destroy(SaveData* save) {
    engine->Destroy(&save->gameObject());
    // A frame runs after the destroy so that work the engine leaves to a frame is done before the
    // next Create.
    engine->Frame();
  }
  NoPoster poster;
  std::unique_ptr<engine::Engine> engine;
};

void BM_SaveWholeRecord(benchmark::State& state) {
  BenchFolder folder;
  World world(folder.path);
  auto* save = world.Create();
  int i = 0;
  for (auto _ : state) {
    // Both fields change on each pass, so no save repeats the record before it.
    DiamondCountForTests::Set(save->data.diamondPoint, ++i);
    save->data.playTime += 1.5;
    benchmark::DoNotOptimize(save->Save());
  }
  world.Destroy(save);
}
BENCHMARK(BM_SaveWholeRecord)->Unit(benchmark::kMillisecond);

// The start: the record, 1,000 star rows over the nine worlds and 200 item rows.
void BM_LoadAtStart(benchmark::State& state) {
  BenchFolder folder;
  World world(folder.path);
  {
    auto* save = world.Create();
    save->data.deviceId = "bench";
    save->Save();
    auto* db = save->oRMAccess;
    // One transaction around all the rows spares a commit per row.
    engine::sql::Transaction tx(*db->dbManager());
    for (int mode = 0; mode < 9; ++mode) {
      int rows = mode == 0 ? 200 : 100;
      // Stars cycle through 2, 3, 1 for stages 1, 2, 3.
      for (int stage = 1; stage <= rows; ++stage) db->UpdateStage(mode, stage, stage % 3 + 1);
    }
    for (int item = 0; item < 194; ++item)
      db->InsertDataItem(1 + item % 12, item + 2, 0, 0, 0, 0, 0, ORMAccess::Get);
    tx.Commit();
    world.Destroy(save);
  }
  for (auto _ : state) {
    auto* save = world.Create();
    benchmark::DoNotOptimize(save->data.stageStars.size());
    // Only Create is timed; tearing the object down again stays outside the figure.
    state.PauseTiming();
    world.Destroy(save);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
