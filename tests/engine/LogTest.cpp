// The log's sinks belong to the thread that added them: the in-process server writes from threads
// of its own, and those lines reach the console only, never a sink the game's thread reads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

TEST(Log, ASinkHearsItsOwnThreadOnly) {
  engine::Log::SetConsole(false);
  std::vector<std::string> heard;
  int sink = engine::Log::AddSink(
      [&heard](engine::LogLevel, std::string_view line) { heard.emplace_back(line); });
  engine::Log::Error("from the game");
  std::thread other([] { engine::Log::Error("from the server"); });
  other.join();
  engine::Log::Warning("again from the game");
  engine::Log::RemoveSink(sink);
  engine::Log::SetConsole(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"from the game", "again from the game"}));
}

}  // namespace
