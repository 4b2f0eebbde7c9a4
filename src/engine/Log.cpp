#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
  Log::Sink sink;
  std::thread::id thread;
};

struct LogState {
  std::atomic<bool> development = true;
  std::atomic<bool> console = true;
  std::mutex mutex;  // the sinks: the in-process server writes from threads of its own
  int nextSink = 1;
  std::map<int, SinkEntry> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  // Plain information is a development aid; a player's terminal gets warnings and errors.
  if (s.console && (level != LogLevel::Info || s.development)) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
  }
  // Copied so a sink may remove itself while it runs.
  std::vector<Log::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    for (auto& [id, entry] : s.sinks)
      if (entry.thread == std::this_thread::get_id()) sinks.push_back(entry.sink);
  }
  for (auto& sink : sinks) sink(level, message);
}

bool Log::IsDevelopment() {
  return State().development;
}
void Log::SetDevelopment(bool on) {
  State().development = on;
}
void Log::SetConsole(bool on) {
  State().console = on;
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks.emplace(id, SinkEntry{std::move(sink), std::this_thread::get_id()});
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

}  // namespace engine
