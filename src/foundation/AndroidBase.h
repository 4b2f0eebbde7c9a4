#pragma once
// The older wrapper base of the phone's plug-in classes: a singleton that makes a plug-in object
// and class handle for its ClassName on first use. Every failure is swallowed and answers the
// fallback; nothing ever reaches the game as an error.
#include <memory>
#include <optional>
#include <string>

#include "engine/PluginBridge.h"
#include "foundation/Singleton.h"

namespace Zorvan::Android {

template <class T>
class AndroidBase : public Singleton<T> {
 public:
  static constexpr const char* Split = "_";

  virtual std::string ClassName() const = 0;

 protected:
  using Args = engine::PluginArgs;

  static bool ExistPluginObject() {
    T* self = Singleton<T>::Instance();
    if (!self) return false;
    AndroidBase& base = *self;
    if (!base.ajo) base.ajo = engine::PluginBridge::NewObject(base.ClassName());
    return base.ajo != nullptr;
  }
  static bool ExistPluginClass() {
    T* self = Singleton<T>::Instance();
    if (!self) return false;
    AndroidBase& base = *self;
    if (!base.ajc) base.ajc = engine::PluginBridge::GetClass(base.ClassName());
    return base.ajc != nullptr;
  }

  static void Call(const std::string& method, const Args& args = {}) {
    if (ExistPluginObject()) engine::PluginBridge::Call(AJO(), method, args);
  }
  template <class U>
  static U Call(const std::string& method, const Args& args = {}) {
    if (!ExistPluginObject()) return U{};
    return engine::PluginBridge::CallAs<U>(AJO(), method, args).value_or(U{});
  }
  static void CallStatic(const std::string& method, const Args& args = {}) {
    if (ExistPluginClass()) engine::PluginBridge::CallStatic(AJC(), method, args);
  }
  template <class U>
  static U CallStatic(const std::string& method, const Args& args = {}) {
    if (!ExistPluginClass()) return U{};
    return engine::PluginBridge::CallStaticAs<U>(AJC(), method, args).value_or(U{});
  }
  // The typed static call with its own fallback, for wrappers whose fallback is not the default.
  template <class U>
  static U CallStaticOr(const std::string& method, U fallback, const Args& args = {}) {
    if (!ExistPluginClass()) return fallback;
    return engine::PluginBridge::CallStaticAs<U>(AJC(), method, args).value_or(std::move(fallback));
  }

  static bool Skip() { return false; }

  std::shared_ptr<engine::PluginObject> ajo;
  std::shared_ptr<engine::PluginClass> ajc;

 private:
  static engine::PluginObject* AJO() {
    T* self = Singleton<T>::instance.Get();
    return self ? static_cast<AndroidBase&>(*self).ajo.get() : nullptr;
  }
  static engine::PluginClass* AJC() {
    T* self = Singleton<T>::instance.Get();
    return self ? static_cast<AndroidBase&>(*self).ajc.get() : nullptr;
  }
};

}  // namespace Zorvan::Android
