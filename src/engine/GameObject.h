#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string layer = "Default";
  std::string tag;

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  // Any activation or parent change makes every remembered activeInHierarchy() stale.
  static void HierarchyChanged() { ++hierarchyGeneration_; }
  static uint64_t hierarchyGeneration() { return hierarchyGeneration_; }
  // Inline while remembered: the renderer asks it of every widget each drawn frame.
  bool activeInHierarchy() const {
    return activeStamp_ == hierarchyGeneration_ ? activeCached_ : WorkOutActive();
  }
  void SetActive(bool on);

  int scene() const { return scene_; }
  bool keptAcrossLoads() const { return keep_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->steps_ = StepsOf<T>();
    Attach(std::move(owned));
    return raw;
  }

  // Lookups match base types too; destroyed-pending components still answer until the frame ends.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls every component that binds the method; no receiver is no error. Inactive objects
  // receive nothing.
  SendResult SendMessage(std::string_view method, MessageArg arg = {});
  // The same on this object and all its active descendants.
  SendResult BroadcastMessage(std::string_view method, MessageArg arg = {});

 private:
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  bool WorkOutActive() const;
  void ActivationChanged();

  Engine& engine_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  uint8_t steps_ = 0;  // the steps any of its components ever had (StepBits)
  // activeInHierarchy() remembered until anything's activation or parent changes.
  static inline uint64_t hierarchyGeneration_ = 1;
  mutable uint64_t activeStamp_ = 0;
  mutable bool activeCached_ = false;
  bool keep_ = false;
  bool destroyPending_ = false;
  int scene_ = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children()) {
    for (auto* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
      out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine
