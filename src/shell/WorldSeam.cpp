#include "shell/WorldSeam.h"

#include "shell/SceneManager2.h"

namespace shell {
namespace {
World g_world = World::Normal;
}

World CurrentWorld() {
  return g_world;
}

void ToggleDifficultWorld() {
  g_world = g_world == World::Difficult ? World::Normal : World::Difficult;
  if (SceneManager2* loader = SceneManager2::instance()) loader->Load("StageSelect000");
}

}  // namespace shell
