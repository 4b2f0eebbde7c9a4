#pragma once
// Runs the real fizzmelt-server on 127.0.0.1 with a free port and its own data folder, for tests
// that talk to it. The process is stopped (SIGTERM, then SIGKILL) when this goes out of scope,
// after the shared HTTP client has dropped its connections (and any transfer still running).
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testsupport {

class ServerProcess {
 public:
  // Starts the server storing under `dataDir`; ok() says whether it printed its address in time.
  explicit ServerProcess(const std::filesystem::path& dataDir);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool ok() const { return !url_.empty(); }
  // "http://127.0.0.1:PORT"
  const std::string& url() const { return url_; }
  pid_t pid() const { return pid_; }
  // True while the process has not exited.
  bool alive();

 private:
  pid_t pid_ = -1;
  std::string url_;
};

}  // namespace testsupport
