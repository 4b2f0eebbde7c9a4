#pragma once
#include <cstdint>
#include <vector>

#include "engine/Task.h"

namespace engine {

class Time;

class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskRef Start(Component& host, Task task);
  void Stop(const TaskRef& ref);
  void StopAll(const Component& host);

  // The Tasks phase resumes everything that waits for a frame, seconds, a condition or a child;
  // the end-of-frame phase only those that wait for the end of the frame.
  void ResumeFrame();
  void ResumeEndOfFrame();

  // Seconds until a task can go on: 0 when one waits for a frame, the end of a frame or a
  // condition; the nearest timer otherwise; infinity when none waits (or only on children).
  double SecondsUntilDue() const;

  size_t Count() const { return entries_.size(); }
  double Now(bool real) const;

 private:
  struct Entry {
    uint64_t id;
    Task::Handle_t handle;
    Handle<Component> host;
    std::shared_ptr<bool> done;
    uint64_t startedFrame;
    bool dead = false;
  };
  bool Ready(const Entry& e, bool endOfFrame) const;
  void Step(size_t index);
  void Kill(Entry& e);
  void Sweep();

  const Time& time_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
