/*
 * Appends a timestamped line per moment to a file the environment names, while a watcher hooked to
 * the Render phase looks for two moments in order and takes its hook away after the second.
 */
#include "app/StartMarks.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "shell/SceneManager2.h"

namespace app {
namespace {

FILE* MarksFile() {
  // Runs once, at the first call: an unset, empty or unopenable name leaves null for the rest of
  // the run.
  static FILE* out = [] {
    const char* file = std::getenv("FIZZMELT_START_MARKS");
    return file && *file ? std::fopen(file, "ae") : nullptr;
  }();
  return out;
}

}  // namespace

bool StartMarksOn() {
  return MarksFile() != nullptr;
}

void MarkStart(const char* name) {
  static std::mutex mutex;
  FILE* out = MarksFile();
  if (!out) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The clock is read before this lock, so waiting for another thread does not shift the time.
  std::lock_guard lock(mutex);
  std::fprintf(out, "%s %lld.%09ld\n", name, static_cast<long long>(now.tv_sec), now.tv_nsec);
  std::fflush(out);
}

StartWatch::StartWatch(engine::Engine& engine, engine::GameWindow& window)
    : engine_(engine), window_(window) {
  // Added after the window's own hooks, so it runs once the frame has been presented.
  if (StartMarksOn())
    hook_ = engine_.AddPhaseHook(engine::FramePhase::Render, [this] { AfterRender(); });
}

StartWatch::~StartWatch() {
  if (hook_) engine_.RemovePhaseHook(hook_);
}

void StartWatch::AfterRender() {
  if (!shown_) {
    // A frame that drew nothing presented nothing.
    if (!window_.scene().drewLastFrame()) return;
    shown_ = true;
    MarkStart("first_picture");
  }
  SceneManager2* loader = SceneManager2::instance();
  if (!loader || loader->busy() || loader->updateFunc != SceneManager2::Step::Idle) return;
  MarkStart("title_stable");
  engine_.RemovePhaseHook(hook_);
  // Zero keeps the destructor from removing the hook again.
  hook_ = 0;
}

}  // namespace app
