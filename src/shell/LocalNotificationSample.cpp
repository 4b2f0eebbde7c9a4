/*
 * Drives the notification calls by hand, with a running counter as the notice id: Set counts up
 * and schedules, RemoveLast cancels that id and counts down.
 */
#include "shell/LocalNotificationSample.h"

#include <string>

#include "shell/LocalNotification.h"

void LocalNotificationSample::BindMethods(engine::MethodTable& t) {
  t.Bind("Set", &LocalNotificationSample::Set);
  t.Bind("RemoveLast", &LocalNotificationSample::RemoveLast);
  t.Bind("RemoveAll", &LocalNotificationSample::RemoveAll);
}

void LocalNotificationSample::Set() {
  ++index;
  const std::string n = std::to_string(index);
  Zqv::LocalNotification::SetNotificationAndroid(index, "title : " + n, "text : " + n,
                                                 "sub Text : " + n, "info : " + n, 5, true);
}

void LocalNotificationSample::RemoveLast() {
  if (index <= 0) return;
  Zqv::LocalNotification::CancelLocalNotification(index);
  --index;
}

void LocalNotificationSample::RemoveAll() {
  // The counter stays as it is, so after three notices the next Set uses id 4.
  Zqv::LocalNotification::CancelAllLocalNotifications();
}
