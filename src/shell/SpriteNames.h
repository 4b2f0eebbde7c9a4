#pragma once
// The sprite names of every UI sprite the engine holds, shown or not, for the language swap.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace shell {
std::vector<std::string*> LoadedSpriteNames(engine::Engine& engine);
}
