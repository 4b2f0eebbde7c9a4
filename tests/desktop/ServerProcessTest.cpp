// The game's own server runs as a process beside it and ends with it: after the game's exit flow
// (its last records reach the server first), and when the game is killed outright. It holds
// none of the game's open files, and answers only the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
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

// The game's server, once the game has run a while with it (its save exists and the server has
// answered); 0 when it did not come.
pid_t ServingServerOf(pid_t game, const std::filesystem::path& data) {
  auto deadline = Clock::now() + std::chrono::seconds(20);
  pid_t server = 0;
  while ((!std::filesystem::exists(data / "DB" / "user.db") ||
          !std::filesystem::exists(data / "server" / "server.db") || !(server = ServerOf(game))) &&
         Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return server;
}

void StopGame(pid_t game) {
  kill(game, SIGINT);
  int status = 0;
  auto deadline = Clock::now() + std::chrono::seconds(15);
  while (waitpid(game, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(game, SIGKILL);
      waitpid(game, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A descriptor the game inherited from whoever started it (not closing on exec), as a launcher
// may leave one: the game's own children must not hold it, nor any file of the game's.
TEST(GameServerProcessFiles, TheServerHoldsOnlyItsOwnFiles) {
  testsupport::TempDir dir;
  const auto data = dir / "data";
  const auto stray = dir / "launcher.txt";
  const int leaked = open(stray.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(leaked, 0);
  const pid_t game = desktoptest::SpawnHeadlessGame(data.string(), (dir / "err.txt").string());
  close(leaked);
  ASSERT_NE(game, 0);
  const pid_t server = ServingServerOf(game, data);
  ASSERT_NE(server, 0) << desktoptest::ReadAll(dir / "err.txt");
  const std::string own = (data / "server").string() + "/";
  int seen = 0;
  for (const auto& e :
       std::filesystem::directory_iterator("/proc/" + std::to_string(server) + "/fd")) {
    std::error_code ec;
    const int fd = std::stoi(e.path().filename().string());
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    if (ec || fd <= 2) continue;
    ++seen;
    // Its listening and accepted sockets, its wake-up, and its database in its own folder.
    const bool its = target.rfind("socket:", 0) == 0 || target == "anon_inode:[eventfd]" ||
                     target.rfind(own, 0) == 0;
    EXPECT_TRUE(its) << "descriptor " << fd << " -> " << target;
  }
  EXPECT_GT(seen, 0);
  StopGame(game);
}

// The server's listening port on 127.0.0.1, from the kernel's table of its sockets; 0 if none.
int ListeningPort(pid_t pid) {
  std::set<std::string> sockets;
  for (const auto& e :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    if (!ec && target.rfind("socket:[", 0) == 0)
      sockets.insert(target.substr(8, target.size() - 9));
  }
  std::ifstream tcp("/proc/" + std::to_string(pid) + "/net/tcp");
  std::string line;
  std::getline(tcp, line);
  while (std::getline(tcp, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
        timeout >> inode;
    if (state == "0A" && local.rfind("0100007F:", 0) == 0 && sockets.count(inode))
      return std::stoi(local.substr(9), nullptr, 16);
  }
  return 0;
}

// Another local account reaches the same loopback port: its requests are refused and store
// nothing, while the game's own went through.
TEST(GameServerProcessAccess, OnlyTheGameIsAnswered) {
  testsupport::TempDir dir;
  const auto data = dir / "data";
  const pid_t game =
      desktoptest::SpawnHeadlessGame(data.string(), (dir / "err.txt").string(), {"--development"});
  ASSERT_NE(game, 0);
  const pid_t server = ServingServerOf(game, data);
  ASSERT_NE(server, 0) << desktoptest::ReadAll(dir / "err.txt");
  const int port = ListeningPort(server);
  ASSERT_NE(port, 0);
  // The game's own registration is answered.
  const std::string answered = "POST /Fizzmelt_2CustomWeb/rest/user/register 200";
  auto deadline = Clock::now() + std::chrono::seconds(30);
  while (desktoptest::ReadAll(dir / "err.txt").find(answered) == std::string::npos &&
         Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  httplib::Client outsider("127.0.0.1", port);
  auto res = outsider.Post("/Fizzmelt_2CustomWeb/rest/user/register", "deviceId=outsider",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403) << res->body;
  StopGame(game);
  const std::string err = desktoptest::ReadAll(dir / "err.txt");
  // The game's own registration was answered; the outsider's was not.
  EXPECT_NE(err.find(answered), std::string::npos) << err;
  EXPECT_NE(err.find("POST /Fizzmelt_2CustomWeb/rest/user/register 403"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Exit, GameServerProcess, ::testing::Values(SIGINT, SIGKILL),
                         [](const auto& info) {
                           return std::string(info.param == SIGINT ? "Interrupted" : "Killed");
                         });

}  // namespace
