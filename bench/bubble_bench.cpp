// Speed of the bubble board's logic, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "bubble/BoardLogic.h"
#include "engine/Log.h"

using namespace bubble;

namespace {

// Thirteen full rows: a large colour-0 area reaching down the left edge, stones, specials and
// mixed colours, so one shot pops, cracks, fires specials and drops a lot.
std::string FullLayout() {
  const char* rows[] = {"11111111111", "11111111111", "1111+111f11", "1w1~1h1|1x1", "12345=23452",
                        "1%345&34523", "10452t45234", "1y523q52345", "12v34523452", "1345234+234",
                        "14523g5i345", "15234523452", "1-345234523"};
  std::string out;
  for (const char* r : rows) out += r;
  out.resize(metrics::kCells, '-');
  return out;
}

BoardLogic BuiltBoard(const std::string& layout) {
  BoardLogic b;
  BoardSetup s;
  s.layout = layout;
  s.seed = 7;
  b.CreateBubbles(s);
  return b;
}

void BM_ResolveSettledShotFullBoard(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const BoardLogic base = BuiltBoard(FullLayout());
  for (auto _ : state) {
    state.PauseTiming();
    BoardLogic b = base;
    b.nextBubble.bubbleColor = 0;
    b.bShoot = true;
    state.ResumeTiming();
    b.correctBubble(0, 12, true, true);  // settles in (1,12), joins the colour-0 area
    b.updateRelease();
    benchmark::DoNotOptimize(b.diamondNum);
  }
}
BENCHMARK(BM_ResolveSettledShotFullBoard);

// The same with the board copy inside the timing, and the copy alone, to read the resolve
// without the timer's pause cost.
void BM_CopyAndResolveFullBoard(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const BoardLogic base = BuiltBoard(FullLayout());
  for (auto _ : state) {
    BoardLogic b = base;
    b.nextBubble.bubbleColor = 0;
    b.bShoot = true;
    b.correctBubble(0, 12, true, true);
    b.updateRelease();
    benchmark::DoNotOptimize(b.diamondNum);
  }
}
BENCHMARK(BM_CopyAndResolveFullBoard);

void BM_CopyBoard(benchmark::State& state) {
  const BoardLogic base = BuiltBoard(FullLayout());
  for (auto _ : state) {
    BoardLogic b = base;
    benchmark::DoNotOptimize(b.diamondNum);
  }
}
BENCHMARK(BM_CopyBoard);

void BM_FrameStepInFlight(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BoardLogic base = BuiltBoard(FullLayout());
  base.FireDirection({0.35f, 1.0f});
  BoardLogic b = base;
  for (auto _ : state) {
    if (!b.shotFlying()) {
      state.PauseTiming();
      b = base;
      state.ResumeTiming();
    }
    b.Step(1.0f / 600);  // short steps keep the shot in the air for most of them
    benchmark::DoNotOptimize(b.shotPosition());
  }
}
BENCHMARK(BM_FrameStepInFlight);

void BM_AimFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BoardLogic b = BuiltBoard(FullLayout());
  float a = 0.3f;
  for (auto _ : state) {
    a = a > 2.8f ? 0.3f : a + 0.01f;
    b.SetTouch({true, engine::TouchPhase::Moved,
                metrics::kNextBubblePos + engine::Vector2{std::cos(a), std::sin(a)} * 200});
    b.Step(1.0f / 60);
    benchmark::DoNotOptimize(b.cntRayBubble);
  }
}
BENCHMARK(BM_AimFrame);

void BM_BuildBoardFromLayout(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const std::string layout = FullLayout();
  BoardSetup s;
  s.layout = layout;
  s.itemUse = {true, true, true, true};
  for (auto _ : state) {
    BoardLogic b;
    b.CreateBubbles(s);
    benchmark::DoNotOptimize(b.createSuccess);
  }
}
BENCHMARK(BM_BuildBoardFromLayout);

}  // namespace
