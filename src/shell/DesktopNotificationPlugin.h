#pragma once
// The desktop side of the notification plug-in class: a freedesktop notification shown by a
// transient user timer ("systemd-run --user --on-active=..."), one timer unit per id, so a
// cancel stops exactly the timers this game made. Without systemd-run, notify-send or a user
// session bus the calls succeed and nothing is scheduled. Commands are started from argument
// vectors, never through a shell.
#include <functional>
#include <string>
#include <vector>

#include "engine/PluginBridge.h"

namespace shell {

class DesktopNotificationPlugin : public engine::PluginClass {
 public:
  // Runs a command and answers its exit status (-1 when it could not be started).
  using Launcher = std::function<int(const std::vector<std::string>&)>;
  // Whether a program can be found on the PATH.
  using Finder = std::function<bool(const std::string&)>;

  DesktopNotificationPlugin(Launcher launch = {}, Finder find = {});

  engine::PluginResult CallStatic(const std::string& method,
                                  const engine::PluginArgs& args) override;
  std::shared_ptr<engine::PluginObject> New(const engine::PluginArgs&) override { return nullptr; }

  bool available() const;
  static std::string UnitName(int id);
  static int SpawnAndWait(const std::vector<std::string>& argv);
  static bool OnPath(const std::string& program);

 private:
  bool Schedule(const engine::PluginArgs& args);
  void Cancel(int id);
  Launcher launch_;
  Finder find_;
};

}  // namespace shell
