#pragma once
// No exception crosses a component boundary: each call into game code is guarded, and a
// failure becomes a log line naming the object and the step.
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

template <class F>
void Guard(const char* what, const Component& c, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of '" + c.gameObject().name + "' failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of '" + c.gameObject().name + "' failed");
  }
}

}  // namespace engine
