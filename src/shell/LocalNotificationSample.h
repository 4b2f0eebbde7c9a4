#pragma once
// Test buttons of the local notifications: each "Set" schedules one more notice five seconds
// ahead, "RemoveLast" cancels the newest, "RemoveAll" every recorded one.
#include "engine/Component.h"

class LocalNotificationSample : public engine::Behaviour<LocalNotificationSample> {
 public:
  int index = 0;  // the id of the last notice scheduled
  static void BindMethods(engine::MethodTable& t);
  void Set();
  void RemoveLast();
  void RemoveAll();
};
