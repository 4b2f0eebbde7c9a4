/*
 * Sets and cancels local notifications through a platform plugin and remembers their ids in the
 * preferences as comma-separated text. The stored list changes only after the plugin call has
 * given a result, so a failed call leaves it as it was. Without a running engine the list reads as
 * empty and writes do nothing.
 */
#include "shell/LocalNotification.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "foundation/Debug.h"

namespace Zqv {
namespace {

engine::Preferences* Prefs() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &e->preferences() : nullptr;
}

bool CallPlugin(const std::string& method, const engine::PluginArgs& args) {
  auto plugin = engine::PluginBridge::GetClass(LocalNotification::ClassName);
  if (!plugin) return false;
  // Only the presence of a result counts; its value is not looked at.
  return engine::PluginBridge::CallStatic(plugin.get(), method, args).has_value();
}

}  // namespace

std::vector<int> LocalNotification::Ids() {
  std::vector<int> ids;
  engine::Preferences* p = Prefs();
  if (!p) return ids;
  std::string text = p->GetString(IdsKey);
  size_t start = 0;
  // For "3,7" the pieces start at 0 and 2, and the next start, 4, is past the size of 3 and ends
  // the loop. A trailing comma yields one empty piece, which is skipped with a warning.
  while (start <= text.size() && !text.empty()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value);
    // The number has to fill the whole piece, so "12x" is rejected instead of being read as 12.
    if (ec == std::errc() && ptr == text.data() + end) {
      ids.push_back(value);
    } else {
      Debug::LogWarning("LocalNotification: skipped a stored id that is not a number");
    }
    start = end + 1;
  }
  return ids;
}

void LocalNotification::SetIds(const std::vector<int>& ids) {
  engine::Preferences* p = Prefs();
  if (!p) return;
  if (ids.empty()) {
    // An empty list is stored as no key at all.
    p->DeleteKey(IdsKey);
  } else {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    p->SetString(IdsKey, text);
  }
  if (!p->file().empty()) p->Save();
}

void LocalNotification::AddIds(int id) {
  auto ids = Ids();
  // An id is stored once, so setting the same notification again writes nothing.
  for (int i : ids)
    if (i == id) return;
  ids.push_back(id);
  SetIds(ids);
}

void LocalNotification::RemoveIds(int id) {
  auto ids = Ids();
  for (auto it = ids.begin(); it != ids.end(); ++it) {
    if (*it == id) {
      ids.erase(it);
      SetIds(ids);
      return;
    }
  }
}

bool LocalNotification::SetNotificationAndroid(int id, const std::string& title,
                                               const std::string& text, const std::string& subText,
                                               const std::string& info, int delayTime,
                                               bool timestamp) {
  if (!CallPlugin("setNotification", {id, title, text, subText, info, delayTime, timestamp}))
    return false;
  AddIds(id);
  return true;
}

bool LocalNotification::CancelLocalNotification(int id) {
  if (!CallPlugin("cancelNotification", {id})) return false;
  RemoveIds(id);
  return true;
}

bool LocalNotification::CancelAllLocalNotifications() {
  // All stored ids go out as separate arguments of a single plugin call.
  engine::PluginArgs args;
  for (int id : Ids()) args.emplace_back(id);
  if (!CallPlugin("cancelNotification", args)) return false;
  SetIds({});
  return true;
}

}  // namespace Zqv
