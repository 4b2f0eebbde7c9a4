#pragma once
// Runs the tweens of one engine in the Tweens phase of each frame (see Tween.h for the rules).
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

namespace engine {

class Colorable;

class TweenSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  TweenId Start(GameObject& object, TweenParams params);
  void Stop(const GameObject& object);
  void Stop(const GameObject& object, TweenKind kind);
  void StopById(TweenId id);
  int Count(const GameObject& object) const;
  int running() const;

  // One frame of every tween (the phase hook calls it).
  void Step();

 private:
  struct Tinted {
    Handle<Component> component;
    Colorable* colorable;
    Color start;
  };
  struct Running {
    TweenId id;
    Handle<GameObject> object;
    TweenParams params;
    Vector3 start, end;
    std::vector<Tinted> tinted;
    float delayLeft = 0, elapsed = 0, duration = 1;
    bool started = false, reverse = false, dead = false;
  };
  // Calls collected while the tweens move, made once all of them have moved.
  struct Pending {
    Handle<GameObject> target;
    std::string method;
    MessageArg arg;
    std::function<void()> cpp;
    std::function<void(float)> value;
    float v = 0;
  };

  void StopWhere(const std::function<bool(const Running&)>& match);
  int CountWhere(const std::function<bool(const Running&)>& match) const;
  void Advance(Running& r, float dt);
  void Begin(Running& r, GameObject& o);
  void Apply(Running& r, GameObject& o, float t);
  void Queue(const Running& r, const TweenCall& call, const MessageArg* param = nullptr);
  void Dispatch();

  Engine& engine_;
  Engine::HookId hook_, wake_;
  std::vector<Running> running_;
  std::vector<Running> started_;  // started during a step; joins the next one
  std::vector<Pending> pending_;
  bool stepping_ = false;
  TweenId nextId_ = 1;
};

}  // namespace engine
