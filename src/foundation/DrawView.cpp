/*
 * Builds a text overlay from process memory, frame rate and recent log lines, and puts it on a
 * label at each update. The samples and the current instance sit in one process-wide State() and
 * the lines in LogQueue(), so the static section functions need no object. Log lines enter through
 * the sink registered in Awake or Start, are masked before they are stored, and leave through
 * Log(). Awake has to come first, because it claims the instance slot and fills the section list
 * that Update walks.
 */
#include "foundation/DrawView.h"

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/ResetForTests.h"

namespace Velmora {
namespace SceneScript {
namespace Profiler {
namespace {

struct Samples {
  float oldTime = 0, frameRate = 0, time = 0;
  int frame = 0;
  bool handlerRegistered = false;
  engine::Handle<DrawView> instance;
};

Samples& State() {
  static Samples s;
  return s;
}

// statm counts in pages, the second number being the resident set: 25600 pages of 4096 bytes give
// 100. An unreadable file gives 0.
long ResidentMiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(in >> pages >> resident)) return 0;
  return resident * sysconf(_SC_PAGESIZE) >> 20;
}

long SystemMiB() {
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  // Shifting before the multiplication keeps the product small: 4194304 pages of 4096 bytes become
  // 4096 * 4096 >> 10 = 16384. A failed sysconf returns -1 and ends as 0.
  return pages > 0 && size > 0 ? (pages >> 10) * size >> 10 : 0;
}

}  // namespace

std::deque<std::string>& DrawView::LogQueue() {
  static std::deque<std::string> q;
  return q;
}

namespace {
// The samples and kept lines start afresh; the log handler, added to the log once for the
// process, stays.
engine::ResetForTests resetSamples([] {
  Samples& s = State();
  bool registered = s.handlerRegistered;
  s = Samples{};
  s.handlerRegistered = registered;
  DrawView::ResetLogQueue();
});
}  // namespace

std::string DrawView::Mask(std::string_view line) {
  std::string out(line);
  std::string lower = out;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"password", "secret", "token", "key"}) {
    size_t at = 0;
    // Matches are found in the lowercase copy and cut from the original, so both must get the same
    // replacement to keep their offsets equal. In "Token=abc&x" the value spans 6 to 9, giving
    // "Token=***&x".
    while ((at = lower.find(word, at)) != std::string::npos) {
      size_t v = at + std::char_traits<char>::length(word);
      while (v < out.size() && (out[v] == ' ' || out[v] == ':' || out[v] == '=' || out[v] == '"'))
        ++v;
      size_t end = v;
      while (end < out.size() && out[end] != ' ' && out[end] != '&' && out[end] != ',' &&
             out[end] != '"' && out[end] != '\n')
        ++end;
      if (end > v) {
        out.replace(v, end - v, "***");
        lower.replace(v, end - v, "***");
      }
      at = v;
    }
  }
  return out;
}

void DrawView::DebugLogHandler(engine::LogLevel level, std::string_view message) {
  if (level == engine::LogLevel::Warning) return;
  auto& q = LogQueue();
  // Dropping the oldest line before adding keeps the queue at MAX_LOG_QUEUE or below.
  if (static_cast<int>(q.size()) >= MAX_LOG_QUEUE) q.pop_front();
  q.push_back(std::string(level == engine::LogLevel::Error ? "Error" : "Log") + " : " +
              Mask(message) + "\n");
}

std::string DrawView::Memory() {
  return "Memory : " + std::to_string(ResidentMiB()) + " / " + std::to_string(SystemMiB()) + " MB" +
         "\n";
}

// Counts its own calls, so it has to run once per frame. The rate is renewed only when INTERVAL
// has passed, and the old one is shown until then: 30 calls in 0.5 s give 60.
std::string DrawView::FramesPerSecond() {
  auto& s = State();
  engine::Engine* e = engine::Engine::CurrentOrNull();
  float now = e ? static_cast<float>(e->time().realtimeSinceStartup()) : 0;
  s.frame += 1;
  s.time = now - s.oldTime;
  if (s.time >= INTERVAL) {
    s.frameRate = s.frame / s.time;
    s.oldTime = now;
    s.frame = 0;
  }
  std::ostringstream os;
  os << "FPS : " << s.frameRate << "\n";
  return os.str();
}

std::string DrawView::Log() {
  std::string out;
  for (auto& l : LogQueue()) out += l;
  return out;
}

void DrawView::Awake() {
  auto& s = State();
  if (s.instance && s.instance.Get() != this) {
    // The flag keeps Start and Update of the rejected overlay from doing anything.
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  s.instance = this;
  debugDelegate = {Memory, FramesPerSecond, Log};
  if (isScreen && !s.handlerRegistered) {
    s.handlerRegistered = true;
    engine::Log::AddSink(DebugLogHandler);
  }
}

void DrawView::Start() {
  if (duplicate_) return;
  engine().KeepAcrossLoads(&gameObject());
  if (!isScreen) return;
  // The overlay may be switched on after creation; the handler is still registered only once.
  auto& s = State();
  if (!s.handlerRegistered) {
    s.handlerRegistered = true;
    engine::Log::AddSink(DebugLogHandler);
  }
  if (engine::GameObject* o = engine().Find("Debug/Text"))
    guiText = o->GetComponent<engine::UILabel>();
}

void DrawView::Update() {
  if (duplicate_ || !isScreen) return;
  engine::UILabel* label = guiText.Get();
  std::string text;
  for (auto& section : debugDelegate) {
    // Sections run even without a label, so the frame count goes on.
    if (section) text += section();
  }
  if (label) label->setText(text);
}

void DrawView::OnDestroy() {
  // A duplicate being destroyed must not clear the slot of the overlay that holds it.
  if (State().instance.Get() == this) State().instance.Reset();
}

}  // namespace Profiler
}  // namespace SceneScript
}  // namespace Velmora
