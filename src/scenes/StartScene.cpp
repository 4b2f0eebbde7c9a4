/*
 * Sets up the boot scene: the run-long objects, the cat atlas list, the debug overlay and last the
 * starter object. The overlay's switch is a flag private to this file, which UseDebugOverlay
 * writes and AddDebugOverlay copies once while building. It therefore has to be set before
 * BuildStart runs; a later change does not reach an overlay that already exists.
 */
#include "scenes/StartScene.h"

#include "engine/Camera.h"
#include "engine/CameraStack.h"
#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "foundation/DrawView.h"
#include "house/CatAtlasList.h"
#include "shell/MainManager.h"
#include "shell/SceneFlow.h"
#include "shell/ShellSetup.h"
#include "shell/UiBuilder.h"

namespace scenes {
namespace {

bool& OverlayOn() {
  static bool on = false;
  return on;
}
engine::ResetForTests resetOverlay([] { OverlayOn() = false; });

// The debug overlay over every screen: its text at "Debug/Text", switched on by
// UseDebugOverlay. Both live for the whole run.
void AddDebugOverlay(engine::Engine& e) {
  // The overlay outlives scene loads, so a second pass through the boot scene finds it, even
  // switched off, and adds no other.
  if (e.FindIncludingInactive("Debug")) return;
  engine::UIRoot* root = engine::UIRoot::Create(e, "Debug");
  root->gameObject().GetComponent<engine::UIPanel>()->depth = 990;
  if (engine::Camera* cam = root->camera()) cam->depth = engine::CameraDepth::kDebug;
  e.KeepAcrossLoads(&root->gameObject());
  const shell::UiBuilder ui{e};
  engine::UILabel* text = ui.Label(&root->transform(), {.name = "Text",
                                                        .pos = {-260, 470, 0},
                                                        .fontSize = 16,
                                                        .width = 520,
                                                        .depth = 10,
                                                        .color = engine::Color{0, 0.45f, 0, 1}});
  text->pivot = engine::Pivot::TopLeft;
  text->overflow = engine::UILabel::Overflow::ResizeHeight;
  engine::GameObject* view = e.CreateObject("DrawView");
  // The object goes active only after isScreen is set, so activation finds the flag in place.
  view->SetActive(false);
  view->AddComponent<Velmora::SceneScript::Profiler::DrawView>()->isScreen = OverlayOn();
  view->SetActive(true);
}

}  // namespace

void UseDebugOverlay(bool on) {
  OverlayOn() = on;
}

// Without an app manager the atlas step is passed over, and a manager that already has a list
// keeps it.
void BuildStart(engine::Engine& engine) {
  shell::CreateRunObjects(engine);
  // The app manager holds the cat atlases for the whole run.
  if (MainManager* m = MainManager::instance(); m && !m->catAtlasList)
    m->catAtlasList = m->gameObject().AddComponent<CatAtlasList>();
  AddDebugOverlay(engine);
  engine.CreateObject("StartManager")->AddComponent<StartManager>();
}

}  // namespace scenes
