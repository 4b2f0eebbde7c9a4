#pragma once
// The small members of the plug-in family: the process commands, the shared debounced key test,
// and two empty components that scenes place.
#include "engine/Input.h"
#include "engine/ResetForTests.h"
#include "foundation/DontDestroyAndroidSingleton.h"
#include "foundation/Singleton.h"

namespace Velmora::Android {

class AndroidCommandManager
    : public engine::Behaviour<
          AndroidCommandManager,
          SceneScript::Singleton::DontDestroyAndroidSingleton<AndroidCommandManager>> {
 public:
  // Named apart from the component's own destroy step; it sends the plug-in's "OnDestroy".
  static void OnDestroyCommand() { Command("OnDestroy"); }
  static void Exit() { Command("Exit"); }
  static void KillProcess() { Command("KillProcess"); }
  static void OnPause() { Command("OnPause"); }

 private:
  static void Command(const char* method);
};

class AndroidManager
    : public engine::Behaviour<
          AndroidManager, SceneScript::Singleton::DontDestroyAndroidSingleton<AndroidManager>> {
 public:
  static constexpr const char* PluginPackage = "com.velmora.engineplugin";
  static constexpr float WaitTime = 1.0f;
  static inline float waitTime = 0;
  static inline engine::ResetForTests resetWaitTime_{[] { waitTime = 0; }};

  // The desktop never dims its screen on its own, so the never-sleep setting has nothing to do.
  void Start() override {}

  // A held key, at most once per second of frame time accumulated over the calls.
  static bool AndroidButton(engine::Key key);
};

class AndroidOnlyObject : public engine::Behaviour<AndroidOnlyObject> {};

}  // namespace Velmora::Android

namespace Zorvan::Android {

class AndroidManager
    : public engine::Behaviour<AndroidManager, SingletonDontDestroy<AndroidManager>> {};

}  // namespace Zorvan::Android
