#pragma once
namespace engine {
class Engine;
}

namespace scenes {
void BuildTitle(engine::Engine& engine);
}
