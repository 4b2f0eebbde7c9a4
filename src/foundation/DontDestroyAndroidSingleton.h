#pragma once
// The newer wrapper base: the plug-in class is "com.velmora.engineplugin." + the wrapper's short
// type name; the handle is kept per wrapper type. Failures are logged through Debug.
#include <memory>
#include <string>

#include "engine/PluginBridge.h"
#include "engine/ResetForTests.h"
#include "foundation/ComponentSingleton.h"

namespace Velmora::SceneScript::Singleton {

template <class T>
class DontDestroyAndroidSingleton : public DontDestroySingleton<T> {
 public:
  // The handle is kept for the whole run; tests that swap plug-ins drop it here.
  static void ForgetPlugin() {
    plugin.reset();
    className.clear();
  }

 protected:
  using Args = engine::PluginArgs;

  std::shared_ptr<engine::PluginClass> GetPlugin() {
    (void)resetCache_;  // the cache's reset exists for every wrapper that looks a class up
    if (plugin) return plugin;
    std::string name =
        std::string("com.velmora.engineplugin") + "." + foundation::ShortTypeNameOf<T>();
    plugin = engine::PluginBridge::GetClass(name);
    if (!plugin) Debug::Log(name + "は存在しません。");
    return plugin;
  }

  std::shared_ptr<engine::PluginClass> GetPlugin(const std::string& name) {
    (void)resetCache_;
    if (plugin && name == className) return plugin;
    className = name;
    plugin = engine::PluginBridge::GetClass(name);
    if (!plugin) Debug::Log(name + "は存在しません。");
    return plugin;
  }

  bool CallStaticAction(const std::string& methodName, const Args& args = {}) {
    auto p = GetPlugin();
    if (!p) return false;
    if (engine::PluginBridge::CallStatic(p.get(), methodName, args)) return true;
    Debug::Log("GetPlugin().CallStatic(methodName, args)の実行に失敗しました。");
    return false;
  }

  template <class U>
  U CallStatic(const std::string& methodName, U defaultReturn, const Args& args = {}) {
    auto p = GetPlugin();
    if (!p) return defaultReturn;
    if (auto r = engine::PluginBridge::CallStaticAs<U>(p.get(), methodName, args)) return *r;
    Debug::Log("GetPlugin().CallStatic<T>(methodName, args)の実行に失敗しました。");
    return defaultReturn;
  }

  static inline std::shared_ptr<engine::PluginClass> plugin;
  static inline std::string className;
  // A class looked up under one plug-in registry is never served from another.
  static inline engine::ResetForTests resetCache_{[] {
    plugin.reset();
    className.clear();
  }};
};

}  // namespace Velmora::SceneScript::Singleton
