// What a reply may make the game hold before its body: a server (or proxy) sending a head that
// never ends fails the transfer as a bad reply once the head passes its bound, and the game reads
// no further. The game's sockets never reach a program it starts.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "support/FrameDriver.h"
#include "support/LoopbackListener.h"
#include "support/SelfSignedCertificate.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::ListenOnLoopback;

// Answers one request with "200 OK" and then `filler` again and again, until the client goes
// (or 256 MiB, far past any bound) and notes how much it could send.
class EndlessHeadServer {
 public:
  explicit EndlessHeadServer(std::string first, std::string filler)
      : first_(std::move(first)), filler_(std::move(filler)) {
    // Listening comes first, so the port is known to Url and a client can connect before the
    // thread gets to accept. The thread starts in the body because thread_ is declared before the
    // atomics that Serve uses.
    listen_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~EndlessHeadServer() {
    // The flag ends the wait for a client and the sending loop; the listening socket is closed
    // only after the join, as the thread may still be using it.
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/check"; }
  bool finished() const { return finished_; }
  size_t sent() const { return sent_; }

 private:
  void Serve() {
    int fd = testsupport::AcceptUnlessStopped(listen_, stop_);
    if (fd < 0) return;
    // A small send buffer keeps the count of sent bytes close to what the client really took, not
    // what the system holds for it.
    int small = 64 << 10;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    char request[4096];
    [[maybe_unused]] ssize_t got = ::recv(fd, request, sizeof request, 0);
    // A block of at least 64 KiB saves a system call per short line. For the lines "X: 1" it comes
    // to 65,537 bytes.
    std::string out = first_;
    while (out.size() < (64u << 10)) out += filler_;
    size_t at = 0;
    if (::send(fd, first_.data(), first_.size(), MSG_NOSIGNAL) > 0) sent_ += first_.size();
    while (!stop_ && sent_ < (256u << 20)) {
      pollfd w{fd, POLLOUT, 0};
      // Waiting at most 50 ms lets the loop notice stop_ even when the client keeps the connection
      // open without reading.
      if (::poll(&w, 1, 50) <= 0) continue;
      if (w.revents & (POLLERR | POLLHUP)) break;
      ssize_t n = ::send(fd, out.data() + at, out.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      // The socket was not ready after all or a signal came in between; neither means that the
      // client has gone.
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) break;
      sent_ += static_cast<size_t>(n);
      // A send may take only part of the block, and the next one goes on from there. After 65,000
      // of 65,537 bytes the remaining 537 bring the position back to 0.
      at = (at + static_cast<size_t>(n)) % out.size();
    }
    ::close(fd);
    // Set last, so once a test sees it the count of sent bytes is final.
    finished_ = true;
  }

  std::string first_, filler_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false}, finished_{false};
  std::atomic<size_t> sent_{0};
};

TEST(HttpReplyBounds, AHeadWithoutEndFailsAsABadReplyAndIsReadNoFurther) {
  struct Case {
    const char* name;
    std::string first, filler;
  };
  // Growth by many long lines, by many short ones, within a single header and within the status
  // line, so that a bound on just one of these would not be enough.
  const Case cases[] = {
      {"header lines", "HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(50, 'a') + "\r\n"},
      {"short header lines", "HTTP/1.1 200 OK\r\n", "X: 1\r\n"},
      {"one endless line", "HTTP/1.1 200 OK\r\nX-Filler: ", std::string(1024, 'b')},
      {"an endless status line", "HTTP/1.1 200 ", std::string(1024, 'c')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    EndlessHeadServer server(c.first, c.filler);
    // The transfer's own limit of 60 seconds is longer than the 30 the test waits, so the failure
    // has to come from the bound and not from a timeout.
    auto t = engine::HttpClient::Shared().Start(
        {engine::HttpRequest::Method::PostForm, server.Url(), {{"device_id", "d"}}, 60.0});
    ASSERT_TRUE(testsupport::RunFramesUntil(
        engine, [&] { return t->done(); }, 30));
    EXPECT_FALSE(t->timedOut());
    // rfind from position 0 asks whether the text begins with "bad reply".
    EXPECT_EQ(t->error().rfind("bad reply", 0), 0u) << t->error();
    // The server did send a 200, but a head that never completed gives the game neither status nor
    // text.
    EXPECT_EQ(t->status(), 0);
    EXPECT_TRUE(t->text().empty());
    // The game let go of the connection: the server's sending ends, a few socket buffers past
    // the bound.
    ASSERT_TRUE(testsupport::RunFramesUntil(
        engine, [&] { return server.finished(); }, 30));
    EXPECT_LT(server.sent(), 8u << 20);
  }
}

// The same over TLS, with a certificate for "localhost" that the client is told to trust.
class EndlessTlsHeadServer {
 public:
  explicit EndlessTlsHeadServer(const std::filesystem::path& dir) : cert_(dir / "cert.pem") {
    const testsupport::SelfSignedCertificate made("localhost");
    made.WriteCertificate(cert_.string());
    ctx_ = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to the certificate and key, so the local object may go
    // when the constructor ends.
    SSL_CTX_use_certificate(ctx_, made.cert());
    SSL_CTX_use_PrivateKey(ctx_, made.key());
    listen_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~EndlessTlsHeadServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
    // Freed after the join, because the thread makes its SSL object from this context.
    SSL_CTX_free(ctx_);
  }
  const std::filesystem::path& cert() const { return cert_; }
  // Uses the name and not the address, since the certificate is made out to "localhost".
  std::string Url() const { return "https://localhost:" + std::to_string(port_) + "/check"; }
  bool finished() const { return finished_; }
  size_t sent() const { return sent_; }

 private:
  void Serve() {
    int fd = testsupport::AcceptUnlessStopped(listen_, stop_);
    if (fd < 0) return;
    // The TLS calls block, so these two-second limits are what let the thread end, and the
    // destructor's join return, when a client neither reads nor closes.
    timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // A write after the client has gone fails rather than stop the test with SIGPIPE: the
    // signal, blocked on this thread, goes with it.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    char request[4096];
    if (SSL_accept(ssl) == 1 && SSL_read(ssl, request, sizeof request) > 0) {
      std::string filler;
      while (filler.size() < (16u << 10)) filler += "X-Filler: " + std::string(50, 'a') + "\r\n";
      std::string out = "HTTP/1.1 200 OK\r\n" + filler;
      while (!stop_ && sent_ < (256u << 20)) {
        // By default SSL_write succeeds only once the whole buffer is written, so there is no
        // position to keep as in the plain server.
        int n = SSL_write(ssl, out.data(), static_cast<int>(out.size()));
        if (n <= 0) break;
        sent_ += static_cast<size_t>(n);
        // The status line goes out once; later rounds send header lines only.
        out = filler;
      }
    }
    SSL_free(ssl);
    ::close(fd);
    finished_ = true;
  }

  std::filesystem::path cert_;
  SSL_CTX* ctx_ = nullptr;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false}, finished_{false};
  std::atomic<size_t> sent_{0};
};

TEST(HttpReplyBounds, AHeadWithoutEndOverTlsFailsAsABadReplyToo) {
  testsupport::TempDir dir;
  EndlessTlsHeadServer server(dir.path());
  const char* saved = std::getenv("SSL_CERT_FILE");
  // Copied at once, because setenv may invalidate the text that getenv points to.
  std::string before = saved ? saved : "";
  setenv("SSL_CERT_FILE", server.cert().c_str(), 1);
  engine::Engine engine;
  auto t = engine::HttpClient::Shared().Start(
      {engine::HttpRequest::Method::Get, server.Url(), {}, 60.0});
  bool done = testsupport::RunFramesUntil(
      engine, [&] { return t->done(); }, 30);
  // Restored before the first assertion that can leave the test, so a failure does not carry the
  // changed variable into later tests. A variable that was not set is removed, not left empty.
  if (saved)
    setenv("SSL_CERT_FILE", before.c_str(), 1);
  else
    unsetenv("SSL_CERT_FILE");
  ASSERT_TRUE(done);
  EXPECT_FALSE(t->timedOut());
  EXPECT_EQ(t->error().rfind("bad reply", 0), 0u) << t->error();
  ASSERT_TRUE(testsupport::RunFramesUntil(
      engine, [&] { return server.finished(); }, 30));
  EXPECT_LT(server.sent(), 8u << 20);
}

// Lists this process's open sockets through /proc, where a socket's link reads "socket:" and a
// number. An entry that cannot be read, such as one closed meanwhile, is skipped.
std::set<int> Sockets() {
  std::set<int> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    auto target = std::filesystem::read_symlink(entry.path(), ec);
    if (!ec && target.string().rfind("socket:", 0) == 0)
      out.insert(std::stoi(entry.path().filename().string()));
  }
  return out;
}

TEST(HttpReplyBounds, TheClientsConnectionsCloseOnExec) {
  testsupport::TempDir dir;
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  engine::Engine engine;
  // Taken after the server and engine are up, so that sockets they opened are not counted as the
  // client's.
  std::set<int> before = Sockets();
  auto t = engine::HttpClient::Shared().Start(
      {engine::HttpRequest::Method::Get, server.url() + "/health", {}, 10.0});
  ASSERT_TRUE(testsupport::RunFramesUntil(
      engine, [&] { return t->done(); }, 10));
  EXPECT_EQ(t->status(), 200);
  // The connection is kept for the next transfer.
  std::set<int> kept;
  for (int fd : Sockets())
    if (!before.count(fd)) kept.insert(fd);
  // Without a kept connection the loop below would check nothing and still pass.
  ASSERT_FALSE(kept.empty());
  for (int fd : kept) EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
  // The client is shared, so its kept connection is closed here and not left for later tests.
  engine::HttpClient::Shared().CloseConnections();
}

}  // namespace
