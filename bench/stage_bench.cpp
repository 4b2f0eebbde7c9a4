// The scene "Stage" with its stage play: loading it, and one frame while a shot flies, headless
// with and without the board's display objects. The frame drawn at 540 × 960 is
// BM_StageFrameWhileAShotFlies (stage_view_bench.cpp).
#include <benchmark/benchmark.h>

#include "StageBenchBoard.h"

#include <memory>
#include <string>

#include "bubble/BubbleManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/SceneList.h"
#include "scenes/StageScene.h"
#include "stage/StageModeManager.h"

namespace {

using stagebench::UseBusyBoard;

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

void BM_StageFrameHeadless(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  scenes::RegisterAll();
  UseBusyBoard();
  scenes::SetStageDisplay(false);
  e.LoadSceneNow("Stage");
  scenes::SetStageDisplay(true);
  e.Frame();
  stagebench::TimeShots(state, e);
  scenes::ClearStageBoardSetup();
}
BENCHMARK(BM_StageFrameHeadless)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_StageFrameHeadlessWithDisplay(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  scenes::RegisterAll();
  UseBusyBoard();
  e.LoadSceneNow("Stage");
  e.Frame();
  stagebench::TimeShots(state, e);
  scenes::ClearStageBoardSetup();
}
BENCHMARK(BM_StageFrameHeadlessWithDisplay)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
