// The scene "BlockStage" played headlessly by its hints: one frame of the whole scene (board,
// sprite view, effects, stage play), with the effect pools filled at the start as the game does,
// and beside it the same play whose effects are made only when first needed. Idle pools should
// cost the frame nothing: the two stay level.
#include <benchmark/benchmark.h>

#include <memory>

#include "blocks/BlockEffects.h"
#include "blocks/BlockManager.h"
#include "blocks/BlockStagePlay.h"
#include "blocks/BlockStages.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "scenes/SceneList.h"

namespace {

struct BlockStageRun {
  std::unique_ptr<engine::Engine> e;
  BlockManager* board = nullptr;
  BlockStagePlay* play = nullptr;
  int pendingUp = -1;  // the cell the held piece is let go on, next frame
};

bool Open(BlockStageRun& run, bool pools, uint64_t seed) {
  engine::EngineOptions options;
  options.seed = seed;
  run.e = std::make_unique<engine::Engine>(options);
  blocks::SetBlockStageNumber(1);
  if (!run.e->LoadSceneNow("BlockStage")) return false;
  run.board = run.e->FindObjectOfType<BlockManager>();
  run.play = run.e->FindObjectOfType<BlockStagePlay>();
  if (!run.board || !run.play) return false;
  // Without its manager nothing fills the pools; each effect makes a copy when none is free.
  if (!pools) {
    auto* manager = run.e->FindObjectOfType<blocks::BlockEffectManager>();
    if (!manager) return false;
    run.e->Destroy(&manager->gameObject());
  }
  run.e->Frame();
  run.pendingUp = -1;
  return true;
}

// One frame, the hint played whenever the board rests.
void Step(BlockStageRun& run) {
  blocks::BlockBoard& b = run.board->logic;
  if (run.pendingUp >= 0) {
    run.board->SetPointer({false, true, b.CellPosition(run.pendingUp).XY()});
    run.pendingUp = -1;
  } else if (b.Idle() && !b.cantSameCheckFlag && b.slowTimer <= 0 && !b.stalemateFlag &&
             b.hintBlockA >= 0 && b.hintBlockB >= 0) {
    run.board->SetPointer({true, true, b.CellPosition(b.hintBlockA).XY()});
    run.pendingUp = b.hintBlockB;
  }
  run.e->Frame();
}

void TimeBlockStage(benchmark::State& state, bool pools) {
  engine::Log::SetConsole(false);
  scenes::RegisterAll();
  uint64_t seed = 1;
  BlockStageRun run;
  if (!Open(run, pools, seed)) {
    state.SkipWithError("no block stage");
    return;
  }
  long frames = 0, plays = 1;
  for (auto _ : state) {
    if (run.play->result() != BlockStagePlay::Result::None) {
      state.PauseTiming();
      run.e.reset();
      Open(run, pools, ++seed);
      ++plays;
      state.ResumeTiming();
    }
    Step(run);
    ++frames;
  }
  state.counters["objects"] = static_cast<double>(run.e->objects().size());
  state.counters["frames_per_play"] = static_cast<double>(frames) / static_cast<double>(plays);
}

void BM_BlockStageFrame(benchmark::State& state) {
  TimeBlockStage(state, true);
}
BENCHMARK(BM_BlockStageFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BlockStageFrameWithoutPools(benchmark::State& state) {
  TimeBlockStage(state, false);
}
BENCHMARK(BM_BlockStageFrameWithoutPools)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
