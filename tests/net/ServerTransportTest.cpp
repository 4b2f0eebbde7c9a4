// The stand-in server's transport against hostile clients: oversized and chunked uploads, slow
// and idle connections, wrong methods and bad arguments.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "HttpTransport.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kUpload = "/Fizzmelt_2Web/rest/user/updateUserStatus";

// A connection to the server on loopback, from `from` (any 127.x.y.z stands for a host of its
// own) or the usual 127.0.0.1.
int Connect(int port, const char* from = nullptr) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (from) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whatever has arrived within `ms` (until the peer closes).
std::string ReadFor(int fd, int ms) {
  std::string out;
  char buf[4096];
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, ms) > 0) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

// The first `n` bytes to arrive within `ms` (fewer if the peer closes or goes quiet).
std::string ReadAtLeast(int fd, size_t n, int ms) {
  std::string out;
  char buf[4096];
  pollfd p{fd, POLLIN, 0};
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (out.size() < n) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    ssize_t got = ::recv(fd, buf, std::min(sizeof buf, n - out.size()), 0);
    if (got <= 0) break;
    out.append(buf, static_cast<size_t>(got));
  }
  return out;
}

int PortOf(const std::string& url) {
  return std::stoi(url.substr(url.rfind(':') + 1));
}

long PeakMemoryKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

class ServerTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server::ServerOptions options;
    options.dataDir = dir.path() / "server";
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      log.push_back(line);
    };
    srv = std::make_unique<server::GameServer>(options);
    ASSERT_TRUE(srv->Start());
    client = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
    client->set_read_timeout(5, 0);
  }

  std::mutex logMutex;
  std::vector<std::string> log;
  testsupport::TempDir dir;
  std::unique_ptr<server::GameServer> srv;
  std::unique_ptr<httplib::Client> client;
};

TEST(ServerProcessLimits, AChunkedUploadIsRefusedAsItArrivesAndMemoryStaysSmall) {
  testsupport::TempDir dir;
  testsupport::ServerProcess process(dir / "server");
  ASSERT_TRUE(process.ok());
  int fd = Connect(PortOf(process.url()));
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendAll(fd, std::string("POST ") + kUpload +
                              " HTTP/1.1\r\nHost: x\r\nContent-Type: "
                              "application/x-www-form-urlencoded\r\nTransfer-Encoding: "
                              "chunked\r\n\r\n"));
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  size_t sent = 0;
  std::string reply;
  // Up to 200 MiB, for as long as the server takes it.
  while (sent < (200u << 20) && reply.empty()) {
    if (!SendAll(fd, chunk)) break;
    sent += 0x10000;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) reply = ReadFor(fd, 200);
  }
  if (reply.empty()) reply = ReadFor(fd, 2000);
  ::close(fd);
  EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 80);
  EXPECT_LT(sent, 64u << 20);
  EXPECT_LT(PeakMemoryKiB(process.pid()), 64 * 1024);
  httplib::Client after("127.0.0.1", PortOf(process.url()));
  EXPECT_TRUE(after.Get("/health"));
}

