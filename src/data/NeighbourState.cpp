#include "data/NeighbourState.h"

#include "engine/Engine.h"

void ShellHooks::LoadScene(const std::string& name) {
  if (loadScene) {
    loadScene(name);
  } else if (auto* engine = engine::Engine::CurrentOrNull()) {
    engine->LoadScene(name);
  }
}

std::string ShellHooks::ActiveScene() {
  auto* engine = engine::Engine::CurrentOrNull();
  return engine ? engine->activeSceneName() : std::string();
}
