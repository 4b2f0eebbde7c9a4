#include "engine/StopSignal.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <csignal>

#include "engine/ResetForTests.h"

namespace engine {
namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnStopSignal(int) {
  stopRequested.store(true);
}

const ResetForTests resetStop([] { stopRequested.store(false); });

}  // namespace

void InstallStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // Closing the terminal is a request to stop too, with the same exit save and upload.
  sigaction(SIGHUP, &action, nullptr);
}

bool StopRequested() {
  return stopRequested.load();
}

void RequestStop() {
  stopRequested.store(true);
}

}  // namespace engine