TEST_F(ServerTransportTest, FormsUpToTheDocumentedLimitAreTakenChunkedOrNot) {
  struct Case {
    size_t bodySize;
    bool chunked;
    int status;
  };
  const size_t max = server::GameServer::kMaxBody;
  const Case cases[] = {
      {100000, false, 200}, {max, false, 200}, {max + 1, false, 413},
      {100000, true, 200},  {max, true, 200},  {max + 1, true, 413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bodySize) + (c.chunked ? " chunked" : ""));
    // A backup field the reply echoes (the name is cut to the game's name rule).
    std::string body = "user_state01=" + std::string(c.bodySize - 13, 'n');
    // Without a length the client sends the body in chunks.
    auto chunks = [&, offset = size_t{0}](size_t, httplib::DataSink& sink) mutable {
      size_t n = std::min<size_t>(50000, body.size() - offset);
      if (n > 0) sink.write(body.data() + offset, n);
      offset += n;
      if (offset >= body.size()) sink.done();
      return true;
    };
    httplib::Result res = c.chunked
                              ? client->Post(kUpload, chunks, "application/x-www-form-urlencoded")
                              : client->Post(kUpload, body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    auto reply = nlohmann::json::parse(res->body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << res->body.substr(0, 100);
    if (c.status == 200) {
      EXPECT_EQ(reply.value("user_state01", "").size(), c.bodySize - 13);
    }
  }
}

TEST_F(ServerTransportTest, SlowAndIdleConnectionsDoNotStarveOtherClients) {
  std::vector<int> hogs;
  for (int i = 0; i < 64; ++i) {
    int slow = Connect(srv->port());
    ASSERT_GE(slow, 0);
    // A request that stops halfway through its headers, and one that never starts.
    SendAll(slow, std::string("POST ") + kUpload + " HTTP/1.1\r\nHost: x\r\nContent-");
    hogs.push_back(slow);
    int idle = Connect(srv->port());
    ASSERT_GE(idle, 0);
    hogs.push_back(idle);
  }
  httplib::Client other("127.0.0.1", srv->port());
  other.set_read_timeout(2, 0);
  for (int i = 0; i < 8; ++i) {
    auto started = std::chrono::steady_clock::now();
    auto res = other.Get("/health");
    // Not after a handshake retried for a full backlog, nor after a hog let go of a worker.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    ASSERT_TRUE(res) << i;
    EXPECT_EQ(res->status, 200);
    auto post = client->Post("/Fizzmelt_2CustomWeb/rest/user/register",
                             httplib::Params{{"deviceId", "d" + std::to_string(i)}});
    ASSERT_TRUE(post) << i;
    EXPECT_EQ(post->status, 200);
  }
  for (int fd : hogs) ::close(fd);
}

// Slow requests wait on the polling thread, not on a worker: with a pool of eight workers and
// far more clients trickling their heads and bodies, the others are answered at once, and a
// slow request that does come whole in the end is answered too.
TEST(ServerSlowClients, ManyMoreSlowRequestsThanWorkersLeaveOthersTheirAnswers) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.maxWorkers = 8;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const std::string body = "deviceId=slow-client";
  std::vector<int> slow;
  for (int i = 0; i < 48; ++i) {
    int fd = Connect(srv.port());
    ASSERT_GE(fd, 0);
    std::string head = std::string("POST /Fizzmelt_2CustomWeb/rest/user/register HTTP/1.1\r\n") +
                       "Host: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
                       "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    // Half stop inside their heads, half inside their bodies.
    SendAll(fd, i % 2 ? head.substr(0, head.size() / 2) : head + body.substr(0, 4));
    slow.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  httplib::Client other("127.0.0.1", srv.port());
  other.set_read_timeout(3, 0);
  other.set_connection_timeout(3, 0);
  for (int i = 0; i < 16; ++i) {
    auto res = other.Post("/Fizzmelt_2CustomWeb/rest/user/register",
                          httplib::Params{{"deviceId", "quick" + std::to_string(i)}});
    ASSERT_TRUE(res) << "request " << i << " waited on the slow clients";
    EXPECT_EQ(res->status, 200);
  }
  // A slow body that does arrive whole is answered.
  ASSERT_TRUE(SendAll(slow[0], body.substr(4)));
  std::string reply = ReadFor(slow[0], 1500);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
  for (int fd : slow) ::close(fd);
}

// Two more ways a slow client could take a worker: a head asking "Expect: 100-continue" (the
// parking side answers it and waits for the body), and a body sent past the old read-ahead of
// 256 KiB yet short of its declared length (read ahead no further than that length, it waits).
TEST(ServerSlowClients, WaitingForContinueOrALongBodyTakesNoWorker) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.maxWorkers = 8;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const std::string body = "deviceId=slow-client";
  auto head = [](size_t length, const std::string& extra) {
    return std::string("POST /Fizzmelt_2CustomWeb/rest/user/register HTTP/1.1\r\n") +
           "Host: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extra +
           "Content-Length: " + std::to_string(length) + "\r\n\r\n";
  };
  const size_t longBody = 700u << 10;  // under the server's 1 MiB
  const std::string part(300u << 10, 'x');
  std::vector<int> waiting, longOnes;
  for (int i = 0; i < 24; ++i) {
    int fd = Connect(srv.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, head(body.size(), "Expect: 100-continue\r\n")));
    waiting.push_back(fd);
    fd = Connect(srv.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, head(longBody, "") + "deviceId=long-client&pad=" + part));
    longOnes.push_back(fd);
  }
  // Each waiting client is told to go on, by the side that does not take a worker.
  const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
  for (int fd : waiting) EXPECT_EQ(ReadAtLeast(fd, goOn.size(), 3000), goOn);
  httplib::Client other("127.0.0.1", srv.port());
  other.set_read_timeout(3, 0);
  other.set_connection_timeout(3, 0);
  for (int i = 0; i < 16; ++i) {
    auto res = other.Post("/Fizzmelt_2CustomWeb/rest/user/register",
                          httplib::Params{{"deviceId", "quick" + std::to_string(i)}});
    ASSERT_TRUE(res) << "request " << i << " waited on the slow clients";
    EXPECT_EQ(res->status, 200);
  }
  // Their bodies, once they come, are answered once each (no second "100 Continue").
  ASSERT_TRUE(SendAll(waiting[0], body));
  std::string reply = ReadAtLeast(waiting[0], 12, 3000);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 80);
  ASSERT_TRUE(SendAll(longOnes[0], std::string(longBody - 25 - part.size(), 'y')));
  reply = ReadAtLeast(longOnes[0], 12, 3000);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 80);
  for (int fd : waiting) ::close(fd);
  for (int fd : longOnes) ::close(fd);
}

