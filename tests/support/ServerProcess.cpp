/*
 * Starts the server as a child process and reads its standard output through a pipe until a whole
 * line has come, which carries the url. Port 0 lets the system pick a free port, so the url is
 * known only from that line. The destructor stops the child and reaps it.
 */
#include "support/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Http.h"

namespace testsupport {

ServerProcess::ServerProcess(const std::filesystem::path& dataDir) {
  int out[2];
  if (::pipe(out) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::string dir = dataDir.string();
    const char* quiet = std::getenv("FIZZMELT_TEST_LOG") ? nullptr : "/dev/null";
    if (quiet) {
      if (FILE* f = std::freopen(quiet, "w", stderr)) (void)f;
    }
    ::execl(FIZZMELT_SERVER_BIN, FIZZMELT_SERVER_BIN, "--host", "127.0.0.1", "--port", "0",
            "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The line may come in pieces, so they are gathered up to the newline; the short poll keeps the
  // ten-second deadline checked while the server is silent.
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
  // Without both the prefix and the newline url_ stays empty, which is what ok() tests.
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
  // About a second (50 waits of 20 ms) to stop by itself; SIGKILL cannot be caught, so the
  // blocking wait after it ends.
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
