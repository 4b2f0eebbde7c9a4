/*
 * Keeps scene builders by name in one function-local map, ready from its first use and emptied by
 * a registered reset.
 */
#include "engine/SceneRegistry.h"

#include "engine/ResetForTests.h"

namespace engine {

std::map<std::string, SceneRegistry::Builder>& SceneRegistry::Map() {
  static std::map<std::string, Builder> m;
  return m;
}

void SceneRegistry::Register(const std::string& name, Builder builder) {
  Map()[name] = std::move(builder);
}

// The pointer goes into the map itself: Clear ends its life, and registering the name again
// replaces the builder behind it.
const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) {
  auto it = Map().find(name);
  return it == Map().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, b] : Map()) out.push_back(name);
  return out;
}

void SceneRegistry::Clear() {
  Map().clear();
}
static ResetForTests resetScenes(SceneRegistry::Clear);

}  // namespace engine
