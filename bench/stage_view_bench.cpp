// One frame of the whole scene "Stage" while a shot flies, drawn by the software renderer at
// 540 × 960: a well-filled board with specials, stones and overlays, the guide hidden, the shot
// on its way, pops and falls of the shot before still playing now and then.
#include <benchmark/benchmark.h>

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

std::string BusyLayout() {
  const char* rows[] = {"12345123451", "23451234512", "3a5+2b4f1c3", "1w1~1d1|1x1", "12345=23452",
                        "1%345&34523", "10452t45234", "1y523q52345", "12v34s23r52", "?345!34+234"};
  std::string out;
  for (const char* r : rows) out += r;
  out.resize(bubble::metrics::kCells, '-');
  return out;
}

void BM_StageFrameWhileAShotFlies(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  engine::Engine e;
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  engine::SceneRenderer scene(e, backend);
  scenes::RegisterAll();
  bubble::BoardSetup setup;
  setup.layout = BusyLayout();
  setup.moves = 0;  // no move limit: the board keeps playing
  setup.seed = 3;
  scenes::SetStageBoardSetup(setup);
  e.LoadSceneNow("Stage");
  e.Frame();
  auto* board = e.FindObjectOfType<BubbleManager>();
  if (!board) {
    state.SkipWithError("no board");
    return;
  }
  const bubble::BoardLogic start = board->logic;
  int shot = 0;
  int flyingFrames = 0;
  for (auto _ : state) {
    if (!board->logic.shotFlying()) {
      state.PauseTiming();
      // Back to the first board, then the next of a fan of shots; pops and falls of the last
      // shot may still be playing on screen.
      board->logic = start;
      float x = -0.6f + 0.15f * (shot++ % 9);
      board->logic.FireDirection({x, 1});
      state.ResumeTiming();
    }
    e.Frame();
    ++flyingFrames;
  }
  state.counters["shots"] = shot;
  state.counters["frames_per_shot"] = shot ? static_cast<double>(flyingFrames) / shot : 0;
}
BENCHMARK(BM_StageFrameWhileAShotFlies)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
