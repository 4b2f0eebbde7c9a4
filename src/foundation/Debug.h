#pragma once
// The game's logging facade: development builds pass each line to the engine log, release builds
// drop it before the message is even turned into text.
#include <string>

#include "engine/Log.h"
#include "foundation/TextOf.h"

namespace engine {
class GameObject;
}

class Debug {
 public:
  // Follows the development/release switch of the run (--development / --release).
  static bool isDebugBuild() { return engine::Log::IsDevelopment(); }

  template <class T>
  static void Log(const T& message) {
    if (isDebugBuild()) engine::Log::Info(foundation::TextOf(message));
  }
  template <class T>
  static void LogWarning(const T& message) {
    if (isDebugBuild()) engine::Log::Warning(foundation::TextOf(message));
  }
  template <class T>
  static void LogError(const T& message) {
    if (isDebugBuild()) engine::Log::Error(foundation::TextOf(message));
  }

  // The forms that name the object a line concerns; the object is written after the message.
  template <class T>
  static void Log(const T& message, const engine::GameObject* context) {
    if (isDebugBuild()) engine::Log::Info(WithContext(foundation::TextOf(message), context));
  }
  template <class T>
  static void LogWarning(const T& message, const engine::GameObject* context) {
    if (isDebugBuild()) engine::Log::Warning(WithContext(foundation::TextOf(message), context));
  }
  template <class T>
  static void LogError(const T& message, const engine::GameObject* context) {
    if (isDebugBuild()) engine::Log::Error(WithContext(foundation::TextOf(message), context));
  }

 private:
  static std::string WithContext(std::string message, const engine::GameObject* context);
};
