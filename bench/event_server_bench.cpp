// The stand-in server's events and rankings with 100,000 accounts, measured on the operations
// themselves (the route table's handlers on the server's database file, as a served request
// runs them): a ranking page, a player's own rank far below the list, a score upload, and an
// event's end that ranks every player into their gift boxes; and the own rank of the last of
// 1,000,000 players of one event. Targets: a page 10 ms, an own rank 5 ms (2 ms the last of a
// million), an upload 2 ms, an end of 100,000 players 10 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "EventStore.h"
#include "RankBands.h"
#include "RankingBoard.h"
#include "Routes.h"
#include "engine/Database.h"

namespace {

constexpr int kAccounts = 100000;

std::string Device(int i) {
  return "bench-device-" + std::to_string(i);
}

// One database for every benchmark of the run: 100,000 accounts, each with a score of the
// event, a star total and a best time-attack score of all time.
struct Seeded {
  std::filesystem::path dir;
  std::unique_ptr<engine::sql::Database> db;
  server::RouteTable routes = server::BuildRouteTable();
  int64_t eventId = 0;

  Seeded() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "fizzmelt-eventbench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl)
                                 : std::filesystem::temp_directory_path() / "fizzmelt-eventbench";
    db = engine::sql::Database::Open(dir / "server.db");
    db->ExecScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    for (const auto& sql : routes.schema()) db->ExecScript(sql);
    server::events::NewEvent e;
    e.start = server::UtcSeconds() - 3600;
    e.end = server::UtcSeconds() + 86400;
    eventId = *server::events::AddEvent(*db, e);
    std::mt19937 random(7);
    engine::sql::Transaction tx(*db);
    auto user = db->Prepare(
        "INSERT INTO users (device_id, resistered_id, user_name, country_code, has_backup, "
        "updated) VALUES (?, ?, ?, 'JP', 1, 0)");
    auto score = db->Prepare(
        "INSERT INTO event_scores (event_id, device_id, user_value01, user_value02, updated) "
        "VALUES (?, ?, ?, 0, ?)");
    auto stars = db->Prepare(
        "INSERT INTO world_score (device_id, category_id, user_score, user_score2, updated) "
        "VALUES (?, 2, ?, ?, ?)");
    auto period = db->Prepare(
        "INSERT INTO period_scores (period, device_id, score, updated) VALUES (0, ?, ?, ?)");
    for (int i = 0; i < kAccounts; ++i) {
      user.BindAll({Device(i), std::to_string(1000000000 + i), "cat " + std::to_string(i)});
      user.Step();
      user.Reset();
      int64_t value = 1 + random() % 200000;  // many ties
      score.BindAll(
          {eventId, Device(i), value, "2026-03-01 10:" + std::to_string(10 + i % 50) + ":00"});
      score.Step();
      score.Reset();
      stars.BindAll({Device(i), static_cast<int64_t>(random() % 600), int64_t{200}, int64_t{i}});
      stars.Step();
      stars.Reset();
      period.BindAll({Device(i), value, int64_t{i}});
      period.Step();
      period.Reset();
    }
    tx.Commit();
    db->ExecScript("ANALYZE;");
  }
  ~Seeded() {
    db.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  nlohmann::json Run(const std::string& op, server::Form form) {
    return (*routes.Find(std::string(server::kMainRoot) + op))(form, *db);
  }
  // The device with the lowest score: its rank counts nearly every row.
  std::string Lowest() {
    auto row = db->QueryFirst(
        "SELECT device_id FROM event_scores WHERE event_id = ? ORDER BY user_value01 LIMIT 1",
        {eventId});
    return row ? row->GetText("device_id") : Device(0);
  }
};

Seeded& Data() {
  static Seeded seeded;
  return seeded;
}

void BM_EventRankingPage(benchmark::State& state) {
  Seeded& s = Data();
  server::Form form(
      {{"device_id", "nobody"}, {"event_id", std::to_string(s.eventId)}, {"type_id", "1"}});
  for (auto _ : state) {
    auto reply = s.Run("battle/LoadEventUserRank", form);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_EventRankingPage)->Unit(benchmark::kMillisecond);

void BM_StarRankingPage(benchmark::State& state) {
  Seeded& s = Data();
  server::Form form({{"device_id", Device(5)}, {"category_id", "2"}});
  for (auto _ : state) {
    auto reply = s.Run("battle/loadUserRank2", form);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_StarRankingPage)->Unit(benchmark::kMillisecond);

void BM_PeriodRankingPage(benchmark::State& state) {
  Seeded& s = Data();
  server::Form form({{"device_id", Device(5)}, {"period", "0"}});
  for (auto _ : state) {
    auto reply = s.Run("battle/loadRankingList", form);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_PeriodRankingPage)->Unit(benchmark::kMillisecond);

void BM_OwnRankAtTheBottom(benchmark::State& state) {
  Seeded& s = Data();
  std::string device = s.Lowest();
  int64_t rank = 0;
  for (auto _ : state) {
    auto own = server::OwnRank(*s.db, server::kEventBoard, s.eventId, device);
    rank = own ? own->rank : 0;
    benchmark::DoNotOptimize(rank);
  }
  state.counters["rank"] = static_cast<double>(rank);
}
BENCHMARK(BM_OwnRankAtTheBottom)->Unit(benchmark::kMillisecond);

// One event of 1,000,000 scores. The rows go in before the band counts are set up, as an older
// database's would (the set-up then counts them at once), which seeds far faster than a million
// inserts through the triggers.
struct Million {
  static constexpr int kPlayers = 1000000;
  std::filesystem::path dir;
  std::unique_ptr<engine::sql::Database> db;
  std::string last;
  Million() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "fizzmelt-millionbench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl)
                                 : std::filesystem::temp_directory_path() / "fizzmelt-million";
    db = engine::sql::Database::Open(dir / "server.db");
    db->ExecScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    const std::string bands = server::RankBandSchema();
    server::RouteTable routes = server::BuildRouteTable();
    for (const auto& sql : routes.schema())
      if (sql != bands) db->ExecScript(sql);
    db->ExecScript("DROP TABLE IF EXISTS rank_bands; DROP TABLE IF EXISTS rank_bands_built;");
    std::mt19937 random(11);
    engine::sql::Transaction tx(*db);
    auto score = db->Prepare(
        "INSERT INTO event_scores (event_id, device_id, user_value01, user_value02, updated) "
        "VALUES (1, ?, ?, 0, ?)");
    for (int i = 0; i < kPlayers; ++i) {
      int64_t value = i == 0 ? 1 : 2 + static_cast<int64_t>(random() % 50000000);
      score.BindAll({Device(i), value, "2026-03-01 10:" + std::to_string(10 + i % 50) + ":00"});
      score.Step();
      score.Reset();
    }
    tx.Commit();
    db->ExecScript(bands);
    db->ExecScript("ANALYZE;");
    last = Device(0);
  }
  ~Million() {
    db.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_OwnRankLastOfAMillion(benchmark::State& state) {
  Million m;
  int64_t rank = 0;
  for (auto _ : state) {
    auto own = server::OwnRank(*m.db, server::kEventBoard, 1, m.last);
    rank = own ? own->rank : 0;
    benchmark::DoNotOptimize(rank);
  }
  state.counters["rank"] = static_cast<double>(rank);
}
BENCHMARK(BM_OwnRankLastOfAMillion)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ScoreUpload(benchmark::State& state) {
  Seeded& s = Data();
  std::mt19937 random(3);
  for (auto _ : state) {
    int i = static_cast<int>(random() % kAccounts);
    server::Form form({{"device_id", Device(i)},
                       {"user_value01", std::to_string(100000 + random() % 300000)},
                       {"user_value02", "0"}});
    // A writer's request in its own transaction, as the write queue runs it.
    engine::sql::Transaction tx(*s.db);
    auto reply = s.Run("battle/insertEventUserScore", form);
    tx.Commit();
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_ScoreUpload)->Unit(benchmark::kMillisecond);

void BM_EventEndOfAllPlayers(benchmark::State& state) {
  Seeded& s = Data();
  int64_t presents = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A copy of the event's players in an event that is over.
    server::events::NewEvent e;
    e.start = server::UtcSeconds() - 7200;
    e.end = server::UtcSeconds() - 60;
    int64_t over = *server::events::AddEvent(*s.db, e);
    s.db->Execute(
        "INSERT INTO event_scores SELECT ?, device_id, user_value01, user_value02, updated "
        "FROM event_scores WHERE event_id = ?",
        {over, s.eventId});
    state.ResumeTiming();
    engine::sql::Transaction tx(*s.db);
    presents = server::events::EndEvents(*s.db, server::UtcSeconds()).presents;
    tx.Commit();
  }
  state.counters["presents"] = static_cast<double>(presents);
}
BENCHMARK(BM_EventEndOfAllPlayers)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
