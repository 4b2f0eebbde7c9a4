// Network figures: a main-layer form POST to the stand-in server on loopback (request to success
// callback), the server's throughput from 8 concurrent loopback clients (a bounded load: fixed
// request count, fixed time limit), and mapping a 100-row JSON list onto records.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"

namespace {

namespace web = Velmora::SceneScript::WebCall::Json;

// A temporary data folder that lives as long as one benchmark. It is declared before the server,
// so the server is destroyed first and the folder is removed after it.
struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    // mkdtemp replaces the six X characters inside this string, so the string must be writable and
    // is read only after the call.
    std::string tmpl = (std::filesystem::temp_directory_path() / "fizzmelt-bench-XXXXXX").string();
    path = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl)
                                  : std::filesystem::temp_directory_path();
  }
  ~BenchDir() {
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Returns null when the server does not start; both callers then skip their benchmark.
std::unique_ptr<server::GameServer> StartServer(const BenchDir& dir) {
  server::ServerOptions options;
  options.dataDir = dir.path;
  options.quiet = true;
  auto srv = std::make_unique<server::GameServer>(options);
  if (!srv->Start()) return nullptr;
  return srv;
}

// Each iteration sends one form and runs engine frames until its final callback has come, timing
// the whole round trip into samples as well.
void BM_MainLayerPostLoopback(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchDir dir;
  auto srv = StartServer(dir);
  if (!srv) return state.SkipWithError("the server did not start");
  ServerLocation::SetBaseUrl(srv->BaseUrl());
  engine::Engine engine;
  web::JsonManager::EnsureExists();
  std::vector<double> samples;
  for (auto _ : state) {
    bool done = false, ok = false;
    double t0 = engine::Clock::Monotonic();
    // The callbacks capture done and ok by reference. The wait loop below keeps both alive until
    // the last callback sets done; ok is set only by the success callback, so done without ok
    // means a failed request.
    auto op = web::JsonManager::Create(
        web::URL::InsertUserAction(), [&](web::JsonOperation&) { ok = true; }, nullptr,
        [&](web::JsonOperation&) { done = true; },
        {web::Post::DeviceID, "bench-device", web::Post::ActionCategory, "1",
         web::Post::ActionState01, "42"});
    op->Start();
    // The request moves forward only through this loop: Wait gives the HTTP client its turn, then
    // a frame runs.
    while (!done) {
      engine::HttpClient::Shared().Wait(1);
      engine.Frame();
    }
    samples.push_back(engine::Clock::Monotonic() - t0);
    if (!ok) state.SkipWithError("a request failed");
  }
  std::sort(samples.begin(), samples.end());
  // With 500 samples this takes index 250 of the sorted list, the upper of the two middle values,
  // and turns seconds into milliseconds.
  if (!samples.empty()) state.counters["median_ms"] = samples[samples.size() / 2] * 1000;
  ServerLocation::SetBaseUrl("");
}
// Real time is used because the main thread's CPU time would miss the time spent waiting for the
// answer.
BENCHMARK(BM_MainLayerPostLoopback)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(500);

// 8 keep-alive clients, 2,500 requests each, stopped by a 20 s limit if the server stalls.
void BM_ServerThroughput8Clients(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchDir dir;
  auto srv = StartServer(dir);
  if (!srv) return state.SkipWithError("the server did not start");
  constexpr int kClients = 8, kPerClient = 2500;
  constexpr double kLimitSeconds = 20;
  for (auto _ : state) {
    std::atomic<int> answered{0}, failed{0};
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::duration<double>(kLimitSeconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      // c is captured by value because the loop changes it while the threads run; everything else
      // is shared by reference and outlives them through the join below.
      clients.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", srv->port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(5, 0);
        std::string device = "load-" + std::to_string(c);
        // The deadline is checked only before a request, so one already sent may still run past
        // it, up to its own read timeout.
        for (int i = 0; i < kPerClient && std::chrono::steady_clock::now() < deadline; ++i) {
          httplib::Params form{{"device_id", device},
                               {"action_category", "1"},
                               {"action_state01", std::to_string(i)}};
          auto res = client.Post("/Fizzmelt_2Web/rest/history/insertUserAction", form);
          // A result that is empty, as on a connection error, counts as failed, just like any
          // status other than 200.
          if (res && res->status == 200)
            ++answered;
          else
            ++failed;
        }
      });
    }
    for (auto& t : clients) t.join();
    // The span covers starting the threads as well as the slowest client's last request.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    // Only answered requests count: 20,000 of them in 4 s would give 5,000 per second.
    state.counters["requests_per_s"] = answered.load() / seconds;
    state.counters["failed"] = failed.load();
  }
}
// Manual time makes the library report the value given to SetIterationTime.
BENCHMARK(BM_ServerThroughput8Clients)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// One row of the list. Fields hands each JSON key with its member to a visitor, so the keys here
// must match those the benchmarks write.
struct RankRow {
  int user_id = 0;
  std::string user_name;
  int user_score = 0;
  int rank = 0;
  double playtime = 0;
  bool self = false;
  template <class V>
  void Fields(V& v) {
    v("user_id", user_id), v("user_name", user_name), v("user_score", user_score), v("rank", rank);
    v("playtime", playtime), v("self", self);
  }
};
struct RankList {
  std::vector<RankRow> list;
  bool eof = false;
  template <class V>
  void Fields(V& v) {
    v("list", list), v("eof", eof);
  }
};

// The text is built once outside the loop, so an iteration pays for parsing and mapping together;
// the next benchmark leaves the parsing out.
void BM_JsonMap100Rows(benchmark::State& state) {
  nlohmann::json doc = {{"eof", true}, {"list", nlohmann::json::array()}};
  for (int i = 0; i < 100; ++i) {
    doc["list"].push_back({{"user_id", 1000 + i},
                           {"user_name", "ねこ" + std::to_string(i)},
                           {"user_score", i * 37},
                           {"rank", i + 1},
                           {"playtime", i * 1.5},
                           {"self", i == 7}});
  }
  std::string text = doc.dump();
  for (auto _ : state) {
    // The size check catches a mapping that succeeds but drops rows.
    auto list = engine::JsonReadText<RankList>(text);
    if (!list || list->list.size() != 100) state.SkipWithError("mapping failed");
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_JsonMap100Rows)->Unit(benchmark::kMicrosecond);

// The same list already parsed: the mapping alone.
void BM_JsonMapParsed100Rows(benchmark::State& state) {
  nlohmann::json doc = {{"eof", true}, {"list", nlohmann::json::array()}};
  for (int i = 0; i < 100; ++i) {
    doc["list"].push_back({{"user_id", 1000 + i},
                           {"user_name", "ねこ" + std::to_string(i)},
                           {"user_score", i * 37},
                           {"rank", i + 1},
                           {"playtime", i * 1.5},
                           {"self", i == 7}});
  }
  for (auto _ : state) {
    // A new list every time means the rows' memory is allocated again in each iteration, and that
    // cost is part of the figure.
    RankList list;
    bool ok = engine::JsonRead(doc, list);
    if (!ok || list.list.size() != 100) state.SkipWithError("mapping failed");
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_JsonMapParsed100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
