// The stand-in server under load, in-process on loopback with its on-disk database: backup
// uploads ("user/updateUserStatus") from N keep-alive clients over many accounts, the event
// ranking over many scores, many readers of the ranking of a million players at once, and the
// uploads while one client keeps polling the ranking.
// Figures are counters: requests_per_s, median_ms / p99_ms (of the uploads, or of the ranking
// requests), rss_mib (the whole process); for the uploads also p99_with_connect_ms, the p99 with
// each connection's first request (its connection set up in it) counted in.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "engine/Database.h"
#include "engine/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kStatusPath = "/Fizzmelt_2Web/rest/user/updateUserStatus";
constexpr const char* kRankPath = "/Fizzmelt_2Web/rest/battle/LoadEventUserRank";

struct LoadDir {
  std::filesystem::path path;
  LoadDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fizzmelt-load-XXXXXX").string();
    path = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl)
                                  : std::filesystem::temp_directory_path() / "fizzmelt-load";
  }
  ~LoadDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

double RssMiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

std::string Device(int i) {
  return "load-device-" + std::to_string(i);
}

// The server's schema comes from one start; the rows are then written straight into its file,
// far faster than through requests.
bool Seed(const std::filesystem::path& dir, int accounts, int scores) {
  {
    server::ServerOptions options;
    options.dataDir = dir;
    options.quiet = true;
    server::GameServer srv(options);
    if (!srv.Start()) return false;
  }
  auto db = engine::sql::Database::Open(dir / "server.db");
  if (!db) return false;
  // The scores go in without the rankings' band counts, which the next start counts at once
  // (as for an older database): a million inserts through the triggers would take minutes.
  std::string drop = "DROP TABLE rank_bands; DROP TABLE rank_bands_built;";
  for (const char* table : {"event_scores", "world_score", "period_scores", "badges"})
    for (const char* kind : {"insert", "delete", "update"})
      drop += std::string(" DROP TRIGGER ") + table + "_bands_" + kind + ";";
  if (!db->ExecScript(drop)) return false;
  engine::sql::Transaction tx(*db);
  auto user = db->Prepare(
      "INSERT INTO users (device_id, resistered_id, user_name, country_code, has_backup, updated) "
      "VALUES (?, ?, ?, 'JP', 1, 0)");
  for (int i = 0; i < accounts; ++i) {
    user.BindAll({Device(i), std::to_string(1000000000 + i), "cat " + std::to_string(i)});
    user.Step();
    user.Reset();
  }
  std::mt19937 random(7);
  auto score = db->Prepare(
      "INSERT INTO event_scores (event_id, device_id, user_value01, user_value02, updated) "
      "VALUES (1, ?, ?, 0, ?)");
  for (int i = 0; i < scores; ++i) {
    score.BindAll({Device(i), static_cast<int64_t>(1 + random() % 1000000),
                   "2026-03-01 " + std::to_string(10 + i % 10) + ":00:00"});
    score.Step();
    score.Reset();
  }
  return tx.Commit();
}

std::unique_ptr<server::GameServer> Serve(const std::filesystem::path& dir) {
  server::ServerOptions options;
  options.dataDir = dir;
  options.quiet = true;
  auto srv = std::make_unique<server::GameServer>(options);
  if (!srv->Start()) return nullptr;
  return srv;
}

std::unique_ptr<httplib::Client> Connect(int port, bool askCompression) {
  auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
  c->set_keep_alive(true);
  c->set_tcp_nodelay(true);
  c->set_read_timeout(10, 0);
  c->set_decompress(askCompression);
  if (askCompression) c->set_default_headers({{"Accept-Encoding", "deflate, gzip, br, zstd"}});
  return c;
}

// One backup upload of a random account, as the game sends it.
bool PostStatus(httplib::Client& c, std::mt19937& random, int accounts) {
  int i = static_cast<int>(random() % static_cast<unsigned>(accounts));
  httplib::Params form{{"device_id", Device(i)},    {"user_name", "cat " + std::to_string(i)},
                       {"country_code", "JP"},      {"app_ver", "1.0.0"},
                       {"user_state01", "12"},      {"user_state02", "340"},
                       {"user_state03", "5"},       {"user_state04", "0"},
                       {"user_state05", "1"},       {"user_achieve", "1,0,1,1,0,0,1"},
                       {"user_items", "3,1,0,2,9"}, {"push_flag", "1"}};
  auto res = c.Post(kStatusPath, form);
  return res && res->status == 200 && res->body.find("\"status\":true") != std::string::npos;
}

