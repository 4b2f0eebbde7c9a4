#include "shell/PageOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/ChildProcess.h"
#include "engine/Clipboard.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "shell/DesktopNotificationPlugin.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"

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
  engine::ChildProcess opener;
  opener.argv = {PageOpener::kProgram, url};
  opener.searchPath = true;
  return opener.Start();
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

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether `s` is whole UTF-8 (no cut or stray byte).
bool WholeUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// The columns a character takes on a line: the wide letters of Japanese two.
size_t Columns(unsigned char lead) {
  return lead < 0x80 ? 1 : 2;
}

constexpr const char* kEllipsis = "…";

// The byte at `i` as the address means it: a "%XX" escape decoded (its length in `width`).
int ByteAt(const std::string& url, size_t i, size_t& width) {
  int hi = i + 2 < url.size() && url[i] == '%' ? HexValue(url[i + 1]) : -1;
  int lo = hi >= 0 ? HexValue(url[i + 2]) : -1;
  width = lo >= 0 ? 3 : 1;
  return lo >= 0 ? hi * 16 + lo : static_cast<unsigned char>(url[i]);
}

// Where to cut `url` at or before `limit` so that neither an escape nor a character (written
// plainly or escaped) is split.
size_t CutPoint(const std::string& url, size_t limit) {
  if (limit >= url.size()) return url.size();
  size_t p = limit;
  // Not inside an escape.
  for (size_t back = 1; back <= 2 && back <= p; ++back) {
    size_t w = 0;
    if (url[p - back] == '%' && (ByteAt(url, p - back, w), w == 3) && p - back + w > p) {
      p -= back;
      break;
    }
  }
  // Not after the lead of a character whose other bytes are cut off: back to its lead.
  for (int steps = 0; steps < 4 && p > 0; ++steps) {
    size_t w = 0;
    int b = ByteAt(url, p, w);
    if ((b & 0xC0) != 0x80) break;
    size_t prev = p >= 3 && url[p - 3] == '%' && (ByteAt(url, p - 3, w), w == 3) ? p - 3 : p - 1;
    p = prev;
  }
  return p;
}

void NoticeWithClose(engine::Engine& e, const std::string& title, const std::string& message) {
  bool jp = MainManager::GetLanguageIsJapanese(false);
  NativeDialogView view;
  view.kind = "notice";
  view.title = title;
  view.message = message;
  NativeDialogButton close;
  close.caption = jp ? "閉じる" : "Close";
  view.buttons.push_back(std::move(close));
  NativeDialogs::Present(e, std::move(view));
}

}  // namespace

std::string PageOpener::Readable(const std::string& url) {
  std::string out;
  for (size_t i = 0; i < url.size(); ++i) {
    int hi = i + 2 < url.size() && url[i] == '%' ? HexValue(url[i + 1]) : -1;
    int lo = hi >= 0 ? HexValue(url[i + 2]) : -1;
    if (lo < 0) {
      out += url[i];
      continue;
    }
    auto c = static_cast<unsigned char>(hi * 16 + lo);
    // A control character stays escaped, except the line break a share text carries.
    if (c < 0x20 && c != '\n') {
      out += url.substr(i, 3);
    } else {
      out += static_cast<char>(c);
    }
    i += 2;
  }
  // Escapes that do not make whole text are shown as they were.
  return WholeUtf8(out) ? out : url;
}

std::string PageOpener::NotOpenedText(const std::string& url, bool japanese, bool copied) {
  const bool tooLong = url.size() > ExternalUrl::kMaxAddressBytes;
  std::string text =
      tooLong ? (japanese ? "アドレスが長すぎて開けません。" : "The address is too long to open.")
      : japanese ? "このアドレスをブラウザで開いてね。"
                 : "Please open this address in your browser.";
  // Only what the lines can show is read: an escaped wide letter takes 9 bytes for 2 columns.
  const size_t cut = CutPoint(url, kShownAddressLines * kAddressLineColumns * 9 / 2 + 3);
  bool more = cut < url.size();
  const std::string readable = Readable(url.substr(0, cut));
  // An address is one long word to the label, which would shrink it out of reading: it is
  // broken into lines here, after a "/", "?", "&" or "=" where one is near a line's end.
  std::vector<std::string> lines;
  std::string line;
  size_t columns = 0, soft = std::string::npos;
  auto endLine = [&](size_t at) {
    lines.push_back(line.substr(0, at));
    line.erase(0, at);
    columns = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80) columns += Columns(c);
    soft = std::string::npos;
  };
  for (size_t i = 0; i < readable.size() && lines.size() <= kShownAddressLines;) {
    auto lead = static_cast<unsigned char>(readable[i]);
    if (lead == '\n') {
      endLine(line.size());
      ++i;
      continue;
    }
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    if (columns + Columns(lead) > kAddressLineColumns)
      endLine(soft != std::string::npos && soft >= line.size() / 2 ? soft : line.size());
    line += readable.substr(i, n);
    columns += Columns(lead);
    if (n == 1 && std::string_view("/?&=").find(static_cast<char>(lead)) != std::string::npos)
      soft = line.size();
    i += n;
  }
  if (!line.empty() && lines.size() <= kShownAddressLines) endLine(line.size());
  if (lines.size() > kShownAddressLines) {
    lines.resize(kShownAddressLines);
    more = true;
  }
  if (more) {
    // The last line gives up whole characters until the ellipsis fits after it.
    std::string& last = lines.back();
    auto width = [](const std::string& s) {
      size_t n = 0;
      for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += Columns(c);
      return n;
    };
    while (!last.empty() && width(last) + 2 > kAddressLineColumns) {
      size_t at = last.size() - 1;
      while (at > 0 && (static_cast<unsigned char>(last[at]) & 0xC0) == 0x80) --at;
      last.erase(at);
    }
    last += kEllipsis;
  }
  for (const std::string& l : lines) text += "\n" + l;
  if (copied)
    text += japanese ? "\nアドレスをクリップボードにコピーしました。"
                     : "\nThe address is copied to the clipboard.";
  return text;
}

std::string PageOpener::NoLinkText(bool japanese) {
  return japanese ? "このページには開くリンクがありません。" : "This page has no link to open.";
}

void PageOpener::SayNotOpened(const std::string& url) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  // The address as it works (escaped), for pasting into a browser's address bar; one too long
  // to open is no use there.
  bool copied =
      url.size() <= ExternalUrl::kMaxAddressBytes && e->Service<engine::Clipboard>().SetText(url);
  NoticeWithClose(*e, NotOpenedTitle(jp), NotOpenedText(url, jp, copied));
}

void PageOpener::SayNoLink() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  NoticeWithClose(*e, NotOpenedTitle(jp), NoLinkText(jp));
}

}  // namespace shell