// A client asking first about a body the server refuses is refused before sending it.
TEST(ServerSlowClients, AContinueForABodyTooLargeIsRefusedAtOnce) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  int fd = Connect(srv.port());
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendAll(fd, std::string("POST ") + kUpload +
                              " HTTP/1.1\r\nHost: x\r\nContent-Type: "
                              "application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n"
                              "Content-Length: 5000000\r\n\r\n"));
  std::string reply = ReadAtLeast(fd, 12, 3000);
  ::close(fd);
  EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 80);
}

// Clients declaring a body over the cap are refused and lingered on (their further bytes read
// and dropped) by the side that takes no worker: thousands of them, each keeping its connection
// open, leave a small pool free to answer a health probe, and each still gets its answer.
TEST(ServerSlowClients, RefusedUploadsLingerWithoutHoldingAWorker) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.maxWorkers = 16;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const std::string head = std::string("POST ") + kUpload +
                           " HTTP/1.1\r\nHost: x\r\nContent-Type: "
                           "application/x-www-form-urlencoded\r\nContent-Length: 5000000\r\n\r\n"
                           "device_id=d&user_name=";
  std::vector<int> clients;
  for (int i = 0; i < 3000; ++i) {
    int fd = Connect(srv.port());
    ASSERT_GE(fd, 0) << i;
    ASSERT_TRUE(SendAll(fd, head)) << i;
    clients.push_back(fd);
  }
  httplib::Client probe("127.0.0.1", srv.port());
  probe.set_connection_timeout(20, 0);
  probe.set_read_timeout(20, 0);
  auto res = probe.Get("/health");
  ASSERT_TRUE(res) << "the probe waited on the refused clients";
  EXPECT_EQ(res->status, 200);
  for (size_t i = 0; i < clients.size(); i += 499) {
    std::string reply = ReadAtLeast(clients[i], 12, 5000);
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << i << ": " << reply.substr(0, 80);
  }
  for (int fd : clients) ::close(fd);
}

