// Speed of the block board's logic, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "blocks/BlockBoard.h"
#include "engine/Log.h"

using namespace blocks;

namespace {

constexpr float kDt = 1.0f / 60;

BlockBoard RestingBoard() {
  BlockSetup s;
  s.hasStage = true;
  s.layout = std::string(99, '0');
  s.blockReleaseCount = 3;
  s.seed = 11;
  BlockBoard b;
  b.Create(s);
  // Let the first hint search run so the board rests with a move to play.
  for (int i = 0; i < 10; ++i) b.Step(kDt);
  return b;
}

// One player move from rest to rest: the swap, its judge, the release batches of the chain, the
// falls and refills, and the combo phase that ends it.
int PlayTurn(BlockBoard& b) {
  const Block& a = b.blocks[b.hintBlockA];
  const Block& c = b.blocks[b.hintBlockB];
  b.SetPointer({true, true, b.CellPosition(a.indexX, a.indexY).XY()});
  b.Step(kDt);
  b.SetPointer({false, true, b.CellPosition(c.indexX, c.indexY).XY()});
  b.Step(kDt);
  b.SetPointer({});
  int frames = 2;
  while (frames < 3000 && !(b.Idle() && !b.cantSameCheckFlag)) {
    b.Step(kDt);
    ++frames;
  }
  return frames;
}

void BM_FullTurnFullBoard(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const BlockBoard base = RestingBoard();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BlockBoard b = base;
    state.ResumeTiming();
    frames = PlayTurn(b);
    benchmark::DoNotOptimize(b.blocks.data());
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_FullTurnFullBoard)->Unit(benchmark::kMicrosecond);

// One frame of a board at rest (the cost every frame pays between moves).
void BM_RestingFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BlockBoard b = RestingBoard();
  for (auto _ : state) {
    b.Step(kDt);
    benchmark::DoNotOptimize(b.judgeTimer);
  }
}
BENCHMARK(BM_RestingFrame);

// A fresh board of a release length: the colouring and the one-move guarantee (at the longer
// lengths the guarantee builds its move around a Normal block).
void BM_FreshBoardGuarantee(benchmark::State& state) {
  engine::Log::SetConsole(false);
  uint64_t seed = 1;
  for (auto _ : state) {
    BlockSetup s;
    s.blockReleaseCount = static_cast<int>(state.range(0));
    s.seed = seed++;
    BlockBoard b;
    b.Create(s);
    benchmark::DoNotOptimize(b.blocks.data());
  }
}
BENCHMARK(BM_FreshBoardGuarantee)->Arg(3)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
