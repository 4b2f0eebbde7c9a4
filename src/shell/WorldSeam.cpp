#include "shell/WorldSeam.h"

#include "data/WorldManager.h"

namespace shell {

World CurrentWorld() {
  switch (WorldManager::worldMode) {
    case WorldManager::Mode::Normal:
      return World::Normal;
    case WorldManager::Mode::Difficult:
      return World::Difficult;
    case WorldManager::Mode::Event1:
      return World::Event1;
    default:
      return World::Other;
  }
}

void ToggleDifficultWorld() {
  // The world model shows the map again through the scene loader.
  WorldManager::SetWorld(WorldManager::worldMode == WorldManager::Mode::Difficult
                             ? WorldManager::Mode::Normal
                             : WorldManager::Mode::Difficult);
}

}  // namespace shell
