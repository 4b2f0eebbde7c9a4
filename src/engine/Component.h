#pragma once
// A behaviour on a GameObject. Lifecycle, in order: Awake (inside AddComponent, or at the first
// activation of an inactive object), OnEnable, Start (before its first Update), Update /
// LateUpdate / FixedUpdate each frame, OnDisable, OnDestroy (at the end of the frame it was
// destroyed in). App pause, focus and quit reach every live component.
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/MethodTable.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The steps a component does not override are not its own: the first call of one says so, and
  // a component with none of its own never keeps the window awake.
  virtual void Update() { ownSteps_ &= ~kUpdateStep; }
  virtual void LateUpdate() { ownSteps_ &= ~kLateUpdateStep; }
  virtual void FixedUpdate() { ownSteps_ &= ~kFixedUpdateStep; }
  bool hasOwnSteps() const { return ownSteps_ != 0; }

  // Seconds until this component's own steps next change something: 0, the answer of every
  // component that does not say otherwise, is "every frame". A step that counts frame time
  // answers when its count falls due; one that only answers input, replies or calls from others
  // answers kNever. The window's loop sleeps no longer than the nearest answer of the active
  // components with steps of their own, so a step that says nothing keeps its screen running:
  // forgetting costs power, never a frozen picture.
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  virtual double StepDueIn() const { return 0; }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // The by-name methods of this component's class (see Behaviour).
  virtual const MethodTable& Methods() const;
  static void BindMethods(MethodTable&) {}

  TaskRef StartTask(Task task);
  void StopTask(const TaskRef& ref);
  void StopAllTasks();

  SendResult SendMessage(std::string_view method, MessageArg arg = {}) const;

  bool destroyPending() const { return destroyPending_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  static constexpr uint8_t kUpdateStep = 1, kLateUpdateStep = 2, kFixedUpdateStep = 4;
  uint8_t ownSteps_ = kUpdateStep | kLateUpdateStep | kFixedUpdateStep;
};

// Base for game components: gives the class its own method table built from
// Derived::BindMethods, which calls its base's BindMethods first to inherit.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  const MethodTable& Methods() const override { return MethodTable::For<Derived>(); }
};

}  // namespace engine