// Slow requests hold their bodies while they arrive: together no more than the server's cap for
// them. A request whose head comes once the parked ones have taken the cap is answered "503"
// at once, the ones taken before are answered in full once their bodies come.
TEST(ServerSlowClients, SlowBodiesPastTheirCapTogetherAreRefused) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.maxWorkers = 8;
  // Every client here has the one address, which may hold half of the whole (the other half
  // stays for a host new to the budget).
  options.maxHeldBytes = 2u << 20;
  options.maxHeldPerAddress = 1u << 20;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const size_t length = 300u << 10;  // three of them fit under the cap, four do not
  const std::string start = "deviceId=slow-client&pad=";
  const std::string head =
      std::string("POST /Fizzmelt_2CustomWeb/rest/user/register HTTP/1.1\r\n") +
      "Host: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
      "Content-Length: " + std::to_string(length) + "\r\n\r\n";
  std::vector<int> clients;
  for (int i = 0; i < 8; ++i) {
    int fd = Connect(srv.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, head + start + std::string(10u << 10, 'x')));
    clients.push_back(fd);
  }
  // The five past the cap are answered as they come; the three taken hear nothing yet.
  std::vector<int> refused, waiting;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<std::string> replies(clients.size());
  while (std::count_if(replies.begin(), replies.end(), [](auto& r) { return !r.empty(); }) < 5 &&
         std::chrono::steady_clock::now() < end) {
    for (size_t i = 0; i < clients.size(); ++i)
      if (replies[i].empty()) replies[i] = ReadFor(clients[i], 10);
  }
  for (size_t i = 0; i < clients.size(); ++i) {
    if (replies[i].empty()) {
      waiting.push_back(clients[i]);
    } else {
      EXPECT_EQ(replies[i].rfind("HTTP/1.1 503", 0), 0u) << replies[i].substr(0, 80);
      EXPECT_NE(replies[i].find(R"("error":"server busy")"), std::string::npos);
      refused.push_back(clients[i]);
    }
  }
  EXPECT_EQ(refused.size(), 5u);
  ASSERT_EQ(waiting.size(), 3u);
  for (int fd : waiting) {
    ASSERT_TRUE(SendAll(fd, std::string(length - start.size() - (10u << 10), 'y')));
    std::string reply = ReadAtLeast(fd, 12, 5000);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 80);
  }
  for (int fd : clients) ::close(fd);
}

std::string RegisterHead(size_t length) {
  return std::string("POST /Fizzmelt_2CustomWeb/rest/user/register HTTP/1.1\r\n") +
         "Host: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

// Uploads that come whole at once are read by a worker before any parking: what they hold is
// counted in the same budget, so a flood of them from several hosts never has the server hold
// more than it, each client gets an answer (its reply, or "503" for want of room), and the
// budget is empty again once they are answered.
TEST(ServerRequestBudget, AFloodOfFastLongBodiesStaysWithinTheBudget) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.maxHeldBytes = 8u << 20;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const size_t length = server::GameServer::kMaxBody;
  const std::string start = "deviceId=fast-client&pad=";
  const std::string request =
      RegisterHead(length) + start + std::string(length - start.size(), 'x');
  const char* hosts[] = {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
  constexpr int kPerHost = 32;
  std::atomic<int> answered{0}, busy{0}, unanswered{0};
  std::vector<std::thread> clients;
  for (const char* host : hosts) {
    for (int i = 0; i < kPerHost; ++i) {
      clients.emplace_back([&, host] {
        int fd = Connect(srv.port(), host);
        std::string reply;
        if (fd >= 0 && SendAll(fd, request)) reply = ReadAtLeast(fd, 12, 20000);
        if (fd >= 0) ::close(fd);
        if (reply.rfind("HTTP/1.1 200", 0) == 0)
          ++answered;
        else if (reply.rfind("HTTP/1.1 503", 0) == 0)
          ++busy;
        else
          ++unanswered;
      });
    }
  }
  for (auto& t : clients) t.join();
  const server::RequestBudget& budget = srv.transport().budget();
  std::printf("%d answered, %d busy; at most %zu KiB held of %zu\n", answered.load(), busy.load(),
              budget.peak() >> 10, budget.total() >> 10);
  EXPECT_EQ(unanswered, 0);
  EXPECT_GT(answered, 0);
  EXPECT_GE(budget.peak(), length);  // the bodies were counted
  EXPECT_LE(budget.peak(), options.maxHeldBytes);
  // Each is let go once answered (the refused ones once the parking thread is done with them).
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (budget.held() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(budget.held(), 0u);
}

// The budget is shared out by client address: slow uploads from one host take no more than its
// share, and another host's slow uploads are still taken and answered in full.
TEST(ServerRequestBudget, OneHostsSlowUploadsLeaveTheOthersTheirShare) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.maxWorkers = 8;
  options.maxHeldBytes = 4u << 20;  // a quarter, 1 MiB, for each host
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const size_t length = 300u << 10;  // three fit in a host's share, four do not
  const std::string start = "deviceId=slow-client&pad=";
  const std::string first = RegisterHead(length) + start + std::string(10u << 10, 'x');
  const std::string rest(length - start.size() - (10u << 10), 'y');
  std::vector<int> hog;
  for (int i = 0; i < 20; ++i) {
    int fd = Connect(srv.port(), "127.0.0.1");
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, first));
    hog.push_back(fd);
  }
  // The seventeen past the first host's share are answered as they come; three are taken.
  std::vector<std::string> replies(hog.size());
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::count_if(replies.begin(), replies.end(), [](auto& r) { return !r.empty(); }) < 17 &&
         std::chrono::steady_clock::now() < end) {
    for (size_t i = 0; i < hog.size(); ++i)
      if (replies[i].empty()) replies[i] = ReadFor(hog[i], 10);
  }
  std::vector<int> taken;
  for (size_t i = 0; i < hog.size(); ++i) {
    if (replies[i].empty())
      taken.push_back(hog[i]);
    else
      EXPECT_EQ(replies[i].rfind("HTTP/1.1 503", 0), 0u) << replies[i].substr(0, 80);
  }
  EXPECT_EQ(taken.size(), 3u);
  // The other host's slow uploads, which a budget filled by the first would refuse, are taken.
  std::vector<int> other;
  for (int i = 0; i < 3; ++i) {
    int fd = Connect(srv.port(), "127.0.0.2");
    ASSERT_GE(fd, 0) << "no second loopback address to connect from";
    ASSERT_TRUE(SendAll(fd, first));
    other.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int fd : other) taken.push_back(fd);
  for (int fd : taken) {
    ASSERT_TRUE(SendAll(fd, rest));
    std::string reply = ReadAtLeast(fd, 12, 5000);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 80);
  }
  for (int fd : hog) ::close(fd);
  for (int fd : other) ::close(fd);
}

