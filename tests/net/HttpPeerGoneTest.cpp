// A server that goes away while a request is still going out: the transfer fails and the game
// plays on. Writing to a socket whose peer has reset raises SIGPIPE, which ends a process that
// has not set it aside; a game talking to a remote server has no in-process server doing so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "support/FrameDriver.h"
#include "support/LoopbackListener.h"

namespace {

// Takes one connection, reads the start of its request and resets it.
class ResettingServer {
 public:
  ResettingServer() {
    listen_ = testsupport::ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ResettingServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload"; }

 private:
  void Serve() {
    int fd = testsupport::AcceptUnlessStopped(listen_, stop_);
    if (fd < 0) return;
    char head[4096];
    (void)::recv(fd, head, sizeof head, 0);
    linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
  }
  int listen_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// In a process of its own with SIGPIPE at its default, as a game started from a desktop has it.
void UploadToAServerThatResets() {
  std::signal(SIGPIPE, SIG_DFL);
  engine::Engine engine;
  ResettingServer server;
  // Far more than the socket buffers take, so the client is still writing after the reset.
  auto t = engine::HttpClient::Shared().Start({engine::HttpRequest::Method::PostForm,
                                               server.Url(),
                                               {{"data", std::string(8u << 20, 'x')}},
                                               30.0});
  bool done = testsupport::RunFramesUntil(
      engine, [&] { return t->done(); }, 20);
  std::exit(done && !t->error().empty() ? 0 : 3);
}

}  // namespace

TEST(HttpPeerGone, AServerResettingMidUploadFailsTheTransferAndTheGamePlaysOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(UploadToAServerThatResets(), ::testing::ExitedWithCode(0), "");
}
