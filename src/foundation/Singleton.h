#pragma once
// The older one-instance bases. The first component of type T to be created registers itself; a
// later copy switches itself off and has its object destroyed at the end of the frame. The
// registration is a plain handle, so a destroyed instance reads as none.
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "foundation/TypeName.h"

namespace Zorvan {

template <class T>
class Singleton : public engine::Component {
 public:
  // Never searches or creates; logs when nothing is registered.
  static T* Instance() {
    T* t = instance.Get();
    if (!t) Debug::Log(foundation::ShortTypeNameOf<T>() + " is not exist.");
    return t;
  }

  // False when this component has just been registered; true when it already was the instance
  // or is a duplicate (which is then removed). Overrides call this first and stop on true.
  virtual bool RegisterInstance() {
    T* self = static_cast<T*>(this);
    T* current = instance.Get();
    if (current == self) return true;
    if (!current) {
      instance = self;
      return false;
    }
    setEnabled(false);
    engine().Destroy(&gameObject());
    return true;
  }

  void Awake() override { RegisterInstance(); }

 protected:
  static inline engine::Handle<T> instance;
};

// The same, and the registered instance's object survives scene loads.
template <class T>
class SingletonDontDestroy : public Singleton<T> {
 public:
  bool RegisterInstance() override {
    if (Singleton<T>::RegisterInstance()) return true;
    this->engine().KeepAcrossLoads(&this->gameObject());
    return false;
  }
};

}  // namespace Zorvan