// Five hosts hold all the budget lets them (uploads declared whole, their bodies still coming);
// a sixth host's upload sent at once still finds room. With a fixed quarter for each host, four
// of them filled the budget and the sixth's upload was refused.
TEST(ServerRequestBudget, AHostNewToTheBudgetFindsRoomWhateverTheOthersHold) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.maxHeldBytes = 16u << 20;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const size_t length = server::GameServer::kMaxBody;
  const std::string start = "deviceId=holding&pad=";
  const std::string first = RegisterHead(length) + start + std::string(10u << 10, 'x');
  // More uploads than any host may hold: the last of each host's are refused.
  constexpr int kPerHost = 12;
  std::vector<int> held;
  int refused = 0;
  for (int host = 1; host <= 5; ++host) {
    const std::string from = "127.0.0." + std::to_string(host);
    std::vector<int> fds;
    for (int i = 0; i < kPerHost; ++i) {
      int fd = Connect(srv.port(), from.c_str());
      ASSERT_GE(fd, 0) << "no loopback address " << from << " to connect from";
      ASSERT_TRUE(SendAll(fd, first));
      fds.push_back(fd);
    }
    // Every one is counted in or refused before the next host comes (the refused are told so).
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<bool> told(fds.size(), false);
    size_t settled = 0;
    while (std::chrono::steady_clock::now() < end) {
      for (size_t i = 0; i < fds.size(); ++i)
        if (!told[i] && !ReadFor(fds[i], 1).empty()) told[i] = true;
      const size_t tellings = static_cast<size_t>(std::count(told.begin(), told.end(), true));
      settled = srv.transport().budget().held() / length + tellings;
      if (settled >= fds.size()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(settled, fds.size());
    refused += static_cast<int>(std::count(told.begin(), told.end(), true));
    held.insert(held.end(), fds.begin(), fds.end());
  }
  EXPECT_GT(refused, 0) << "the hosts were not held at what they may hold";
  const std::string whole =
      RegisterHead(300u << 10) + "deviceId=sixth&pad=" + std::string((300u << 10) - 19, 'z');
  int fd = Connect(srv.port(), "127.0.0.6");
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendAll(fd, whole));
  const std::string reply = ReadAtLeast(fd, 12, 10000);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 80);
  ::close(fd);
  for (int h : held) ::close(h);
}

