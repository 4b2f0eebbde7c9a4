#include "app/LocalServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "GameServer.h"
#include "engine/ChildProcess.h"
#include "engine/Crypto.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace app {
namespace {
using Clock = std::chrono::steady_clock;
// How long a server process may take to bind its address, and to stop once asked.
constexpr auto kBindWait = std::chrono::seconds(10);
constexpr auto kStopWait = std::chrono::seconds(5);

// A fresh key for each run: 32 random bytes as hexadecimal digits.
std::string NewAccessKey() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key;
  for (uint8_t b : engine::crypto::RandomBytes(32)) {
    key += kDigits[b >> 4];
    key += kDigits[b & 15];
  }
  return key;
}

int MillisecondsLeft(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

void ReportServerFailure() {
  engine::Log::Error("the local game server could not start; server calls will fail");
}

std::filesystem::path LocalServer::ProgramBeside(const std::filesystem::path& gameProgram) {
  return gameProgram.parent_path() / "fizzmelt-server";
}

std::unique_ptr<LocalServer> LocalServer::Start(const std::filesystem::path& dataDir, bool quiet,
                                                bool inBackground) {
  std::unique_ptr<LocalServer> local(new LocalServer());
  local->key_ = NewAccessKey();
  if (local->key_.size() != 64) {
    engine::Log::Error("no random source for the local game server's key");
    return nullptr;
  }
  std::error_code ec;
  const auto program = ProgramBeside(std::filesystem::read_symlink("/proc/self/exe", ec));
  if (!ec && access(program.c_str(), X_OK) == 0 && local->Spawn(program, dataDir, quiet)) {
    const auto end = Clock::now() + kBindWait;
    while (local->url_.empty() && local->state_ == State::Opening &&
           local->Hear(MillisecondsLeft(end))) {
    }
    if (!local->url_.empty()) {
      local->SendKey();
      while (!inBackground && local->state_ == State::Opening && local->Hear(-1)) {
      }
      return local;
    }
    // A program that does not answer is no server: the game serves itself.
    engine::Log::Warning(program.string() + " gave no address; the game serves itself");
    local->EndProcess();
    local->state_ = State::Opening;
  }
  server::ServerOptions options;
  options.dataDir = dataDir;
  options.quiet = quiet;
  // One player's game sends a few requests at a time: two workers answer them, where the
  // standalone server keeps a pool sized for many clients (each idle worker holds a thread).
  options.maxWorkers = 2;
  options.accessKey = local->key_;
  local->server_ = std::make_unique<server::GameServer>(options);
  if (!local->server_->Bind()) {
    ReportServerFailure();
    return nullptr;
  }
  local->SendKey();
  if (inBackground) {
    local->opening_ = std::thread([s = local.get()] { s->Serve(); });
  } else {
    local->Serve();
  }
  return local;
}

bool LocalServer::Spawn(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                        bool quiet) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  // The key goes down the pipe, not on the command line every local account can read: written
  // before the server starts, the pipe holds it until the server reads it.
  const std::string keyLine = "key " + key_ + "\n";
  pid_t pid = -1;
  if (write(in[1], keyLine.data(), keyLine.size()) == static_cast<ssize_t>(keyLine.size())) {
    engine::ChildProcess child;
    child.argv = {program.string(), "--for-game", "--host",     "127.0.0.1",
                  "--port",         "0",          "--data-dir", dataDir.string()};
    if (quiet) child.argv.push_back("--quiet");
    child.in = in[0];
    child.out = out[1];
    child.err = engine::ChildProcess::kGamesOwn;
    // A group of its own: Ctrl+C in the terminal reaches the game, whose exit still sends its
    // last records, and the server stops after it.
    child.ownGroup = true;
    pid = child.Start();
  }
  close(in[0]);
  close(out[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    return false;
  }
  pid_ = pid;
  input_ = in[1];
  output_ = out[0];
  return true;
}

bool LocalServer::Hear(int timeoutMs) {
  if (output_ < 0) return false;
  pollfd p{output_, POLLIN, 0};
  int ready = 0;
  while ((ready = poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
  }
  if (ready <= 0) return false;
  char buf[512];
  ssize_t n = read(output_, buf, sizeof buf);
  if (n <= 0) {
    // It ended: whatever it had not said by now, it will not.
    close(output_);
    output_ = -1;
    if (state_ == State::Opening) state_ = State::Failed;
    return false;
  }
  heard_.append(buf, static_cast<size_t>(n));
  for (size_t nl; (nl = heard_.find('\n')) != std::string::npos; heard_.erase(0, nl + 1)) {
    const std::string line = heard_.substr(0, nl);
    const std::string listening = "listening on ";
    if (line.rfind(listening, 0) == 0) url_ = line.substr(listening.size());
    if (line == "serving" && state_ == State::Opening) state_ = State::Serving;
  }
  return true;
}

void LocalServer::EndProcess() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (pid_ > 0) {
    const auto end = Clock::now() + kStopWait;
    pid_t done = 0;
    while ((done = waitpid(pid_, nullptr, WNOHANG)) == 0 && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_ = 0;
  if (output_ >= 0) close(output_);
  output_ = -1;
}

void LocalServer::SendKey() {
  sentKeyTo_ = BaseUrl();
  engine::HttpClient::SendWith(sentKeyTo_, server::kAccessKeyHeader, key_);
}

LocalServer::~LocalServer() {
  if (!sentKeyTo_.empty()) engine::HttpClient::SendWith(sentKeyTo_, server::kAccessKeyHeader, "");
  if (opening_.joinable()) opening_.join();
  if (server_) server_->Stop();
  EndProcess();
}

void LocalServer::Serve() {
  state_ = server_->Serve() ? State::Serving : State::Failed;
}

std::string LocalServer::BaseUrl() const {
  return server_ ? server_->BaseUrl() : url_;
}

void LocalServer::Finish() {
  if (opening_.joinable()) opening_.join();
  while (state_ == State::Opening && Hear(-1)) {
  }
  Settle();
}

bool LocalServer::Settle() {
  while (state_ == State::Opening && Hear(0)) {
  }
  State now = state_;
  if (now == State::Opening) return false;
  if (now == State::Failed && !reported_) ReportServerFailure();
  reported_ = true;
  return true;
}

}  // namespace app
