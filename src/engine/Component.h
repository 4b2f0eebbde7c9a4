#pragma once
// A behaviour on a GameObject. Lifecycle, in order: Awake (inside AddComponent, or at the first
// activation of an inactive object), OnEnable, Start (before its first Update), Update /
// LateUpdate / FixedUpdate each frame, OnDisable, OnDestroy (at the end of the frame it was
// destroyed in). App pause, focus and quit reach every live component.
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/MethodTable.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// The frame steps, as bits: which of them a component's class overrides.
enum StepBits : uint8_t {
  kFixedUpdateStep = 1,
  kUpdateStep = 2,
  kLateUpdateStep = 4,
  kAllSteps = 7
};

class Component;

// The steps `T` overrides. Most components (sprites, labels, colliders) override none, and the
// frame's walk passes them by instead of calling an empty step. A step the check cannot see (not
// public) counts as overridden.
template <class T>
constexpr uint8_t StepsOf() {
  using Own = void (Component::*)();
  const bool fixed = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), Own>;
  };
  const bool update = requires {
    requires std::is_same_v<decltype(&T::Update), Own>;
  };
  const bool late = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), Own>;
  };
  return static_cast<uint8_t>((fixed ? 0 : kFixedUpdateStep) | (update ? 0 : kUpdateStep) |
                              (late ? 0 : kLateUpdateStep));
}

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
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  // Whether its class overrides a step (StepsOf): a component with none never keeps the window
  // awake and the frame's walk passes it by.
  bool hasOwnSteps() const { return steps_ != 0; }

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

  // Moves on whenever any component is enabled or disabled, or anything is marked for
  // destruction: what the renderer remembers of which widgets are live is stale then.
  static uint64_t liveGeneration() { return liveGeneration_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  uint8_t steps_ = kAllSteps;  // StepsOf its class
  static inline uint64_t liveGeneration_ = 1;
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
