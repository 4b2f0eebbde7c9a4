// The one writer (server/WriteQueue.h) under many callers at once: every caller gets its own
// reply or its own job's exception, whichever batch and place in its batch's chain of wake-ups it
// had, and a job that throws undoes only its own change.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionPool.h"
#include "WriteQueue.h"
#include "support/TempDir.h"

namespace {

TEST(WriteQueue, EveryCallerGetsItsOwnReplyAndOnlyFailedJobsAreUndone) {
  testsupport::TempDir dir;
  server::ConnectionPool pool;
  std::string error;
  ASSERT_TRUE(pool.Open(dir / "queue.db", &error)) << error;
  {
    auto lease = pool.Acquire();
    ASSERT_TRUE(lease && lease.db().ExecScript("CREATE TABLE t (caller INTEGER, n INTEGER);"));
  }
  server::WriteQueue queue;
  queue.Start(pool.Acquire());
  // More callers than a batch holds, each writing many times: batches of every size.
  constexpr int kCallers = 300, kRounds = 20;
  std::atomic<int> wrong{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&, c] {
      for (int r = 0; r < kRounds; ++r) {
        bool fails = (c + r) % 7 == 0;
        try {
          auto reply = queue.Run([&](engine::sql::Database& db) {
            db.Execute("INSERT INTO t (caller, n) VALUES (?, ?)", {c, r});
            if (fails) throw std::runtime_error("caller " + std::to_string(c));
            return nlohmann::json{{"caller", c}, {"round", r}};
          });
          if (fails || reply != nlohmann::json{{"caller", c}, {"round", r}}) ++wrong;
        } catch (const std::runtime_error& e) {
          if (!fails || e.what() != "caller " + std::to_string(c)) ++wrong;
        }
      }
    });
  }
  for (auto& t : callers) t.join();
  queue.Stop();
  EXPECT_EQ(wrong.load(), 0);
  auto lease = pool.Acquire();
  ASSERT_TRUE(lease);
  int kept = 0;
  for (int c = 0; c < kCallers; ++c)
    for (int r = 0; r < kRounds; ++r) kept += (c + r) % 7 != 0;
  auto stored = lease.db().QueryFirst("SELECT COUNT(*) AS n FROM t");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetInt64("n"), kept);
  auto undone = lease.db().QueryFirst("SELECT COUNT(*) AS n FROM t WHERE (caller + n) % 7 = 0");
  ASSERT_TRUE(undone);
  EXPECT_EQ(undone->GetInt64("n"), 0);
}

}  // namespace
