// The server's checkpoint thread (server/ConnectionPool.h): a commit reaches the database file
// itself shortly after, with nothing else asking, on a database that was there before (a
// returning player's) as on a new one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "ConnectionPool.h"
#include "support/TempDir.h"

namespace {

// How many rows of t the file holds without its log (-1 when it cannot be read).
int64_t RowsInTheFileAlone(const std::filesystem::path& file, const std::filesystem::path& copy) {
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  if (!std::filesystem::copy_file(file, copy, ec)) return -1;
  auto db = engine::sql::Database::Open(copy, engine::sql::Database::Mode::ReadOnly);
  auto row = db ? db->QueryFirst("SELECT count(*) AS n FROM t") : std::nullopt;
  return row ? row->GetInt64("n") : -1;
}

bool ReachesTheFile(const std::filesystem::path& file, const std::filesystem::path& copy,
                    int64_t rows) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (RowsInTheFileAlone(file, copy) != rows) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(Checkpoint, ACommitReachesTheFileOnANewAndOnAReopenedDatabase) {
  testsupport::TempDir dir;
  auto file = dir / "server.db", copy = dir / "alone.db";
  for (int64_t run = 1; run <= 2; ++run) {
    server::ConnectionPool pool;
    std::string error;
    ASSERT_TRUE(pool.Open(file, &error)) << error;
    auto lease = pool.Acquire();
    ASSERT_TRUE(lease);
    ASSERT_TRUE(lease.db().ExecScript("CREATE TABLE IF NOT EXISTS t (a INTEGER);"));
    ASSERT_TRUE(lease.db().Execute("INSERT INTO t VALUES (?)", {run}));
    lease.Written();
    EXPECT_TRUE(ReachesTheFile(file, copy, run)) << "run " << run;
  }
}

// Readers kept the log from starting over while writes went on, so it grew past its limit: once
// they are done and it starts over, the file is cut back instead of keeping that size.
TEST(Checkpoint, ALogThatGrewUnderReadersIsCutBackWhenItStartsOver) {
  testsupport::TempDir dir;
  auto file = dir / "server.db", copy = dir / "alone.db";
  auto log = dir / "server.db-wal";
  server::ConnectionPool pool;
  std::string error;
  ASSERT_TRUE(pool.Open(file, &error)) << error;
  auto writer = pool.Acquire();
  ASSERT_TRUE(writer.db().ExecScript("CREATE TABLE t (a BLOB);"));
  {
    auto reader = pool.Acquire();
    ASSERT_TRUE(reader.db().ExecScript("BEGIN; SELECT count(*) FROM t;"));
    const engine::sql::Blob mib(1u << 20, 7);
    const int64_t rows = server::ConnectionPool::kLogSizeLimit / mib.size() + 8;
    for (int64_t i = 0; i < rows; ++i) {
      ASSERT_TRUE(writer.db().Execute("INSERT INTO t VALUES (?)", {mib}));
      writer.Written();
    }
    ASSERT_GT(static_cast<int64_t>(std::filesystem::file_size(log)),
              server::ConnectionPool::kLogSizeLimit);
    ASSERT_TRUE(reader.db().ExecScript("COMMIT;"));
    ASSERT_TRUE(ReachesTheFile(file, copy, rows));
  }
  // The checkpoint marks the log copied only after the pages reach the file, so the first write
  // after that point may still append: the log starts over on a write shortly after.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int64_t size = 0;
  do {
    ASSERT_TRUE(writer.db().Execute("INSERT INTO t VALUES (?)", {engine::sql::Blob{1}}));
    writer.Written();
    size = static_cast<int64_t>(std::filesystem::file_size(log));
    if (size <= server::ConnectionPool::kLogSizeLimit) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  EXPECT_LE(size, server::ConnectionPool::kLogSizeLimit);
}

}  // namespace
