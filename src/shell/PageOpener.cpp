#include "shell/PageOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "shell/DesktopNotificationPlugin.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"

extern char** environ;

namespace shell {
namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = 0;
  std::string url;
  PageOpener::Done done;  // empty once told
  Clock::time_point started;
};

std::vector<Child>& Children() {
  static std::vector<Child> children;
  return children;
}

constexpr const char* kPollerName = "Page Openers";

// Reaps the openers once a frame while any is running; asks for frames only then, so a still
// screen stays still once every opener is gone.
class PageOpenerPoller : public engine::Behaviour<PageOpenerPoller> {
 public:
  void Update() override { PageOpener::Poll(); }
  double StepDueIn() const override { return PageOpener::Running() > 0 ? 0.1 : kNever; }
};

void EnsurePoller() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e || e->FindIncludingInactive(kPollerName)) return;
  engine::GameObject* o = e->CreateObject(kPollerName);
  o->AddComponent<PageOpenerPoller>();
  e->KeepAcrossLoads(o);
}

pid_t Spawn(const std::string& url) {
  std::vector<std::string> argv = {PageOpener::kProgram, url};
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The game's own descriptors are close-on-exec; this also covers one a library left open.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

void Tell(PageOpener::Done& done, bool opened) {
  if (!done) return;
  auto d = std::move(done);
  done = nullptr;
  d(opened);
}

}  // namespace

void PageOpener::Open(const std::string& url, Done done) {
  Poll();
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  pid_t pid = display && DesktopNotificationPlugin::OnPath(kProgram) ? Spawn(url) : -1;
  if (pid <= 0) {
    Debug::LogWarning("no page opener could be started");
    SayNotOpened(url);
    Tell(done, false);
    return;
  }
  Children().push_back({pid, url, std::move(done), Clock::now()});
  EnsurePoller();
}

void PageOpener::Poll() {
  auto& children = Children();
  // Callers may open another page from their callback: tell them after the list is settled.
  std::vector<std::pair<Done, bool>> told;
  std::vector<std::string> failed;
  for (size_t i = 0; i < children.size();) {
    Child& c = children[i];
    int status = 0;
    pid_t r = ::waitpid(c.pid, &status, WNOHANG);
    if (r == 0) {
      if (c.done && Clock::now() - c.started >= std::chrono::duration<double>(kGraceSeconds))
        told.emplace_back(std::exchange(c.done, nullptr), true);
      ++i;
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    // Finished (or no longer ours to wait for): an exit status other than 0 is a failure.
    bool ok = r == c.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) failed.push_back(c.url);
    if (c.done) told.emplace_back(std::exchange(c.done, nullptr), ok);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (auto& url : failed) {
    Debug::LogWarning("the page opener reported a failure");
    SayNotOpened(url);
  }
  for (auto& [done, ok] : told) Tell(done, ok);
}

size_t PageOpener::Running() {
  return Children().size();
}

std::string PageOpener::NotOpenedTitle(bool japanese) {
  return japanese ? "ページを開けませんでした" : "Could not open the page";
}

std::string PageOpener::NotOpenedText(const std::string& url, bool japanese) {
  std::string text =
      japanese ? "このアドレスをブラウザで開いてね。" : "Please open this address in your browser.";
  // An address is one long word to the label, which would shrink it out of reading: it is
  // broken into lines here, and a share page's very long one is cut short.
  size_t at = 0;
  for (int line = 0; line < kAddressLines && at < url.size(); ++line) {
    size_t end = std::min(url.size(), at + kAddressLineChars);
    // A line ends after a "/", "?", "&" or "=" where one is near its end.
    if (end < url.size()) {
      size_t soft = url.find_last_of("/?&=", end - 1);
      if (soft != std::string::npos && soft >= at + kAddressLineChars / 2) end = soft + 1;
    }
    while (end < url.size() && (static_cast<unsigned char>(url[end]) & 0xC0) == 0x80) ++end;
    text += "\n" + url.substr(at, end - at);
    at = end;
  }
  if (at < url.size()) text += "…";
  return text;
}

void PageOpener::SayNotOpened(const std::string& url) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  NativeDialogView view;
  view.kind = "notice";
  view.title = NotOpenedTitle(jp);
  view.message = NotOpenedText(url, jp);
  NativeDialogButton close;
  close.caption = jp ? "閉じる" : "Close";
  view.buttons.push_back(std::move(close));
  NativeDialogs::Present(*e, std::move(view));
}

}  // namespace shell
