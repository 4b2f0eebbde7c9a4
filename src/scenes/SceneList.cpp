#include "scenes/SceneList.h"

#include "engine/SceneRegistry.h"
#include "scenes/StageScene.h"
#include "scenes/StartScene.h"
#include "scenes/TitleScene.h"

namespace scenes {

void RegisterAll() {
  engine::SceneRegistry::Register("Start", BuildStart);
  engine::SceneRegistry::Register("Title", BuildTitle);
  engine::SceneRegistry::Register("Stage", BuildStage);
}

}  // namespace scenes
