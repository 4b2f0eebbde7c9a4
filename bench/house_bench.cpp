// The cat house: loading "Cage" with ten owned cats and every furniture slot placed (headless),
// and one house frame with ten cats living in it, headless and drawn by the software renderer at
// 540 × 960 with every cat walking (drawn_share: the frames that painted anything, 1 when the
// cats move); one mix started, run out and collected on the user database on disk (each half
// with its save), the selection grid built from all 31 kinds, and the selection window opened
// with an icon for each of them (built, filled and shown in one frame).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/StageDataExtra.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/CatIcon.h"
#include "house/CatManager.h"
#include "house/CatMixing.h"
#include "house/CatSelectWindow.h"
#include "house/CatSelection.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"
#include "shell/MessageWindow.h"

namespace {

// A player with ten cats (one in the house) and one placed item of every furniture category.
struct HouseWorld {
  std::filesystem::path dir;
  engine::Engine engine;
  SaveData* save = nullptr;
  HouseWorld() {
    engine::Log::SetConsole(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fizzmelt-house-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    SaveData::UseDataDir(dir);
    SaveData::UseShippedMaster(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db");
    StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
    engine.SetPreferencesFile(dir / "preferences.json");
    engine::SceneRegistry::Clear();
    scenes::RegisterAll();
    scenes::InstallOwners();
    auto* o = engine.CreateObject("SaveData");
    engine.KeepAcrossLoads(o);
    save = o->AddComponent<SaveData>();
    ORMAccess& db = *save->oRMAccess;
    for (int cat = 2; cat <= 10; ++cat)
      db.InsertDataItem(ORMAccess::Cat, cat, 100 * cat, 10 * cat, 0, 100, 0, ORMAccess::Get);
    for (int c : {ORMAccess::Board, ORMAccess::Curtain, ORMAccess::Window, ORMAccess::Mat,
                  ORMAccess::Dangle, ORMAccess::Toy})
      db.InsertDataItem(c, 1, 0, 0, 0, 0, 0, ORMAccess::Cage1);
    save->LoadUserCat();
  }
  ~HouseWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void OpenHouse() {
    engine.LoadSceneNow("Cage");
    engine.Frame();  // the house starts: its cat, its furniture
  }
  // Nine more cats live in the house beside the house cat.
  void FillHouse() {
    CageManager* house = CageManager::instance();
    CatManager* first = house->HouseCat();
    for (int k = 2; k <= 10; ++k) {
      CatManager* cat = first->CloneUnder(first->transform().parent(), "Cat" + std::to_string(k));
      cat->catNo = k;
      cat->identityNo = 0;
      cat->transform().localPosition = house->GetRandomPosition();
      cat->gameObject().SetActive(true);
      house->catList.emplace_back(cat);
    }
    house->bowl->TouchEventDown();
    engine.RunFrames(5);
  }
};

void BM_CageLoadWith10CatsAndEveryFurniture(benchmark::State& state) {
  HouseWorld w;
  for (auto _ : state) w.OpenHouse();
  state.counters["cats"] = static_cast<double>(w.save->tbl_user_catList.size());
  state.counters["objects"] = static_cast<double>(w.engine.objects().size());
}
BENCHMARK(BM_CageLoadWith10CatsAndEveryFurniture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HouseFrame10CatsHeadless(benchmark::State& state) {
  HouseWorld w;
  w.OpenHouse();
  w.FillHouse();
  for (auto _ : state) w.engine.Frame(1.0f / 60);
  state.counters["cats"] = static_cast<double>(CageManager::instance()->catList.size());
}
BENCHMARK(BM_HouseFrame10CatsHeadless)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HouseFrame10Cats540x960(benchmark::State& state) {
  HouseWorld w;
  engine::InitHeadlessVideo();
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  engine::SceneRenderer scene(w.engine, backend);
  w.OpenHouse();
  w.FillHouse();
  // A minute of house life first: the stand-in art of the frames shown is painted once.
  w.engine.RunFrames(3600);
  // Every cat keeps walking (a cat that stops is sent on again), so each frame moves ten cats
  // and repaints where they were and are: the frame a living house costs, not an empty one.
  auto keepWalking = [] {
    for (auto& h : CageManager::instance()->catList)
      if (CatManager* cat = h.Get(); cat && cat->motionType != CatManager::MotionType::Walk)
        cat->ChangeMotion(CatManager::MotionType::Walk);
  };
  keepWalking();
  w.engine.Frame(1.0f / 60);
  uint64_t drawn = scene.framesDrawn();
  for (auto _ : state) {
    keepWalking();
    w.engine.Frame(1.0f / 60);
  }
  double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["drawn_share"] = static_cast<double>(scene.framesDrawn() - drawn) / frames;
}
BENCHMARK(BM_HouseFrame10Cats540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One half timed, the other paused: `startTimed` picks which.
void MixHalf(benchmark::State& state, bool startTimed) {
  HouseWorld world;
  int draw = 0;
  house::MixDraw draws = [&](int min, int max) { return min + (draw++ % (max - min)); };
  for (auto _ : state) {
    if (!startTimed) state.PauseTiming();
    auto started = house::CatMixing::Start(*world.save, {2, 0}, {3, 0});
    world.save->InitCouplingCat(SaveData::CouplingTime, true);
    if (startTimed)
      state.PauseTiming();
    else
      state.ResumeTiming();
    auto birth = house::CatMixing::Finish(*world.save, {2, 0}, {3, 0}, draws);
    if (startTimed) state.ResumeTiming();
    benchmark::DoNotOptimize(started);
    benchmark::DoNotOptimize(birth);
  }
}
void BM_MixStartOnDisk(benchmark::State& state) {
  MixHalf(state, true);
}
void BM_MixFinishOnDisk(benchmark::State& state) {
  MixHalf(state, false);
}
// A fixed count: every finish adds a cat row, so the player stays near a real collection.
BENCHMARK(BM_MixStartOnDisk)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_MixFinishOnDisk)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SelectionGridAllKinds(benchmark::State& state) {
  HouseWorld world;
  for (auto _ : state) {
    auto grid = house::BuildCatGrid(world.save->mst_catList, world.save->tbl_user_catList);
    benchmark::DoNotOptimize(grid);
  }
}
BENCHMARK(BM_SelectionGridAllKinds)->Unit(benchmark::kMicrosecond);

void BM_SelectionWindowOpenAllKinds(benchmark::State& state) {
  HouseWorld w;
  // The two event-only kinds owned as well, so every one of the 31 kinds has its icon.
  for (int cat : {27, 31})
    w.save->oRMAccess->InsertDataItem(ORMAccess::Cat, cat, 0, 0, 0, 100, 0, ORMAccess::Get);
  w.save->LoadUserCat();
  w.OpenHouse();
  CatSelectWindow* window = CageManager::instance()->catSelectWindow.Get();
  for (auto _ : state) {
    state.PauseTiming();
    window->catSelectWindow->Close();
    for (auto& icon : window->catIconList)
      if (CatIcon* i = icon.Get()) w.engine.Destroy(&i->gameObject());
    window->catIconList.clear();
    w.engine.RunFrames(20);
    state.ResumeTiming();
    window->Open();
    w.engine.Frame(1.0f / 60);
  }
  state.counters["icons"] = static_cast<double>(window->catIconList.size());
}
BENCHMARK(BM_SelectionWindowOpenAllKinds)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
