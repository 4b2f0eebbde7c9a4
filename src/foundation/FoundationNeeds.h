#pragma once
// What the foundation needs of the app shell, built after it: the older scene switcher that a
// click relay with a scene set asks for the change. Alone there is no switcher: the change is
// refused and the relay reports it.
#include <functional>

#include "engine/Needs.h"

struct FoundationNeeds : engine::Needs<FoundationNeeds> {
  // SceneManager::SceneChange on the current switcher; false when there is none.
  std::function<bool(int scene)> changeScene = [](int) { return false; };
};
