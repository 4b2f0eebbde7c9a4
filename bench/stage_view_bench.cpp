// One frame of the whole scene "Stage" while a shot flies, drawn by the software renderer at
// 540 × 960: a well-filled board with specials, stones and overlays, the guide hidden, the shot
// on its way, pops and falls of the shot before still playing now and then.
#include <benchmark/benchmark.h>

#include "StageBenchBoard.h"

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

namespace {

void BM_StageFrameWhileAShotFlies(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  engine::Engine e;
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  engine::SceneRenderer scene(e, backend);
  scenes::RegisterAll();
  stagebench::UseBusyBoard();
  e.LoadSceneNow("Stage");
  e.Frame();
  stagebench::TimeShots(state, e);
}
BENCHMARK(BM_StageFrameWhileAShotFlies)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
