// The world map: loading the map screen with its page of 200 stage icons (headless), and one
// frame while the player drags the map, drawn by the software renderer at 540 × 960 as the
// window pays for it: the frame's steps, the drawing list and its comparison, the pixels moved
// and the pixels painted.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/SaveData.h"
#include "data/StageDataExtra.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UIEventSystem.h"
#include "scenes/SceneList.h"
#include "stage/StageIconManager.h"
#include "stage/StageMapManager.h"

namespace {

// A save model in a fresh folder with some progress, kept across loads.
struct MapWorld {
  std::filesystem::path dir;
  engine::Engine engine;
  MapWorld() {
    engine::Log::SetConsole(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "fizzmelt-map-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    SaveData::UseDataDir(dir);
    SaveData::UseShippedMaster(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db");
    StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
    engine.SetPreferencesFile(dir / "preferences.json");
    engine::SceneRegistry::Clear();
    scenes::RegisterAll();
    auto* o = engine.CreateObject("SaveData");
    engine.KeepAcrossLoads(o);
    o->AddComponent<SaveData>()->data.stageStars.assign(120, 2);
  }
  ~MapWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void OpenMap() {
    engine.LoadSceneNow("StageSelect000");
    engine.RunFrames(2);  // the page scene is built and started
  }
};

void BM_MapLoadWith200Icons(benchmark::State& state) {
  MapWorld w;
  for (auto _ : state) w.OpenMap();
  auto* icons = w.engine.FindObjectOfType<StageIconManager>();
  state.counters["icons"] = icons ? static_cast<double>(icons->stageIconList.size()) : 0;
  state.counters["objects"] = static_cast<double>(w.engine.objects().size());
}
BENCHMARK(BM_MapLoadWith200Icons)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MapDragFrame540x960(benchmark::State& state) {
  MapWorld w;
  engine::InitHeadlessVideo();
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  backend.SetSurface([&] { return target.surface(); });
  engine::SceneRenderer scene(w.engine, backend);
  engine::UIEventSystem events(w.engine);
  engine::ScriptedInput input;
  w.engine.SetInputSource(&input);
  w.OpenMap();
  w.engine.RunFrames(5);
  float y = 480;
  input.Down({270, y});
  w.engine.Frame();
  int step = 0;
  auto drag = [&] {
    // Up and down the middle of the page: the camera keeps moving inside its bounds.
    y += (step++ / 40) % 2 == 0 ? 6 : -6;
    input.Move({270, y});
    w.engine.Frame();
  };
  // One sweep first: the stand-in art of everything the sweep shows is painted once.
  for (int i = 0; i < 80; ++i) drag();
  const uint64_t drawn = scene.framesDrawn(), moved = scene.framesMoved();
  int64_t painted = 0;
  for (auto _ : state) {
    drag();
    for (const engine::ScreenRect& r : scene.paintedRegions()) painted += engine::Area(r);
  }
  const double frames = static_cast<double>(scene.framesDrawn() - drawn);
  // The share of the frames drawn by moving the pixels, and of the target painted a frame.
  state.counters["moved"] =
      frames > 0 ? static_cast<double>(scene.framesMoved() - moved) / frames : 0;
  state.counters["painted"] = frames > 0 ? static_cast<double>(painted) / frames / (540 * 960) : 0;
}
BENCHMARK(BM_MapDragFrame540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
