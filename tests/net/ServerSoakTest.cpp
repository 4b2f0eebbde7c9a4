// The stand-in server killed and restarted at random under 64 writing clients: every write it
// acknowledged is in its database afterwards. FIZZMELT_SOAK_SECONDS sets how long it runs (a few
// seconds by default; a minute by hand).
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Database.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// An unset variable, text that atof cannot read, zero and negative values all end up at 3 seconds;
// "60" gives the minute's run.
double SoakSeconds() {
  const char* text = std::getenv("FIZZMELT_SOAK_SECONDS");
  double seconds = text ? std::atof(text) : 0;
  return seconds > 0 ? seconds : 3;
}

// The running server's address, swapped at each restart.
class Restarts {
 public:
  // No lock is taken here: no other thread can reach the object until the constructor returns, and
  // the members Start() uses are already built.
  explicit Restarts(std::filesystem::path dir) : dir_(std::move(dir)) { Start(); }
  bool ok() {
    std::lock_guard lock(mutex_);
    return server_ && server_->ok();
  }
  std::string url() {
    std::lock_guard lock(mutex_);
    return server_ ? server_->url() : std::string();
  }
  // The lock is held from the kill until the next server is built, so a client calling url() waits
  // through the restart and gets the new address, never the dead one. SIGKILL cannot be caught, so
  // the server gets no chance to flush or close anything. It needs a running server and must not
  // follow Stop().
  void KillAndStart() {
    std::lock_guard lock(mutex_);
    ::kill(server_->pid(), SIGKILL);
    // This comes before the new server is made: assigning straight over the pointer would start
    // the second process on the folder while the first was still unreaped.
    server_.reset();  // reaps it
    server_ = std::make_unique<testsupport::ServerProcess>(dir_);
    ++kills_;
  }
  // From here url() returns an empty string and ok() is false.
  void Stop() {
    std::lock_guard lock(mutex_);
    server_.reset();
  }
  int kills() const { return kills_; }

 private:
  void Start() { server_ = std::make_unique<testsupport::ServerProcess>(dir_); }
  std::filesystem::path dir_;
  // Guards server_, which the client threads read through url() while the test's thread replaces
  // it.
  std::mutex mutex_;
  std::unique_ptr<testsupport::ServerProcess> server_;
  std::atomic<int> kills_{0};
};

TEST(ServerSoak, EveryAcknowledgedWriteOutlivesRandomKills) {
  constexpr int kClients = 64;
  testsupport::TempDir dir;
  Restarts servers(dir.path());
  ASSERT_TRUE(servers.ok());
  const auto end = Clock::now() + std::chrono::duration<double>(SoakSeconds());
  // One list per client, sized before the threads start: each thread appends only to its own, and
  // the test reads them after the joins, so they need no lock.
  std::vector<std::vector<int>> acked(kClients);
  std::atomic<int> refused{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      std::string url;
      std::unique_ptr<httplib::Client> client;
      // The number moves on after a failed try too, so no number is sent twice and a stored one
      // points to a single request.
      for (int seq = 0; Clock::now() < end; ++seq) {
        // A restarted server may listen elsewhere, so the address is compared before every write
        // and the client rebuilt when it changed.
        if (!client || servers.url() != url) {
          url = servers.url();
          if (url.empty()) continue;
          client = std::make_unique<httplib::Client>(url);
          client->set_keep_alive(true);
          client->set_connection_timeout(1, 0);
          client->set_read_timeout(2, 0);
        }
        auto res = client->Post("/Fizzmelt_2Web/rest/history/insertUserLogin",
                                httplib::Params{{"device_id", "soak-" + std::to_string(c)},
                                                {"seq", std::to_string(seq)}});
        // Without a reply the write may or may not have been stored, so it counts neither as
        // acknowledged nor as refused.
        if (!res) {
          client.reset();  // the server went: a new connection to whichever runs now
          continue;
        }
        // With exceptions off, a malformed body becomes a discarded value, which is no object and
        // so counts as refused; a throw here would end the whole process.
        auto reply = nlohmann::json::parse(res->body, nullptr, false);
        if (res->status == 200 && reply.is_object() && reply.value("status", false))
          acked[c].push_back(seq);
        else
          ++refused;
      }
    });
  }
  // The fixed seed repeats the same series of pauses, each from 100 to 499 ms, though where a kill
  // lands among the writes still varies.
  std::mt19937 random(20);
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 400));
    // The time is checked again because the pause may have run past the end.
    if (Clock::now() < end) servers.KillAndStart();
    ASSERT_TRUE(servers.ok());
  }
  for (auto& t : clients) t.join();
  servers.Stop();

  // Opened only once the server is gone, and read-only, so the check itself cannot alter what the
  // kills left.
  auto db =
      engine::sql::Database::Open(dir.path() / "server.db", engine::sql::Database::Mode::ReadOnly);
  ASSERT_TRUE(db);
  size_t total = 0;
  for (int c = 0; c < kClients; ++c) {
    std::set<int> stored;
    for (auto& row : db->Query("SELECT fields FROM history WHERE device_id = ?",
                               {"soak-" + std::to_string(c)})) {
      auto fields = nlohmann::json::parse(row.GetText("fields"), nullptr, false);
      // A row without a seq reads as -1, a number no client sends, so it cannot stand in for a
      // missing write.
      if (fields.is_object()) stored.insert(std::atoi(fields.value("seq", "-1").c_str()));
    }
    // Checked in one direction only: a stored write that was never acknowledged is allowed, as a
    // kill can fall between storing it and replying.
    for (int seq : acked[c]) EXPECT_TRUE(stored.count(seq)) << "client " << c << " write " << seq;
    total += acked[c].size();
  }
  EXPECT_EQ(refused, 0);
  // With nothing acknowledged the loop above would pass without checking anything.
  EXPECT_GT(total, 0u);
  std::printf("soak: %zu acknowledged writes over %d kills\n", total, servers.kills());
}

}  // namespace