double Percentile(const std::vector<double>& sorted, double p) {
  return sorted.empty()
             ? 0
             : sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * p))];
}

struct LoadResult {
  double seconds = 0;
  int answered = 0, failed = 0;
  std::vector<double> ms;  // the answered requests' times, sorted
  // Each connection's first request, its connection set up in it (taken before the clock runs).
  std::vector<double> firstMs;
  double Percentile(double p) const { return ::Percentile(ms, p); }
  // The percentile with the connections' first requests counted in, as the timed run counted
  // them before they were taken out of it.
  double PercentileWithConnect(double p) const {
    std::vector<double> all = ms;
    all.insert(all.end(), firstMs.begin(), firstMs.end());
    std::sort(all.begin(), all.end());
    return ::Percentile(all, p);
  }
};

// `clients` threads post status updates for `seconds`, each over a connection set up (with one
// request, timed apart) before the clock starts: the figures are of uploads over kept connections,
// not of the burst of `clients` connections opening at once, nor of the server's pool growing
// to meet them.
LoadResult RunStatusLoad(int port, int clients, int accounts, double seconds, bool compression) {
  std::atomic<int> answered{0}, failed{0}, ready{0};
  std::atomic<bool> go{false};
  std::mutex merge;
  LoadResult out;
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < clients; ++t) {
    threads.emplace_back([&, t] {
      auto c = Connect(port, compression);
      std::mt19937 random(static_cast<unsigned>(t + 1));
      std::vector<double> ms;
      auto first = Clock::now();
      bool warm = PostStatus(*c, random, accounts);
      double firstMs = std::chrono::duration<double, std::milli>(Clock::now() - first).count();
      ++ready;
      while (!go) std::this_thread::yield();
      if (!warm) ++failed;
      auto end = start + std::chrono::duration<double>(seconds);
      while (Clock::now() < end) {
        auto t0 = Clock::now();
        if (!PostStatus(*c, random, accounts)) {
          ++failed;
          continue;
        }
        ++answered;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
      std::lock_guard lock(merge);
      out.ms.insert(out.ms.end(), ms.begin(), ms.end());
      if (warm) out.firstMs.push_back(firstMs);
    });
  }
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  start = Clock::now();
  go = true;
  for (auto& t : threads) t.join();
  out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  out.answered = answered;
  out.failed = failed;
  std::sort(out.ms.begin(), out.ms.end());
  return out;
}

