#include "engine/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  bool development = true;
  bool console = true;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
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
  // Copy so a sink may remove itself while we iterate.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(level, message);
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
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}

}  // namespace engine
