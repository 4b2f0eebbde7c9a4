// A burst of 50 particles kept alive over a screen of pictures at 540 × 960 with the software
// renderer, repainting only what the particles changed as the window does: the cost of a frame
// with a burst in flight, for particles of a material's art and for soft dots.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

namespace {

void BM_FrameWithBurstOf50(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  engine::Engine e;
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  backend.SetSurface([&] { return target.surface(); });
  engine::SceneRenderer scene(e, backend);
  engine::UIRoot* root = engine::UIRoot::Create(e);
  auto* bg = e.CreateObject("bg", &root->transform())->AddComponent<engine::UISprite>();
  bg->spriteName = "bg_stage";
  bg->SetDimensions(540, 960);
  bg->depth = -10;
  for (int i = 0; i < 80; ++i) {
    auto* s = e.CreateObject("s", &root->transform())->AddComponent<engine::UISprite>();
    s->spriteName = "block_" + std::to_string(i % 5 + 1) + "_1";
    s->SetDimensions(56, 56);
    s->transform().localPosition = {static_cast<float>(i % 8 * 60 - 210),
                                    static_cast<float>(i / 8 * 60 - 270), 0};
  }
  auto* p = e.CreateObject("burst", &root->transform())->AddComponent<engine::ParticleEmitter>();
  p->material = state.range(0) ? "particle_1" : "";
  p->duration = 0.05f;
  p->burstCount = 50;
  p->lifetime = 0.5f;
  p->speed = 110;
  p->speedJitter = 60;
  p->size = 6;
  p->Play();
  e.Frame();
  for (auto _ : state) {
    // A new burst as soon as the last one is gone: some 50 particles are always in flight.
    if (p->particles().empty()) p->Play();
    e.Frame();
  }
  state.counters["frames_drawn"] = static_cast<double>(scene.framesDrawn());
}
BENCHMARK(BM_FrameWithBurstOf50)->ArgName("art")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
