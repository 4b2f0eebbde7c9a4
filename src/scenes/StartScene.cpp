#include "scenes/StartScene.h"

#include "engine/Engine.h"

namespace scenes {

void Starter::Update() {
  if (requested_ || ++frames_ < 2) return;
  requested_ = true;
  engine().LoadScene("Title");
}

void BuildStart(engine::Engine& engine) { engine.CreateObject("Starter")->AddComponent<Starter>(); }

}  // namespace scenes
