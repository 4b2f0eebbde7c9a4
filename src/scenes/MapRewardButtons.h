#pragma once
// The map's reward buttons on its left side: the life of rewarded videos and the install
// rewards of the maker's other apps.
namespace engine {
class Engine;
class UIRoot;
}  // namespace engine

class RewardWindow;

namespace scenes {
// Answers the install rewards' window, which the diamond shop's reward row opens too.
RewardWindow* AddMapRewardButtons(engine::Engine& engine, engine::UIRoot& root);
}  // namespace scenes
