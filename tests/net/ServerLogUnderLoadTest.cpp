// The server's write-ahead log under a steady run of uploads (server/ConnectionPool.h): with the
// writer never idle, the checkpoint thread alone could never let the log start over. The log
// stays near its limit while the writes go on, readers beside them or not, and the first upload
// after the run finds nothing grown to cut back. FIZZMELT_LOG_LOAD_SECONDS sets how long the
// uploads go on (a few seconds by default; half a minute by hand) and FIZZMELT_LOG_LIMIT_BYTES the
// log's limit (a small one by default, so a short run passes it many times over).
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double EnvNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  double value = text ? std::atof(text) : 0;
  return value > 0 ? value : fallback;
}

int64_t SizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

class LogUnderLoad : public ::testing::TestWithParam<int> {};

TEST_P(LogUnderLoad, SixtyFourUploadingClientsKeepTheLogNearItsLimit) {
  constexpr int kClients = 64;
  const int readers = GetParam();
  const auto limit = static_cast<int64_t>(EnvNumber("FIZZMELT_LOG_LIMIT_BYTES", 1 << 20));
  const double seconds = EnvNumber("FIZZMELT_LOG_LOAD_SECONDS", 3);
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir.path() / "server";
  options.quiet = true;
  options.logSizeLimit = limit;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  const std::filesystem::path log = srv.databaseFile().string() + "-wal";
  const std::string state(4096, 's');

  std::atomic<bool> done{false};
  std::atomic<int64_t> uploads{0}, failed{0}, largest{0}, slowestUs{0};
  auto upload = [&](httplib::Client& client, int c, int64_t seq) {
    auto started = Clock::now();
    auto res = client.Post("/Fizzmelt_2Web/rest/user/updateUserStatus",
                           httplib::Params{{"device_id", "load-" + std::to_string(c)},
                                           {"user_name", "cat"},
                                           {"user_state01", state + std::to_string(seq)}});
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    slowestUs = std::max<int64_t>(slowestUs, us.count());
    return res && res->status == 200;
  };
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", srv.port());
      client.set_keep_alive(true);
      client.set_read_timeout(10, 0);
      for (int64_t seq = 0; !done; ++seq) ++(upload(client, c, seq) ? uploads : failed);
    });
  }
  for (int r = 0; r < readers; ++r) {
    threads.emplace_back([&, r] {
      httplib::Client client("127.0.0.1", srv.port());
      client.set_keep_alive(true);
      client.set_read_timeout(10, 0);
      while (!done) {
        client.Post("/Fizzmelt_2Web/rest/battle/loadRankingList",
                    httplib::Params{{"device_id", "load-" + std::to_string(r)}});
      }
    });
  }
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    largest = std::max(largest.load(), SizeOf(log));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  done = true;
  for (auto& t : threads) t.join();
  largest = std::max(largest.load(), SizeOf(log));

  // Past the limit by what came in while the writer copied (its last batch, the checkpoint
  // thread's lag), never by what the whole run wrote.
  const int64_t written = uploads * static_cast<int64_t>(state.size());
  std::printf(
      "%lld uploads (%lld MiB of states), the slowest %.1f ms; log at most %lld KiB, limit %lld "
      "KiB\n",
      static_cast<long long>(uploads.load()), static_cast<long long>(written >> 20),
      static_cast<double>(slowestUs.load()) / 1000, static_cast<long long>(largest.load() >> 10),
      static_cast<long long>(limit >> 10));
  EXPECT_EQ(failed, 0);
  // (The log takes more than the states themselves: their pages, the tables' and indexes'.)
  ASSERT_GT(written, 2 * limit) << "the run wrote too little to show the log bounded";
  EXPECT_LE(largest, 4 * limit);

  // The next upload has no grown log to copy and cut back before it is written.
  httplib::Client next("127.0.0.1", srv.port());
  next.set_read_timeout(10, 0);
  slowestUs = 0;
  EXPECT_TRUE(upload(next, 0, -1));
  std::printf("the next upload took %.1f ms\n", static_cast<double>(slowestUs.load()) / 1000);
  EXPECT_LE(SizeOf(log), 4 * limit);
}

INSTANTIATE_TEST_SUITE_P(ServerLog, LogUnderLoad, ::testing::Values(0, 8), [](const auto& info) {
  return info.param ? "WithRankingReaders" : "WritesAlone";
});

}  // namespace
