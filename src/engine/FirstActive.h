#pragma once
// The component Engine::FindObjectOfType<T>() finds (the first T of each object, on the first
// active object not being destroyed, if enabled), read off the engine's remembered list of every
// T instead of a walk over every object's components: for lookups made every frame.
#include "engine/Engine.h"

namespace engine {

template <class T>
T* FirstActive(const Engine& engine) {
  const GameObject* seen = nullptr;
  for (T* t : engine.AllComponentsOfType<T>()) {
    const GameObject& o = t->gameObject();
    if (&o == seen) continue;  // an object's later T are never looked at
    seen = &o;
    if (o.destroyPending() || !o.activeInHierarchy()) continue;
    if (t->enabled()) return t;
  }
  return nullptr;
}

}  // namespace engine
