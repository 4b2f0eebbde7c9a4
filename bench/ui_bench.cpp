// A busy screen at 540 × 960 with the software renderer: 500 sprites and 100 labels, repainted
// whole (labels keep their rasterised text, so that costs only the blits), and the same screen
// standing still, where a frame only compares its drawing with the last one and paints nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

namespace {

void BuildBusyScreen(engine::Engine& e) {
  engine::UIRoot* root = engine::UIRoot::Create(e);
  const char* names[] = {"bubble0", "bubble1", "bubble2", "bubble3", "bubble4",
                         "block3",  "cat5_1",  "star",    "hart",    "btn_ok"};
  for (int i = 0; i < 500; ++i) {
    auto* s = e.CreateObject("s", &root->transform())->AddComponent<engine::UISprite>();
    s->gameObject().layer = "UI";
    s->spriteName = names[i % 10];
    s->SetDimensions(48, 48);
    s->depth = i % 7;
    s->transform().localPosition = {static_cast<float>((i * 37) % 500 - 250),
                                    static_cast<float>((i * 53) % 900 - 450), 0};
  }
  for (int i = 0; i < 100; ++i) {
    auto* l = e.CreateObject("l", &root->transform())->AddComponent<engine::UILabel>();
    l->gameObject().layer = "UI";
    l->SetDimensions(200, 30);
    l->fontSize = 22;
    l->depth = 10;
    l->setText(i % 2 ? "スコア [ff0000]" + std::to_string(i * 100) + "[-]"
                     : "Stage " + std::to_string(i));
    l->transform().localPosition = {static_cast<float>((i * 71) % 400 - 200),
                                    static_cast<float>((i * 29) % 900 - 450), 0};
  }
}

void BM_SoftwareFrame500Sprites100Labels(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  engine::Engine e;
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  engine::SceneRenderer scene(e, backend);
  BuildBusyScreen(e);
  e.Frame();  // the first frame paints the art and rasterises the labels
  for (auto _ : state) {
    scene.Invalidate();
    e.Frame();
  }
  state.counters["label_rasterisations"] = static_cast<double>(backend.labelRasterisations());
}
BENCHMARK(BM_SoftwareFrame500Sprites100Labels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_StillFrame500Sprites100Labels(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  engine::Engine e;
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  engine::SceneRenderer scene(e, backend);
  BuildBusyScreen(e);
  e.Frame();
  for (auto _ : state) e.Frame();
  state.counters["frames_drawn"] = static_cast<double>(scene.framesDrawn());
}
BENCHMARK(BM_StillFrame500Sprites100Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
