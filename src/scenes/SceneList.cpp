/*
 * Ties each scene name to the function that builds it. The name strings are the registry's keys,
 * so renaming one here means changing the requests for that scene as well. The block stages
 * register themselves through RegisterBlockStages, so the names listed here are not the full set.
 */
#include "scenes/SceneList.h"

#include "engine/SceneRegistry.h"
#include "scenes/BlockStageScene.h"
#include "scenes/CageScene.h"
#include "scenes/ShellScenes.h"
#include "scenes/StageMapScene.h"
#include "scenes/StageScene.h"
#include "scenes/StageSelectScene.h"
#include "scenes/StartScene.h"
#include "scenes/TitleScene.h"

namespace scenes {

void RegisterAll() {
  engine::SceneRegistry::Register("Start", BuildStart);
  engine::SceneRegistry::Register("Title", BuildTitle);
  engine::SceneRegistry::Register("StageSelect000", BuildStageSelect);
  engine::SceneRegistry::Register("StageMap1", BuildStageMap);
  engine::SceneRegistry::Register("StageMapOld", BuildStageMapOld);
  engine::SceneRegistry::Register("Stage", BuildStage);
  engine::SceneRegistry::Register("Cage", BuildCage);
  engine::SceneRegistry::Register("Ranking", BuildRanking);
  engine::SceneRegistry::Register("ModeSelect", BuildModeSelect);
  RegisterBlockStages();
}

}  // namespace scenes
