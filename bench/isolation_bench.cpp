// A pair that shows each window benchmark starts in a clean process: the first does what an
// offscreen benchmark does to its process (starts SDL's video offscreen, leaves a variable set),
// the second, a window benchmark, fails if it finds any of that. The test suite runs the pair.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/GameWindow.h"

namespace {

constexpr const char* kDirt = "FIZZMELT_BENCH_PROBE_DIRT";

void BM_ProbeDirtiesItsProcess(benchmark::State& state) {
  engine::InitHeadlessVideo();
  setenv(kDirt, "1", 1);
  for (auto _ : state) benchmark::DoNotOptimize(kDirt);
}
BENCHMARK(BM_ProbeDirtiesItsProcess)->Iterations(1);

void BM_WindowProbeStartsClean(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kDirt);
  if (SDL_WasInit(SDL_INIT_VIDEO)) state.SkipWithError("SDL's video was already started");
  if (std::getenv(kDirt)) state.SkipWithError("an earlier benchmark's environment is here");
}
BENCHMARK(BM_WindowProbeStartsClean)->Iterations(1);

}  // namespace
