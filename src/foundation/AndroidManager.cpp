/*
 * Sends process commands through the command singleton, asking Instance() only when none is held,
 * and answers held keys at intervals.
 */
#include "foundation/AndroidManager.h"

#include "foundation/Platform.h"

namespace Velmora::Android {

void AndroidCommandManager::Command(const char* method) {
  AndroidCommandManager* self = instance.Get();
  if (!self) self = Instance();
  if (self) self->CallStaticAction(method);
}

bool AndroidManager::AndroidButton(engine::Key key) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // The call that completes the wait still answers false, so a key passes on a later call at the
  // earliest; all keys share waitTime.
  if (waitTime < WaitTime) {
    waitTime += e ? e->time().deltaTime() : 0.0f;
    return false;
  }
  if (e && foundation::Platform::HasHardwareKeys() && e->input().GetKey(key)) {
    waitTime = 0;
    return true;
  }
  return false;
}

}  // namespace Velmora::Android
