#include "shell/SpriteNames.h"

#include "engine/Engine.h"

namespace shell {

std::vector<std::string*> LoadedSpriteNames(engine::Engine&) { return {}; }

}  // namespace shell
