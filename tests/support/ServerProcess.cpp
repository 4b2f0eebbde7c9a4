#include "support/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/Http.h"

namespace testsupport {

ServerProcess::ServerProcess(const std::filesystem::path& dataDir) : ServerProcess(dataDir, {}) {}

std::optional<std::string> RunServerCommand(const std::filesystem::path& dataDir,
                                            const std::vector<std::string>& args) {
  std::string command = std::string(FIZZMELT_SERVER_BIN) + " --data-dir '" + dataDir.string() + "'";
  for (const auto& a : args) {
    std::string quoted;
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " '" + quoted + "'";
  }
  FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  if (::pclose(p) != 0) return std::nullopt;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

ServerProcess::ServerProcess(const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extra) {
  // The arguments are made before the fork: the child only execs.
  std::vector<std::string> args = {FIZZMELT_SERVER_BIN, "--host",        "127.0.0.1", "--port", "0",
                                   "--data-dir",        dataDir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const char* quiet = std::getenv("FIZZMELT_TEST_LOG") ? nullptr : "/dev/null";
    if (quiet) {
      if (FILE* f = std::freopen(quiet, "w", stderr)) (void)f;
    }
    ::execv(FIZZMELT_SERVER_BIN, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  const std::string prefix = "listening on ";
  auto at = line.find(prefix);
  auto end = line.find('\n');
  if (at != std::string::npos && end != std::string::npos)
    url_ = line.substr(at + prefix.size(), end - at - prefix.size());
}

bool ServerProcess::alive() {
  if (pid_ <= 0) return false;
  int status = 0;
  return ::waitpid(pid_, &status, WNOHANG) == 0;
}

ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  // The game's client keeps its connections open for reuse, and the server's stop waits for
  // every open connection to time out (a second each); closing them first ends it at once.
  engine::HttpClient::Shared().CloseConnections();
  ::kill(pid_, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace testsupport
