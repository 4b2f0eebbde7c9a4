/*
 * Runs coroutine tasks from a list of entries, each holding a coroutine frame, its host and a
 * shared done flag. An awaiter leaves its wait in the promise and suspends; Step then completes
 * that wait, and the two per-frame passes ask Ready which tasks to resume. Ending a task only
 * marks its entry, and Sweep frees the marked frames once depth_ is back to zero, so tasks may
 * start or stop others, or themselves, while running.
 */
#include "engine/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  // A failing task ends; the frame goes on.
  try {
    // Rethrown to learn its type. Afterwards the coroutine reaches its final suspend point, so
    // Step finds it done and a waiting parent goes on as after a normal end.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("task failed: ") + e.what());
  } catch (...) {
    Log::Error("task failed");
  }
}

bool Task::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& p = parent.promise();
  Component* host = p.host.Get();
  if (!p.scheduler || !host) return false;
  TaskRef child = p.scheduler->Start(*host, std::move(*this));
  // Returning false resumes the parent at once: the child finished in its first step, or never
  // started because the host is inactive.
  if (child.IsDone()) return false;
  p.wait = TaskWait::Of(TaskWait::Kind::Child);
  p.wait.childDone = child.done;
  return true;
}

void wait_detail::Awaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) {
  h.promise().wait = std::move(wait);
}

wait_detail::Awaiter WaitSeconds(float seconds) {
  // Still a duration here; Step turns it into a target time once the task has suspended.
  return {TaskWait::Of(TaskWait::Kind::Seconds, seconds)};
}
wait_detail::Awaiter WaitRealSeconds(float seconds) {
  return {TaskWait::Of(TaskWait::Kind::RealSeconds, seconds)};
}

TaskScheduler::~TaskScheduler() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
    if (e.done) *e.done = true;
  }
}

double TaskScheduler::Now(bool real) const {
  return real ? time_.unscaledTime() : time_.time();
}

TaskRef TaskScheduler::Start(Component& host, Task task) {
  Task::Handle_t h = task.Release();
  // The frame now belongs to this function, so the early return below has to destroy it.
  if (!h) return {};
  if (!host.gameObject().activeInHierarchy()) {
    Log::Warning("task not started: object '" + host.gameObject().name + "' is inactive");
    h.destroy();
    return {};
  }
  h.promise().scheduler = this;
  h.promise().host = &host;
  entries_.push_back({nextId_++, h, &host, std::make_shared<bool>(false), 0, false});
  // Copied before the first step, which can grow the list or end the task.
  TaskRef ref{entries_.back().id, entries_.back().done};
  ++depth_;
  Step(entries_.size() - 1);  // the first step runs inside the start call
  --depth_;
  Sweep();
  return ref;
}

void TaskScheduler::Step(size_t index) {
  // Entries are only erased by Sweep, which waits until no task runs, so the index stays valid;
  // the reference may not (resuming can start tasks and grow the list).
  Task::Handle_t h = entries_[index].handle;
  // Cleared so that no old wait outlives the resume; kind None counts as next frame.
  h.promise().wait = {};
  h.resume();
  Entry* it = &entries_[index];
  if (h.done()) {
    Kill(*it);
    return;
  }
  auto& w = h.promise().wait;
  if (w.kind == TaskWait::Kind::Seconds || w.kind == TaskWait::Kind::RealSeconds) {
    // Duration becomes a target: WaitSeconds(2) at time 12.5 gives 14.5.
    w.until += Now(w.kind == TaskWait::Kind::RealSeconds);
  }
  it->startedFrame = time_.frameCount();
}

bool TaskScheduler::Ready(const Entry& e, bool endOfFrame) const {
  const TaskWait& w = e.handle.promise().wait;
  // Holds even a wait of zero seconds, or a condition already true, until a later frame.
  bool laterFrame = time_.frameCount() > e.startedFrame;
  if (endOfFrame) return w.kind == TaskWait::Kind::EndOfFrame;
  switch (w.kind) {
    case TaskWait::Kind::None:
    case TaskWait::Kind::NextFrame:
      return laterFrame;
    case TaskWait::Kind::EndOfFrame:
      return false;
    case TaskWait::Kind::Seconds:
    case TaskWait::Kind::RealSeconds:
      return laterFrame && Now(w.kind == TaskWait::Kind::RealSeconds) >= w.until;
    case TaskWait::Kind::Until:
      return laterFrame && (!w.condition || w.condition());
    case TaskWait::Kind::Child:
      return !w.childDone || *w.childDone;
  }
  return false;
}

double TaskScheduler::SecondsUntilDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_) {
    if (e.dead || !e.handle || e.handle.done()) continue;
    const TaskWait& w = e.handle.promise().wait;
    switch (w.kind) {
      // Game seconds left are divided by the scale: 3 at a scale of 0.5 are due in 6 real seconds.
      case TaskWait::Kind::Seconds:
        // Scaled time stands still at a time scale of zero: only something else can move it.
        if (time_.timeScale() > 0) due = std::min(due, (w.until - Now(false)) / time_.timeScale());
        break;
      case TaskWait::Kind::RealSeconds:
        due = std::min(due, w.until - Now(true));
        break;
      case TaskWait::Kind::Child:
        break;  // the child's own wait answers
      default:
        // Frame waits and conditions may come due on the very next frame, so there is no time to
        // sleep.
        return 0;
    }
  }
  // Overdue waits give 0; with nothing timed to wait for, the answer stays infinity.
  return std::max(0.0, due);
}

void TaskScheduler::ResumeFrame() {
  ++depth_;
  // Index loop: tasks started during this pass are appended and wait for the next frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    Component* host = e.host.Get();
    if (!host || !host->gameObject().activeInHierarchy()) {
      Kill(e);
      continue;
    }
    if (Ready(e, false)) Step(i);
  }
  --depth_;
  Sweep();
}

void TaskScheduler::ResumeEndOfFrame() {
  ++depth_;
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    // Only a vanished host ends the task here; one switched off during the frame is caught by the
    // next ResumeFrame.
    if (!e.host.Get()) {
      Kill(e);
      continue;
    }
    if (Ready(e, true)) Step(i);
  }
  --depth_;
  Sweep();
}

void TaskScheduler::Stop(const TaskRef& ref) {
  for (auto& e : entries_) {
    if (e.id == ref.id) Kill(e);
  }
  Sweep();
}

void TaskScheduler::StopAll(const Component& host) {
  for (auto& e : entries_) {
    if (e.host.Get() == &host) Kill(e);
  }
  Sweep();
}

void TaskScheduler::Kill(Entry& e) {
  // Setting the done flag also releases a parent waiting on this task, even when it was stopped
  // early.
  e.dead = true;
  *e.done = true;
}

void TaskScheduler::Sweep() {
  if (depth_ > 0) return;  // a task is running: its frame must not be freed under it
  // Stable, so the remaining tasks keep resuming in the order they were started.
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.dead; });
  std::vector<Entry> doomed(std::make_move_iterator(dead), std::make_move_iterator(entries_.end()));
  entries_.erase(dead, entries_.end());
  // Destroyed only after leaving the list, since destructors of a task's locals may call back into
  // the scheduler.
  for (auto& e : doomed) e.handle.destroy();
}

}  // namespace engine
