// The scene "Stage" with its stage play: loading it, and one frame while a shot flies, headless
// and drawn by the software renderer at 540 × 960.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bubble/BubbleManager.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "scenes/SceneList.h"
#include "scenes/StageScene.h"
#include "stage/StageModeManager.h"

namespace {

std::string BusyLayout() {
  const char* rows[] = {"12345123451", "23451234512", "3a5+2b4f1c3", "1w1~1d1|1x1", "12345=23452",
                        "1%345&34523", "10452t45234", "1y523q52345", "12v34s23r52", "?345!34+234"};
  std::string out;
  for (const char* r : rows) out += r;
  out.resize(bubble::metrics::kCells, '-');
  return out;
}

void UseBusyBoard() {
  bubble::BoardSetup setup;
  setup.layout = BusyLayout();
  setup.moves = 0;  // no move limit: the board keeps playing
  setup.seed = 3;
  scenes::SetStageBoardSetup(setup);
}

void BM_StageSceneLoad(benchmark::State& state) {
  engine::Log::SetConsole(false);
  scenes::RegisterAll();
  UseBusyBoard();
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>();
    state.ResumeTiming();
    e->LoadSceneNow("Stage");
    e->Frame();  // the managers start: board, widgets and the stage play set up
    benchmark::DoNotOptimize(e->FindObjectOfType<StageModeManager>());
    state.PauseTiming();
    e.reset();  // the teardown is not part of the load
    state.ResumeTiming();
  }
  scenes::ClearStageBoardSetup();
}
BENCHMARK(BM_StageSceneLoad)->Unit(benchmark::kMillisecond);

// Fires the next of a fan of shots from the first board whenever none flies; times the frames.
void RunShots(benchmark::State& state, engine::Engine& e) {
  auto* board = e.FindObjectOfType<BubbleManager>();
  if (!board) {
    state.SkipWithError("no board");
    return;
  }
  const bubble::BoardLogic start = board->logic;
  int shot = 0;
  for (auto _ : state) {
    if (!board->logic.shotFlying()) {
      state.PauseTiming();
      board->logic = start;
      float x = -0.6f + 0.15f * (shot++ % 9);
      board->logic.FireDirection({x, 1});
      state.ResumeTiming();
    }
    e.Frame();
  }
  state.counters["shots"] = shot;
}

void BM_StageFrameHeadless(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  scenes::RegisterAll();
  UseBusyBoard();
  scenes::SetStageDisplay(false);
  e.LoadSceneNow("Stage");
  scenes::SetStageDisplay(true);
  e.Frame();
  RunShots(state, e);
  scenes::ClearStageBoardSetup();
}
BENCHMARK(BM_StageFrameHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StageFrameHeadlessWithDisplay(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  scenes::RegisterAll();
  UseBusyBoard();
  e.LoadSceneNow("Stage");
  e.Frame();
  RunShots(state, e);
  scenes::ClearStageBoardSetup();
}
BENCHMARK(BM_StageFrameHeadlessWithDisplay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StageFrameRendered(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  engine::Engine e;
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  engine::SceneRenderer scene(e, backend);
  scenes::RegisterAll();
  UseBusyBoard();
  e.LoadSceneNow("Stage");
  e.Frame();
  RunShots(state, e);
  scenes::ClearStageBoardSetup();
}
BENCHMARK(BM_StageFrameRendered)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
