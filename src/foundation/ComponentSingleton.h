#pragma once
// The newer one-instance bases: the instance is looked up by type on first use. A duplicate of a
// ComponentSingleton loses only its component; a duplicate of a DontDestroySingleton loses its
// whole object, and the kept instance survives scene loads.
#include <string>

#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "foundation/TypeName.h"

namespace Velmora::SceneScript::Singleton {

namespace detail {
template <class T>
T* LookUp(engine::Handle<T>& instance) {
  if (!instance) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) instance = e->FindObjectOfType<T>();
  }
  T* t = instance.Get();
  if (!t) Debug::Log(foundation::ShortTypeNameOf<T>() + std::string("は存在しません。"));
  return t;
}
}  // namespace detail

template <class T>
class ComponentSingleton : public engine::Component {
 public:
  static T* Instance() { return detail::LookUp(instance); }

  bool CheckExistInstance() {
    if (static_cast<T*>(this) == Instance()) return true;
    engine().Destroy(this);
    return false;
  }

  void Awake() override { CheckExistInstance(); }

 protected:
  static inline engine::Handle<T> instance;
};

template <class T>
class DontDestroySingleton : public engine::Component {
 public:
  static T* Instance() { return detail::LookUp(instance); }

  bool CheckExistInstance() {
    if (static_cast<T*>(this) == Instance()) return true;
    engine().Destroy(&gameObject());
    engine().Destroy(this);
    return false;
  }

  // The creation step; derived classes with a creation step of their own call it first.
  void RegisterInstance() {
    if (CheckExistInstance()) engine().KeepAcrossLoads(&gameObject());
  }

  void Awake() override { RegisterInstance(); }

 protected:
  static inline engine::Handle<T> instance;
};

}  // namespace Velmora::SceneScript::Singleton
