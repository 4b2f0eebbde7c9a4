#include "data/DataNeeds.h"

#include "engine/Engine.h"

void DataNeeds::LoadSceneAtOnce(const std::string& name) {
  if (auto* engine = engine::Engine::CurrentOrNull()) engine->LoadScene(name);
}

std::string ActiveSceneName() {
  auto* engine = engine::Engine::CurrentOrNull();
  return engine ? engine->activeSceneName() : std::string();
}