// Whom the budget counts a client as: an IPv6 host by its /64, grouped by its /56; addresses with
// no network part, and link-local peers, each on their own.
TEST(ServerRequestBudget, ClientsAreCountedByHostAndNetwork) {
  auto key = [](const char* text, uint32_t scope = 0) {
    sockaddr_storage storage{};
    if (std::string(text).find(':') == std::string::npos) {
      auto* in = reinterpret_cast<sockaddr_in*>(&storage);
      in->sin_family = AF_INET;
      ::inet_pton(AF_INET, text, &in->sin_addr);
    } else {
      auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
      in6->sin6_family = AF_INET6;
      in6->sin6_scope_id = scope;
      ::inet_pton(AF_INET6, text, &in6->sin6_addr);
    }
    return server::HostKeyOf(reinterpret_cast<sockaddr*>(&storage));
  };
  struct Pair {
    const char *a, *b;
    uint32_t scopeA, scopeB;
    bool sameHost, sameGroup;
  };
  const Pair pairs[] = {
      {"2001:db8:1:2::5", "2001:db8:1:2:ffff:1:2:3", 0, 0, true, true},  // one /64
      {"2001:db8:1:2::5", "2001:db8:1:3::5", 0, 0, false, true},         // one /56
      {"2001:db8:1:2::5", "2001:db8:1:102::5", 0, 0, false, false},      // another /56
      {"::1", "::", 0, 0, false, false},
      {"::1", "::127.0.0.2", 0, 0, false, false},
      {"fe80::1", "fe80::2", 2, 2, false, false},
      {"fe80::1", "fe80::1", 2, 3, false, false},  // the same address on another link
      {"::ffff:10.0.0.1", "10.0.0.1", 0, 0, true, false},
      {"10.0.0.1", "10.0.0.2", 0, 0, false, false},
  };
  for (const Pair& p : pairs) {
    server::HostKey a = key(p.a, p.scopeA), b = key(p.b, p.scopeB);
    EXPECT_EQ(a.host == b.host, p.sameHost) << p.a << " / " << p.b;
    EXPECT_EQ(!a.group.empty() && a.group == b.group, p.sameGroup) << p.a << " / " << p.b;
  }
  // The /64s of one /56 hold no more together than one host may.
  server::RequestBudget budget(64u << 20, 16u << 20);
  std::vector<server::RequestBudget::Share> shares;
  size_t taken = 0;
  for (int net = 0; net < 8; ++net) {
    for (int i = 0; i < 8; ++i) {
      auto share = budget.For(key(("2001:db8:1:" + std::to_string(net) + "::1").c_str()));
      if (share.Cover(1u << 20)) taken += 1u << 20;
      shares.push_back(std::move(share));
    }
  }
  EXPECT_EQ(taken, budget.perAddress());
}

