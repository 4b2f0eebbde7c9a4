#pragma once
// Local notifications through the phone's notification plug-in class. The ids that were
// scheduled are kept in the preferences so that every start can cancel what an earlier run left.
#include <string>
#include <vector>

namespace Zqv {

class LocalNotification {
 public:
  static constexpr const char* ClassName = "com.velmora.notification.local.LocalNotification";
  static constexpr const char* IdsKey = "Zqv.LocalNotification.IdsKey";
  static constexpr const char* NotificationName = "NotificationName";

  static std::vector<int> Ids();
  static void SetIds(const std::vector<int>& ids);
  static void AddIds(int id);
  static void RemoveIds(int id);

  // Answer whether the plug-in took the call; the id list changes only when it did.
  static bool SetNotificationAndroid(int id, const std::string& title, const std::string& text,
                                     const std::string& subText, const std::string& info,
                                     int delayTime, bool timestamp);
  static bool CancelLocalNotification(int id);
  static bool CancelAllLocalNotifications();

  // The other phone system's calls; on this platform they have no effect.
  static void RegisterForNotifications() {}
  static void SetNotificationIOS(int /*id*/, const std::string& /*text*/, int /*delayTime*/,
                                 int /*badgeNumber*/) {}
  static void ClearBadge() {}
};

}  // namespace Zqv
