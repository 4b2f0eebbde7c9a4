// The game's own server runs as a process beside it and ends with it: after the game's exit flow
// (its last records reach the server first), and when the game is killed outright.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "desktop/GameProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The state letter and parent of a process, from /proc; 0 and -1 once it is gone.
std::pair<char, pid_t> StateOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return {0, -1};
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  char state = 0;
  pid_t parent = -1;
  rest >> state >> parent;
  return {state, parent};
}

// The server process the game started, or 0.
pid_t ServerOf(pid_t game) {
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    std::ifstream comm(e.path() / "comm");
    std::string command;
    std::getline(comm, command);
    if (command == "fizzmelt-server" && StateOf(pid).second == game) return pid;
  }
  return 0;
}

bool Ended(pid_t pid) {
  char state = StateOf(pid).first;
  return state == 0 || state == 'Z' || state == 'X';
}

class GameServerProcess : public ::testing::TestWithParam<int> {};

TEST_P(GameServerProcess, RunsBesideTheGameAndEndsWithIt) {
  testsupport::TempDir dir;
  std::string data = (dir / "data").string();
  std::string err = (dir / "err.txt").string();
  const pid_t game = desktoptest::SpawnHeadlessGame(data, err);
  ASSERT_NE(game, 0);

  // The game runs (its save exists) with its server beside it, whose database is in the data
  // folder.
  auto deadline = Clock::now() + std::chrono::seconds(20);
  const auto save = dir / "data" / "DB" / "user.db";
  pid_t server = 0;
  while ((!std::filesystem::exists(save) || !(server = ServerOf(game))) && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(server, 0) << desktoptest::ReadAll(err);
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "server" / "server.db"));

  ASSERT_EQ(kill(game, GetParam()), 0);
  int status = 0;
  deadline = Clock::now() + std::chrono::seconds(15);
  pid_t done = 0;
  while ((done = waitpid(game, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done == 0) {
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    kill(server, SIGKILL);
    FAIL() << "the game did not stop";
  }
  if (GetParam() == SIGINT) {
    // The exit flow ran against a server that was still there, and the game saw it stop.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << desktoptest::ReadAll(err);
    EXPECT_EQ(desktoptest::ReadAll(err).find("could not start"), std::string::npos);
    EXPECT_TRUE(Ended(server));
  }
  deadline = Clock::now() + std::chrono::seconds(10);
  while (!Ended(server) && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(Ended(server)) << "the server outlived the game";
  if (!Ended(server)) kill(server, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Exit, GameServerProcess, ::testing::Values(SIGINT, SIGKILL),
                         [](const auto& info) {
                           return std::string(info.param == SIGINT ? "Interrupted" : "Killed");
                         });

}  // namespace
