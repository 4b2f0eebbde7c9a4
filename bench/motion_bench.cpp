// Tween stepping and physics casts at the sizes a busy board reaches.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"

using namespace engine;

namespace {

// Times one TweenSystem::Step over 1000 looping tweens, each on its own child of one parent, so a
// step has all of them to advance.
void BM_Step1000Tweens(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  GameObject* board = engine.CreateObject("board");
  TweenSystem& tweens = engine.Service<TweenSystem>();
  const EaseType eases[] = {EaseType::easeOutExpo, EaseType::easeInOutCubic,
                            EaseType::easeOutBounce, EaseType::linear, EaseType::easeOutBack};
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = engine.CreateObject("b" + std::to_string(i), &board->transform());
    TweenParams s;
    // Kind repeats every 3 objects and ease every 5, so all 15 pairings occur within 15 objects: i
    // = 7 gives Move with easeOutBounce.
    s.kind = i % 3 == 0 ? TweenKind::Scale : i % 3 == 1 ? TweenKind::Move : TweenKind::Rotate;
    s.vector = Vector3{static_cast<float>(i), 50, 0};
    s.isLocal = true;
    s.ease = eases[i % 5];
    s.loop = LoopType::pingPong;
    s.onComplete.method = "SwapTweenEnd";
    s.time = 1000;  // never ends while measured
    Tween::Start(o, s);
  }
  // One untimed step comes first, so whatever a tween does only on its first step stays out of the
  // figure.
  tweens.Step();
  for (auto _ : state) tweens.Step();
  state.counters["tweens"] = tweens.running();
}
BENCHMARK(BM_Step1000Tweens)->Unit(benchmark::kMicrosecond);

void BM_CircleCast200Colliders(benchmark::State& state) {
  Engine engine;
  GameObject* board = engine.CreateObject("board");
  board->transform().localPosition = {0, 100, 0};
  // Bubble grid of 11 x 18 under the board, plus the two walls.
  int n = 0;
  // 18 rows of 11 make 198 circles, and the two walls bring the colliders to 200.
  for (int y = 0; y < 18 && n < 198; ++y) {
    for (int x = 0; x < 11 && n < 198; ++x, ++n) {
      GameObject* o = engine.CreateObject("Bubble", &board->transform());
      o->layer = "Bubble";
      // Odd rows shift by 22, half the 44 spacing, which gives the staggered bubble layout. With
      // the board at y 100, row 0 lies at 290 and row 17 at -356, so the cast from y -450 starts
      // below them all.
      o->transform().localPosition = {-220.0f + 44 * x + 22 * (y % 2), 190.0f - 38 * y, 0};
      o->AddComponent<CircleCollider>(20);
    }
  }
  for (float side : {-250.0f, 250.0f}) {
    GameObject* w = engine.CreateObject("Wall");
    w->layer = "Wall";
    w->transform().localPosition = {side, 0, 0};
    w->AddComponent<BoxCollider>(Vector2{20, 1000});
  }
  int mask = Layers::GetMask({"Wall", "Bubble"});
  PhysicsWorld& world = engine.Service<PhysicsWorld>();
  RaycastHit hit;
  float angle = 0.3f;
  for (auto _ : state) {
    // The angle sweeps from 0.3 to about 2.8 radians in steps of 0.01, then starts over. Some 250
    // different upward directions are cast, from far right to far left, instead of one repeated
    // path.
    angle = angle > 2.8f ? 0.3f : angle + 0.01f;
    bool found =
        world.CircleCast({0, -450}, 18, {std::cos(angle), std::sin(angle)}, hit, 2000, mask);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["colliders"] = static_cast<double>(world.colliders().size());
}
BENCHMARK(BM_CircleCast200Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