// Args: clients, accounts, whether the clients ask for compression.
void BM_StatusUpdates(benchmark::State& state) {
  engine::Log::SetConsole(false);
  int clients = static_cast<int>(state.range(0)), accounts = static_cast<int>(state.range(1));
  bool compression = state.range(2) != 0;
  LoadDir dir;
  if (!Seed(dir.path, accounts, 0)) return state.SkipWithError("seeding failed");
  auto srv = Serve(dir.path);
  if (!srv) return state.SkipWithError("the server did not start");
  for (auto _ : state) {
    auto r = RunStatusLoad(srv->port(), clients, accounts, 3.0, compression);
    state.SetIterationTime(r.seconds);
    state.counters["requests_per_s"] = r.answered / r.seconds;
    state.counters["failed"] = r.failed;
    state.counters["median_ms"] = r.Percentile(0.5);
    state.counters["p99_ms"] = r.Percentile(0.99);
    state.counters["p99_with_connect_ms"] = r.PercentileWithConnect(0.99);
  }
  state.counters["rss_mib"] = RssMiB();
}
BENCHMARK(BM_StatusUpdates)
    ->ArgNames({"clients", "accounts", "compression"})
    ->Args({1, 10000, 0})
    ->Args({8, 10000, 0})
    ->Args({64, 10000, 0})
    ->Args({256, 10000, 0})
    ->Args({8, 100000, 0})
    ->Args({8, 10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The same clients asking "/health", which touches no database: the ceiling the transport and
// the machine put on the figures above.
void BM_HealthOnly(benchmark::State& state) {
  engine::Log::SetConsole(false);
  int clients = static_cast<int>(state.range(0));
  LoadDir dir;
  auto srv = Serve(dir.path);
  if (!srv) return state.SkipWithError("the server did not start");
  for (auto _ : state) {
    std::atomic<int> answered{0};
    auto start = Clock::now(), end = start + std::chrono::seconds(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t) {
      threads.emplace_back([&] {
        auto c = Connect(srv->port(), false);
        while (Clock::now() < end) {
          auto res = c->Get("/health");
          if (res && res->status == 200) ++answered;
        }
      });
    }
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = answered / seconds;
  }
}
BENCHMARK(BM_HealthOnly)
    ->ArgNames({"clients"})
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The ranking a player at the bottom third asks for: the top list and their own rank.
bool PostRank(httplib::Client& c, int scores) {
  httplib::Params form{{"event_id", "1"}, {"device_id", Device(scores * 2 / 3)}};
  auto res = c.Post(kRankPath, form);
  return res && res->status == 200 && res->body.find("\"userRank\"") != std::string::npos;
}

std::vector<double> TimeRankings(int port, int scores, int count) {
  auto c = Connect(port, false);
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    auto t0 = Clock::now();
    if (!PostRank(*c, scores)) return {};
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

void BM_EventRanking(benchmark::State& state) {
  engine::Log::SetConsole(false);
  int scores = static_cast<int>(state.range(0));
  LoadDir dir;
  if (!Seed(dir.path, scores, scores)) return state.SkipWithError("seeding failed");
  auto srv = Serve(dir.path);
  if (!srv) return state.SkipWithError("the server did not start");
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto ms = TimeRankings(srv->port(), scores, 200);
    if (ms.empty()) return state.SkipWithError("a ranking request failed");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count() / 200);
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  }
  state.counters["rss_mib"] = RssMiB();
}
BENCHMARK(BM_EventRanking)
    ->ArgNames({"scores"})
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// `readers` clients ask for the ranking of an event of `scores` players back to back, each as a
// player at the bottom third (the top list and their own rank): requests_per_s, and the
// process's memory after (rss_mib; the readers' connections to the database are capped).
void BM_RankingReaders(benchmark::State& state) {
  engine::Log::SetConsole(false);
  int readers = static_cast<int>(state.range(0)), scores = static_cast<int>(state.range(1));
  LoadDir dir;
  if (!Seed(dir.path, 1000, scores)) return state.SkipWithError("seeding failed");
  auto srv = Serve(dir.path);
  if (!srv) return state.SkipWithError("the server did not start");
  for (auto _ : state) {
    std::atomic<int> answered{0}, failed{0};
    std::atomic<bool> go{false};
    constexpr double kSeconds = 5;
    std::vector<std::thread> threads;
    for (int t = 0; t < readers; ++t) {
      threads.emplace_back([&] {
        auto c = Connect(srv->port(), false);
        while (!go) std::this_thread::yield();
        auto end = Clock::now() + std::chrono::duration<double>(kSeconds);
        while (Clock::now() < end) (PostRank(*c, scores) ? answered : failed)++;
      });
    }
    auto t0 = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = answered.load() / seconds;
    state.counters["failed"] = failed.load();
  }
  state.counters["rss_mib"] = RssMiB();
}
BENCHMARK(BM_RankingReaders)
    ->ArgNames({"readers", "scores"})
    ->Args({64, 1000000})
    ->Args({256, 100000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// 8 clients upload while one more polls the ranking of 100,000 scores back to back: the
// uploads must keep their rate and the ranking its time.
void BM_StatusUpdatesWhileRanking(benchmark::State& state) {
  engine::Log::SetConsole(false);
  constexpr int kScores = 100000, kClients = 8;
  LoadDir dir;
  if (!Seed(dir.path, kScores, kScores)) return state.SkipWithError("seeding failed");
  auto srv = Serve(dir.path);
  if (!srv) return state.SkipWithError("the server did not start");
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    std::vector<double> ms;
    std::thread poller([&] {
      auto c = Connect(srv->port(), false);
      while (!stop) {
        auto t0 = Clock::now();
        if (!PostRank(*c, kScores)) break;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
    });
    auto r = RunStatusLoad(srv->port(), kClients, kScores, 3.0, false);
    stop = true;
    poller.join();
    state.SetIterationTime(r.seconds);
    state.counters["requests_per_s"] = r.answered / r.seconds;
    state.counters["failed"] = r.failed;
    state.counters["p99_ms"] = r.Percentile(0.99);
    std::sort(ms.begin(), ms.end());
    state.counters["rankings"] = static_cast<double>(ms.size());
    if (!ms.empty()) state.counters["rank_median_ms"] = ms[ms.size() / 2];
  }
}
BENCHMARK(BM_StatusUpdatesWhileRanking)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
