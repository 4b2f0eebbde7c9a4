// The stand-in server's transport under hostile load, in-process on loopback: 64 keep-alive
// clients alternate "/health" and a small form POST while 200 (or 2,000, more than the server
// has workers) slow connections trickle their requests a byte at a time (and reconnect whenever
// the server cuts them off): a never-ending header, a body after "Expect: 100-continue", or the
// rest of a 700 KiB body after its first 300 KiB. Figures are counters: requests_per_s over the
// keep-alive clients, health_p99_ms and post_p99_ms, failed (requests that got no answer), and
// slow_cut (slow connections the server closed).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "engine/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "fizzmelt-transport-XXXXXX").string();
    path = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl)
                                  : std::filesystem::temp_directory_path() / "fizzmelt-transport";
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

int ConnectRaw(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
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

enum Shape { Header = 0, AfterContinue = 1, LongBody = 2 };

// What a slow connection sends at once before it trickles, and what it trickles.
std::pair<std::string, std::string> SlowRequest(Shape shape) {
  const std::string start =
      "POST /Fizzmelt_2Web/rest/user/updateUserStatus HTTP/1.1\r\nHost: x\r\n";
  const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
  switch (shape) {
    case AfterContinue:
      return {start + form + "Expect: 100-continue\r\nContent-Length: 100000\r\n\r\n",
              std::string(100000, 'a')};
    case LongBody:
      return {start + form + "Content-Length: 716800\r\n\r\n" + std::string(300u << 10, 'a'),
              std::string(716800 - (300u << 10), 'a')};
    default:
      return {"", start + "X-Slow: " + std::string(100000, 'a')};
  }
}

// All the slow connections on one thread: each sends its start, then one byte of the rest every
// `every`, and starts again when the server closes it.
void Trickle(int port, int connections, Shape shape, std::chrono::milliseconds every,
             const std::atomic<bool>& stop, std::atomic<int>& cut) {
  const auto [head, header] = SlowRequest(shape);
  struct Slow {
    int fd;
    size_t sent;
  };
  auto open = [&, head = head] {
    int fd = ConnectRaw(port);
    if (fd >= 0 && !head.empty() &&
        ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size())) {
      ::close(fd);
      fd = -1;
    }
    return Slow{fd, 0};
  };
  std::vector<Slow> slow;
  for (int i = 0; i < connections; ++i) slow.push_back(open());
  while (!stop) {
    for (auto& s : slow) {
      if (s.fd < 0) s = open();
      if (s.fd < 0) continue;
      if (::send(s.fd, header.data() + s.sent % header.size(), 1, MSG_NOSIGNAL) != 1) {
        ::close(s.fd);
        s = open();
        ++cut;
        continue;
      }
      ++s.sent;
    }
    std::this_thread::sleep_for(every);
  }
  for (auto& s : slow) {
    if (s.fd >= 0) ::close(s.fd);
  }
}

double Percentile(std::vector<double>& ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * p))];
}

// Args: keep-alive clients, slow connections, their Shape.
void BM_KeepAliveBesideSlowConnections(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const int clients = static_cast<int>(state.range(0));
  const int slowCount = static_cast<int>(state.range(1));
  const auto shape = static_cast<Shape>(state.range(2));
  const double seconds = 3;
  BenchDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path;
  options.quiet = true;
  server::GameServer srv(options);
  if (!srv.Start()) return state.SkipWithError("the server did not start");
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    std::atomic<int> cut{0}, failed{0}, answered{0};
    std::vector<std::thread> slowThreads;
    for (int t = 0; t < 4; ++t)
      slowThreads.emplace_back(Trickle, srv.port(), slowCount / 4, shape,
                               std::chrono::milliseconds(50), std::cref(stop), std::ref(cut));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the slow ones are in place
    std::mutex merge;
    std::vector<double> health, post;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", srv.port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(5, 0);
        std::vector<double> h, p;
        httplib::Params form{{"device_id", "transport-" + std::to_string(c)}, {"event_id", "1"}};
        while (!go) std::this_thread::yield();
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        for (int i = 0; Clock::now() < end; ++i) {
          auto started = Clock::now();
          bool isHealth = i % 2 == 0;
          auto res = isHealth ? client.Get("/health")
                              : client.Post("/Fizzmelt_2Web/rest/battle/LoadCurrentEvent", form);
          double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
          if (!res || res->status != 200) {
            ++failed;
            continue;
          }
          ++answered;
          (isHealth ? h : p).push_back(ms);
        }
        std::lock_guard lock(merge);
        health.insert(health.end(), h.begin(), h.end());
        post.insert(post.end(), p.begin(), p.end());
      });
    }
    auto started = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    double took = std::chrono::duration<double>(Clock::now() - started).count();
    stop = true;
    for (auto& t : slowThreads) t.join();
    state.counters["requests_per_s"] = answered / took;
    state.counters["failed"] = failed.load();
    state.counters["health_p99_ms"] = Percentile(health, 0.99);
    state.counters["post_p99_ms"] = Percentile(post, 0.99);
    state.counters["slow_cut"] = cut.load();
  }
}
BENCHMARK(BM_KeepAliveBesideSlowConnections)
    ->Args({64, 200, Header})
    ->Args({256, 200, Header})
    ->Args({64, 2000, Header})
    ->Args({64, 1100, AfterContinue})
    ->Args({64, 1100, LongBody})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
