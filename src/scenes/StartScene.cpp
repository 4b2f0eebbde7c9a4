#include "scenes/StartScene.h"

#include "engine/Engine.h"
#include "shell/SceneFlow.h"
#include "shell/ShellSetup.h"

namespace scenes {

void BuildStart(engine::Engine& engine) {
  shell::CreateRunObjects(engine);
  engine.CreateObject("StartManager")->AddComponent<StartManager>();
}

}  // namespace scenes
