// Ctrl+C, a polite kill or a closed terminal runs the exit flow: the game saves and exits with
// status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "desktop/GameProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, SavesAndExitsCleanly) {
  testsupport::TempDir dir;
  std::string data = (dir / "data").string();
  std::string err = (dir / "err.txt").string();
  const pid_t pid = desktoptest::SpawnHeadlessGame(data, err);
  ASSERT_NE(pid, 0);

  // Running: the save exists; wait a little past it so the exit's save is a later one.
  auto save = dir / "data" / "DB" / "user.db";
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(save) && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(save)) << desktoptest::ReadAll(err);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  auto before = std::filesystem::last_write_time(save);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game stopped by itself";

  ASSERT_EQ(kill(pid, GetParam()), 0);
  deadline = Clock::now() + std::chrono::seconds(15);
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the game did not stop on the signal";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(status), 0) << desktoptest::ReadAll(err);
  EXPECT_GT(std::filesystem::last_write_time(save), before) << "the exit flow did not save";
}

INSTANTIATE_TEST_SUITE_P(IntTermAndHangUp, StopSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
