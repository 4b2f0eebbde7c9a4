#pragma once
// The map's reward buttons on its left side: the life of rewarded videos and the install
// rewards of the maker's other apps.
namespace engine {
class Engine;
class UIRoot;
}  // namespace engine

namespace scenes {
void AddMapRewardButtons(engine::Engine& engine, engine::UIRoot& root);
}
