// The scene renderer's own work in a frame, without pixels: the drawing list built from a real
// scene and compared with the list last painted, handed to a back end that keeps its picture and
// paints nothing. The stage while the player aims (the guide follows the touch) and the world
// map while it is dragged, as the window benchmarks drive them; only the Render phase is timed.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "StageBenchBoard.h"
#include "data/SaveData.h"
#include "data/StageDataExtra.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/SceneRenderer.h"
#include "engine/UIEventSystem.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"

namespace {

// Keeps its pixels and paints none, so a frame costs the list and its comparison alone.
class KeepingRenderer : public engine::Renderer {
 public:
  bool keepsPicture() const override { return true; }
  void BeginFrame(int, int, engine::ScreenRect) override {}
  void ClearViewport(engine::ScreenRect, engine::Color) override {}
  void DrawSprite(const engine::UISprite&, const engine::WidgetDraw&) override {}
  void DrawLabel(const engine::UILabel&, const engine::WidgetDraw&) override {}
  void DrawTexture(const engine::UITexture&, const engine::WidgetDraw&) override {}
  void DrawMesh(const engine::MeshDraw&, const engine::WidgetDraw&) override {}
  void EndFrame(const std::vector<engine::ScreenRect>&) override {}
};

// The game's run-long objects and save model in a folder of its own, a scene renderer at
// 540 × 960 whose Render phase is timed, and scripted touches through the event system.
struct DrawWorld {
  std::filesystem::path dir;
  engine::Engine engine;
  KeepingRenderer backend;
  std::chrono::steady_clock::time_point renderStart;
  double renderSeconds = 0;
  engine::Engine::HookId before = engine.AddPhaseHook(
      engine::FramePhase::Render, [this] { renderStart = std::chrono::steady_clock::now(); });
  engine::SceneRenderer scene{engine, backend};
  engine::Engine::HookId after = engine.AddPhaseHook(engine::FramePhase::Render, [this] {
    renderSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - renderStart).count();
  });
  engine::UIEventSystem events{engine};
  engine::ScriptedInput input;
  DrawWorld() {
    engine::Log::SetConsole(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fizzmelt-draw-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    SaveData::UseDataDir(dir);
    SaveData::UseShippedMaster(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db");
    StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
    engine.SetPreferencesFile(dir / "preferences.json");
    engine.SetInputSource(&input);
    scene.SetTarget(540, 960, {0, 0, 540, 960});
    engine::SceneRegistry::Clear();
    scenes::InstallOwners();
    scenes::RegisterAll();
    engine.LoadSceneNow("Start");
  }
  ~DrawWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Frames until `state` ends, each after `step`; only their Render phases count.
  template <class Step>
  void Time(benchmark::State& state, Step step) {
    const uint64_t drawn = scene.framesDrawn();
    for (auto _ : state) {
      renderSeconds = 0;
      step();
      engine.Frame();
      state.SetIterationTime(renderSeconds);
    }
    state.counters["drawn"] =
        static_cast<double>(scene.framesDrawn() - drawn) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  }
};

void BM_DrawListStageAiming(benchmark::State& state) {
  DrawWorld w;
  stagebench::UseBusyBoard();
  w.engine.LoadSceneNow("Stage");
  w.engine.RunFrames(120);  // the stage's opening has played
  w.input.Down({270, 600});
  w.engine.Frame();
  int i = 0;
  w.Time(state, [&] {
    w.input.Move({150.0f + static_cast<float>(i % 120 < 60 ? i % 60 : 60 - i % 60) * 4, 400});
    ++i;
  });
  scenes::ClearStageBoardSetup();
}
BENCHMARK(BM_DrawListStageAiming)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_DrawListMapDrag(benchmark::State& state) {
  DrawWorld w;
  w.engine.LoadSceneNow("StageSelect000");
  w.engine.RunFrames(5);
  float y = 480;
  w.input.Down({270, y});
  w.engine.Frame();
  int step = 0;
  w.Time(state, [&] {
    // Up and down the middle of the page: the camera keeps moving inside its bounds.
    y += (step++ / 40) % 2 == 0 ? 6 : -6;
    w.input.Move({270, y});
  });
}
BENCHMARK(BM_DrawListMapDrag)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
