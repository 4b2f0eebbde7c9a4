#pragma once
// Resumable tasks: C++20 coroutines started on a host component. The first step runs inside the
// start call; after that the engine resumes each task once per frame when what it waits for has
// come (next frame, end of frame, some seconds, a condition, another task). A task dies with its
// host, and when the host's object is switched off.
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/Object.h"

namespace engine {

class Component;
class TaskScheduler;

struct TaskWait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Child };
  Kind kind = Kind::None;
  double until = 0;  // target time for Seconds / RealSeconds
  std::function<bool()> condition;
  std::shared_ptr<bool> childDone;

  static TaskWait Of(Kind k, double seconds = 0) {
    TaskWait w;
    w.kind = k;
    w.until = seconds;
    return w;
  }
};

class [[nodiscard]] Task {
 public:
  struct promise_type {
    TaskWait wait;
    TaskScheduler* scheduler = nullptr;
    Handle<Component> host;

    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle_t = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle_t h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }
  Handle_t Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

  // co_await on a task runs it as a child on the same host and resumes when it has finished.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle_t handle_;
};

// What StartTask answers: lets the starter stop the task or ask whether it has finished.
struct TaskRef {
  uint64_t id = 0;
  std::shared_ptr<bool> done;
  bool IsDone() const { return !done || *done; }
};

namespace wait_detail {
struct Awaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace wait_detail

inline wait_detail::Awaiter NextFrame() {
  return {TaskWait::Of(TaskWait::Kind::NextFrame)};
}
inline wait_detail::Awaiter EndOfFrame() {
  return {TaskWait::Of(TaskWait::Kind::EndOfFrame)};
}
// Scaled game time, as the frame steps see it.
wait_detail::Awaiter WaitSeconds(float seconds);
// Real time, untouched by the time scale.
wait_detail::Awaiter WaitRealSeconds(float seconds);
inline wait_detail::Awaiter WaitUntil(std::function<bool()> condition) {
  auto w = TaskWait::Of(TaskWait::Kind::Until);
  w.condition = std::move(condition);
  return {std::move(w)};
}
inline wait_detail::Awaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