// A flood of clients from one address, each sending a 1 MiB upload at once: the budget refuses
// most, and the refused cost no worker thread, so the server's threads stay near what the budget
// admits (the pool took one thread for each waiting connection, up to its most, 1,024).
TEST(ServerRequestBudget, AFloodOfUploadsFromOneHostTakesFewThreads) {
  testsupport::TempDir dir;
  testsupport::ServerProcess srv(dir.path() / "server");
  ASSERT_TRUE(srv.ok());
  const int port = PortOf(srv.url());
  const size_t length = server::GameServer::kMaxBody;
  const std::string start = "deviceId=flood&pad=";
  const std::string request =
      RegisterHead(length) + start + std::string(length - start.size(), 'f');
  std::atomic<bool> done{false};
  std::atomic<size_t> most{0};
  std::thread watch([&] {
    const auto tasks = "/proc/" + std::to_string(srv.pid()) + "/task";
    while (!done) {
      std::error_code ec;
      size_t n = 0;
      for (auto it = std::filesystem::directory_iterator(tasks, ec);
           !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
      most = std::max(most.load(), n);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  constexpr int kClients = 600;
  struct Client {
    int fd;
    size_t sent = 0;
    bool answered = false;
  };
  std::vector<Client> clients;
  for (int i = 0; i < kClients; ++i) {
    int fd = Connect(port);
    ASSERT_GE(fd, 0);
    clients.push_back({fd});
  }
  // Every client sends at once, as far as its socket takes, until each is answered or closed.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  size_t open = clients.size();
  while (open > 0 && std::chrono::steady_clock::now() < end) {
    std::vector<pollfd> fds;
    for (auto& c : clients)
      if (!c.answered)
        fds.push_back(
            {c.fd, static_cast<short>(POLLIN | (c.sent < request.size() ? POLLOUT : 0)), 0});
    if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
    size_t k = 0;
    for (auto& c : clients) {
      if (c.answered) continue;
      const pollfd& p = fds[k++];
      if ((p.revents & POLLOUT) && c.sent < request.size()) {
        ssize_t n = ::send(c.fd, request.data() + c.sent, request.size() - c.sent,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) c.sent += static_cast<size_t>(n);
      }
      if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
        c.answered = true;
        --open;
      }
    }
  }
  done = true;
  watch.join();
  for (auto& c : clients) ::close(c.fd);
  std::printf("the server's threads: at most %zu under %d clients\n", most.load(), kClients);
  EXPECT_EQ(open, 0u) << "clients left unanswered";
  // Its own few threads, and a worker for each upload the budget admits beside those new
  // connections may start.
  EXPECT_LE(most.load(), 8 + server::kMaxWorkers);
}

TEST_F(ServerTransportTest, AnIdleKeepAliveConnectionIsKeptYetAStopDoesNotWaitForIt) {
  // A client reusing a connection the server dropped while it was idle loses its request.
  client->set_keep_alive(true);
  ASSERT_TRUE(client->Get("/health"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  auto again = client->Get("/health");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  auto started = std::chrono::steady_clock::now();
  srv->Stop();
  // The connection would be kept a minute: the stop does not wait it out. (The bound is loose:
  // closing the database copies its write-ahead log back and syncs it, which a busy disk can
  // take a second or more to do.)
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(ServerTransportTest, WritesAnswerOnlyPost) {
  struct Case {
    const char* method;
    std::string path;
    int status;
  };
  const std::string main = "/Fizzmelt_2Web/rest/";
  const Case cases[] = {
      {"GET", main + "user/updateUserStatus?device_id=x&user_name=y", 405},
      {"GET", main + "history/insertUserLogin?device_id=x", 405},
      {"GET", "/Fizzmelt_2CustomWeb/rest/user/updateInt01?deviceId=x&int01=3", 405},
      {"PUT", main + "user/updateUserStatus", 405},
      {"DELETE", main + "user/updateUserStatus", 405},
      {"GET", main + "battle/LoadCurrentEvent", 200},
      {"GET", main + "analytics/collect?t=event&cid=c", 200},  // a measurement hit is a GET
      {"POST", main + "battle/LoadCurrentEvent", 200},
      {"GET", "/health", 200},
      {"POST", "/health", 405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    httplib::Request req;
    req.method = c.method;
    req.path = c.path;
    auto res = client->send(req);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_TRUE(nlohmann::json::parse(res->body, nullptr, false).is_object());
  }
  // Nothing of the refused writes was stored.
  auto res = client->Post((main + "user/loadUserStatusKestrin12d").c_str(),
                          httplib::Params{{"device_id", "x"}});
  ASSERT_TRUE(res);
  EXPECT_FALSE(nlohmann::json::parse(res->body).value("status", true));
}

TEST(ServerArguments, APortMustBeAWholeNumberInRange) {
  testsupport::TempDir dir;
  for (const char* port : {"99999", "65536", "-1", "abc", "80x", "", " 80", "1e3"}) {
    SCOPED_TRACE(port);
    std::string command = std::string(FIZZMELT_SERVER_BIN) + " --host 127.0.0.1 --port '" + port +
                          "' --data-dir " + (dir / "server").string() + " > " +
                          (dir / "out").string() + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream out(dir / "out");
    std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_EQ(text.find("listening"), std::string::npos) << text;
  }
  server::ServerOptions options;
  options.port = 70000;
  options.quiet = true;
  server::GameServer srv(options);
  EXPECT_FALSE(srv.Start());
}

TEST_F(ServerTransportTest, LogLinesAreBoundedAndIdentifiersMasked) {
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "f" + std::to_string(i) + "=1&";
  client->Post("/Fizzmelt_2Web/rest/history/insertUserLogin", many + "device_id=d",
               "application/x-www-form-urlencoded");
  const std::string uuid = "3f2c8a4e-1b7d-4c9e-8f00-5a6b7c8d9e0f";
  client->Post("/Fizzmelt_2CustomWeb/rest/history/insertCommonHistory",
               httplib::Params{{"string01", uuid}, {"type", "1"}});
  srv->Stop();
  std::lock_guard lock(logMutex);
  ASSERT_GE(log.size(), 2u);
  for (const std::string& line : log) {
    EXPECT_LT(line.size(), 1200u);
    EXPECT_EQ(line.find(uuid), std::string::npos) << line;
  }
}

}  // namespace
