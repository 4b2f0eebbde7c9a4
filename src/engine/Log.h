#pragma once
// The engine log: every line of the game goes through here, so a development/release switch and
// extra sinks (the debug overlay, tests) see the same stream.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  // Development builds write the game's diagnostic lines; release builds only the engine's own.
  static bool IsDevelopment();
  static void SetDevelopment(bool on);

  // Standard error output can be silenced (benchmarks) without losing the sinks.
  static void SetConsole(bool on);

  // Returns an id for RemoveSink. A sink hears the lines written on the thread that added it
  // (the game's own); lines from other threads (the in-process server's) reach the console only.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace engine
