/*
 * Schedules and cancels desktop notifications by running systemd's command line tools. CallStatic
 * checks the arguments and the needed programs, then passes the work to Schedule or Cancel, which
 * build argument lists for launch_. A timer's unit name comes from the id alone, so no list of
 * pending timers is kept and a later run of the game can still cancel one.
 */
#include "shell/DesktopNotificationPlugin.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/ChildProcess.h"
#include "foundation/Debug.h"

namespace shell {
namespace {

// Null both for a missing argument and for one of another type.
template <class T>
const T* Arg(const engine::PluginArgs& args, size_t i) {
  return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

}  // namespace

// An empty launcher or finder falls back to the real one; passing both lets the logic run without
// starting a process.
DesktopNotificationPlugin::DesktopNotificationPlugin(Launcher launch, Finder find)
    : launch_(launch ? std::move(launch) : Launcher(SpawnAndWait)),
      find_(find ? std::move(find) : Finder(OnPath)) {}

std::string DesktopNotificationPlugin::UnitName(int id) {
  return "fizzmelt-life-" + std::to_string(id);
}

// All three are needed: one sets the timer, one stops it, and one is what the timer runs. The
// search is repeated on every call.
bool DesktopNotificationPlugin::available() const {
  return find_("systemd-run") && find_("systemctl") && find_("notify-send");
}

engine::PluginResult DesktopNotificationPlugin::CallStatic(const std::string& method,
                                                           const engine::PluginArgs& args) {
  if (method == "setNotification") {
    // Schedule dereferences these two arguments unchecked, so the id and the delay must be proved
    // integers here.
    if (!Arg<int>(args, 0) || !Arg<int>(args, 5)) return std::nullopt;
    if (available()) Schedule(args);
    return engine::PluginValue{};
  }
  if (method == "cancelNotification") {
    if (available()) {
      for (auto& a : args)
        if (auto* id = std::get_if<int>(&a)) Cancel(*id);
    }
    return engine::PluginValue{};
  }
  return std::nullopt;
}

bool DesktopNotificationPlugin::Schedule(const engine::PluginArgs& args) {
  int id = *Arg<int>(args, 0);
  // A delay of 0 or less becomes one second.
  int delay = std::max(1, *Arg<int>(args, 5));
  auto text = [&](size_t i) {
    auto* s = Arg<std::string>(args, i);
    return s ? *s : std::string();
  };
  // A timer of the same id left by an earlier pause would make the new unit name clash.
  Cancel(id);
  // "--collect" unloads the unit even after a failure, which frees its name for the next timer.
  // AccuracySec narrows systemd's default leeway of a minute. The "--" keeps a title that begins
  // with a dash from being read as an option.
  std::vector<std::string> argv = {"systemd-run",
                                   "--user",
                                   "--quiet",
                                   "--collect",
                                   "--unit=" + UnitName(id),
                                   "--on-active=" + std::to_string(delay) + "s",
                                   "--timer-property=AccuracySec=1s",
                                   "notify-send",
                                   "--app-name=Fizzmelt",
                                   "--",
                                   text(1),
                                   text(2)};
  int rc = launch_(argv);
  if (rc != 0) Debug::LogWarning("the life notification could not be scheduled");
  return rc == 0;
}

// The exit status is ignored, because having no such timer is the usual case when Schedule calls
// this first.
void DesktopNotificationPlugin::Cancel(int id) {
  launch_({"systemctl", "--user", "--quiet", "stop", UnitName(id) + ".timer"});
}

bool DesktopNotificationPlugin::OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::filesystem::path candidate =
        std::filesystem::path(all.substr(start, end - start)) / program;
    // Empty PATH entries are skipped, so in "/usr/bin::/bin" only the two named directories are
    // tried.
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Blocks the caller until the command ends. A command killed by a signal answers -1, like one that
// could not be started.
int DesktopNotificationPlugin::SpawnAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  engine::ChildProcess notifier;
  notifier.argv = argv;
  notifier.searchPath = true;
  const pid_t pid = notifier.Start();
  if (pid < 0) return -1;
  int status = 0;
  // A signal may interrupt the wait while the child still runs, so only errors other than EINTR
  // give up.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace shell
