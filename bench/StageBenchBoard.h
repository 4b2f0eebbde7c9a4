#pragma once
// The board the Stage benchmarks play: well filled, with specials, stones and overlays, no move
// limit; and the loop that times frames while a fan of shots flies from it.
#include <benchmark/benchmark.h>

#include <string>

#include "bubble/BubbleManager.h"
#include "engine/Engine.h"
#include "scenes/StageScene.h"

namespace stagebench {

inline std::string BusyLayout() {
  const char* rows[] = {"12345123451", "23451234512", "3a5+2b4f1c3", "1w1~1d1|1x1", "12345=23452",
                        "1%345&34523", "10452t45234", "1y523q52345", "12v34s23r52", "?345!34+234"};
  std::string out;
  for (const char* r : rows) out += r;
  out.resize(bubble::metrics::kCells, '-');
  return out;
}

inline void UseBusyBoard() {
  bubble::BoardSetup setup;
  setup.layout = BusyLayout();
  setup.moves = 0;  // no move limit: the board keeps playing
  setup.seed = 3;
  scenes::SetStageBoardSetup(setup);
}

// Back to the first board whenever no shot flies, then the next shot of the fan; pops and
// falls of the shot before may still be playing.
inline void TimeShots(benchmark::State& state, engine::Engine& e) {
  auto* board = e.FindObjectOfType<BubbleManager>();
  if (!board) {
    state.SkipWithError("no board");
    return;
  }
  const bubble::BoardLogic start = board->logic;
  int shot = 0, frames = 0;
  for (auto _ : state) {
    if (!board->logic.shotFlying()) {
      state.PauseTiming();
      board->logic = start;
      float x = -0.6f + 0.15f * (shot++ % 9);
      board->logic.FireDirection({x, 1});
      state.ResumeTiming();
    }
    e.Frame();
    ++frames;
  }
  state.counters["shots"] = shot;
  state.counters["frames_per_shot"] = shot ? static_cast<double>(frames) / shot : 0;
}

}  // namespace stagebench
