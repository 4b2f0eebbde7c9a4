// Memory allocations in a steady frame (none expected): the stage while nothing moves, while the
// player aims, and a shot's flight. Every allocation of this benchmark binary is counted while one
// of these benchmarks measures, and only then: one counter bumped by every thread of the server
// benchmarks (a shared cache line) would cost them more than their allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "StageBenchBoard.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "scenes/SceneList.h"

namespace {
alignas(64) std::atomic<bool> g_counting{false};
alignas(64) std::atomic<uint64_t> g_allocations{0};
}  // namespace

// The replacements below pair malloc with free; the compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed))
    g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

struct OffscreenStage {
  engine::Engine engine;
  engine::OffscreenTarget target{540, 960};
  engine::SdlRenderer backend{target.renderer(), engine::FindJapaneseFont()};
  engine::SceneRenderer scene{engine, backend};
  engine::ScriptedInput input;
  OffscreenStage() {
    engine.SetInputSource(&input);
    scenes::RegisterAll();
    stagebench::UseBusyBoard();
    engine.LoadSceneNow("Stage");
    engine.RunFrames(120);
  }
};

// Counts every allocation from its making to Report.
class Counted {
 public:
  Counted() {
    g_allocations = 0;
    g_counting = true;
  }
  ~Counted() { g_counting = false; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  void Report(benchmark::State& state) {
    g_counting = false;
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load()) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  }
};

void BM_AllocationsStageStill(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  OffscreenStage s;
  Counted counted;
  for (auto _ : state) s.engine.Frame();
  counted.Report(state);
}
BENCHMARK(BM_AllocationsStageStill)->Unit(benchmark::kMicrosecond);

void BM_AllocationsStageAiming(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  OffscreenStage s;
  s.input.Down({270, 400});
  s.engine.Frame();
  int i = 0;
  // A first sweep paints the guide at every angle it takes.
  auto aim = [&] {
    s.input.Move({150.0f + (i % 120 < 60 ? i % 60 : 60 - i % 60) * 4, 500});
    ++i;
    s.engine.Frame();
  };
  for (int k = 0; k < 240; ++k) aim();
  Counted counted;
  for (auto _ : state) aim();
  counted.Report(state);
}
BENCHMARK(BM_AllocationsStageAiming)->Unit(benchmark::kMicrosecond);

}  // namespace
