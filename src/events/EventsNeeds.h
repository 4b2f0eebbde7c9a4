#pragma once
// What the events need of the parts around them: the hand-over of an event play to the stage
// flow (the play button of the event window; the event play work owns it, and alone the button
// does nothing) and the local day the login bonus counts in (the wall clock; tests set a day).
#include <functional>

#include "engine/Needs.h"

struct EventsNeeds : engine::Needs<EventsNeeds> {
  // Today as yyyymmdd in local time.
  static int LocalDay();

  std::function<void()> setEventData = [] {};
  std::function<int()> today = LocalDay;
};
