#pragma once
// Runs a piece of a test in a child process forked from this one, so it starts from an exact
// copy of the state reached here and whatever it does (a crash included) leaves this process as
// it was. The child writes its findings through a pipe; the parent reads them and says how the
// child ended.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Http.h"

namespace roadwalk {

// The pipe the current child writes to its parent (none in the test's own process).
inline int& ReportFd() {
  static int fd = -1;
  return fd;
}

inline void Report(const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(ReportFd(), p, left);
    if (n <= 0) _exit(3);
    p += n;
    left -= static_cast<size_t>(n);
  }
}

struct ChildEnd {
  std::string said;     // what it wrote
  std::string failure;  // empty when it ended as it should
};

// Forks, runs `body` in the child and waits for it. A child that stays silent for `silence`
// seconds is taken to hang and is killed.
inline ChildEnd InChild(const std::function<void()>& body, double silence = 30) {
  int fds[2];
  if (pipe(fds) != 0) return {"", "no pipe: " + std::string(std::strerror(errno))};
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {"", "no fork: " + std::string(std::strerror(errno))};
  }
  if (pid == 0) {
    close(fds[0]);
    if (ReportFd() >= 0) close(ReportFd());
    ReportFd() = fds[1];
    body();
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  ChildEnd end;
  char buffer[65536];
  bool hung = false;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(silence * 1000));
    if (ready == 0) {
      hung = true;
      kill(pid, SIGKILL);
      break;
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    end.said.append(buffer, static_cast<size_t>(n));
    // A child at work keeps its own parent from taking this one for hung.
    if (ReportFd() >= 0) Report("H\n");
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (hung) {
    end.failure = "hung (no word for " + std::to_string(static_cast<int>(silence)) + " s)";
  } else if (WIFSIGNALED(status)) {
    end.failure = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                  strsignal(WTERMSIG(status)) + ")";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    end.failure = "exited with " + std::to_string(WEXITSTATUS(status));
  }
  return end;
}

// The threads of this process: a fork copies only the one that calls it, so the game's
// transfer threads must have ended before it.
inline int Threads() {
  int n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

// Online, lets the answers of every request arrive (frames run meanwhile) until none has been
// on its way for some frames (an answer often asks the next a frame later); then waits without
// frames for the idle transfer threads to end, so the process can be copied. False if they do not.
inline bool Quiet(engine::Engine& engine, bool online, double seconds = 20) {
  const double end = engine::Clock::Monotonic() + seconds;
  for (int idle = 0; online && idle < 10;) {
    if (engine::Clock::Monotonic() > end) return false;
    idle = engine::HttpClient::Shared().running() > 0 ? 0 : idle + 1;
    engine::HttpClient::Shared().Wait(2);
    engine.Frame();
  }
  while (Threads() > 1) {
    if (engine::Clock::Monotonic() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace roadwalk
