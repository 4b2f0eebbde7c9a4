#include "shell/PlayerStore.h"

namespace shell {
namespace {

// Until the save model is part of the build the run keeps its record in memory.
MemoryPlayerStore& Fallback() {
  static MemoryPlayerStore store;
  return store;
}

PlayerStore*& Installed() {
  static PlayerStore* store = nullptr;
  return store;
}

}  // namespace

PlayerStore& PlayerStore::Current() {
  return Installed() ? *Installed() : Fallback();
}

void PlayerStore::Use(PlayerStore* store) {
  Installed() = store;
}

}  // namespace shell
