#pragma once
// What the events need of the parts around them: the map's event play, which the play buttons
// of the event windows start once they have set the play's flags (the map's scene builder puts
// its StageSelectManager::PlayEndlessEvent here; alone the button only sets the flags), and the
// local day the login bonus counts in (the wall clock; tests set a day).
#include <functional>

#include "engine/Needs.h"

struct EventsNeeds : engine::Needs<EventsNeeds> {
  // Today as yyyymmdd in local time.
  static int LocalDay();

  std::function<void()> startEventPlay = [] {};
  std::function<int()> today = LocalDay;
};
