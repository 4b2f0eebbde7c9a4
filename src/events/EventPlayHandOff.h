#pragma once
// Where the event window hands a play over to the stage flow (the play button). Owned by the
// event play work; unset, the button does nothing.
#include <functional>

struct EventPlayHandOff {
  static inline std::function<void()> setEventData;
  static void Reset() { setEventData = nullptr; }
};
