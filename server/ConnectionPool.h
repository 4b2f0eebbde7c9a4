#pragma once
// The server's connections to its database file, one for each request being served: opened on
// demand and kept for the next request, each with its statements already prepared. SQLite in WAL
// mode lets any number of readers run beside one writer, so reads go straight on (each in one
// snapshot of the last commit) while the writes all go through one connection (WriteQueue.h), so
// no request meets SQLite's own busy wait, which sleeps in whole milliseconds. Copying the log
// back into the file (the checkpoint, the one step that waits for the disk) runs on a thread of
// its own, so no request waits for it; it sleeps until something was written, so an idle server
// never wakes. That copy cannot catch up while writes follow each other without a pause (each
// commit adds to the log it is copying), so the log would never start over: once it is past its
// limit the writer, between two batches, copies the rest itself and starts it over, the writes
// held for that short copy (BoundLog). The connections are capped near the number of cores: each
// holds its own page cache, and more readers than cores only queue inside SQLite anyway, so a
// reader past the cap waits for a connection to come back instead of opening (and keeping) one
// more.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Database.h"

namespace server {

class ConnectionPool {
 public:
  class Lease {
   public:
    Lease() = default;
    Lease(ConnectionPool* pool, std::unique_ptr<engine::sql::Database> db)
        : pool_(pool), db_(std::move(db)) {}
    ~Lease();
    Lease(Lease&&) noexcept = default;
    Lease& operator=(Lease&& o) noexcept;
    explicit operator bool() const { return db_ != nullptr; }
    engine::sql::Database& db() { return *db_; }
    // Tells the pool that this connection committed: the log has pages to copy back.
    void Written() {
      if (pool_) pool_->Written();
    }
    // For the writer's connection, between its transactions: see ConnectionPool::BoundLog.
    void BoundLog() {
      if (pool_ && db_) pool_->BoundLog(*db_);
    }

   private:
    ConnectionPool* pool_ = nullptr;
    std::unique_ptr<engine::sql::Database> db_;
  };

  // What the write-ahead log is cut back to when it starts over, and past which the writer
  // starts it over (by default; Open takes another).
  static constexpr int64_t kLogSizeLimit = 64ll << 20;

  ConnectionPool() = default;
  ~ConnectionPool() { Close(); }
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // Opens the file (created when missing) in WAL mode; false with the reason in *error.
  bool Open(const std::filesystem::path& file, std::string* error,
            int64_t logSizeLimit = kLogSizeLimit);
  void Close();
  bool open() const { return !file_.empty(); }
  // A connection of its own for the caller (waiting while every one is lent); empty when none can
  // be opened or the pool is closed.
  Lease Acquire();
  // The most connections open at once (the writer's and the checkpoint's included).
  static size_t MaxConnections();
  // A commit reached the log: the checkpoint follows shortly.
  void Written();
  // Called by the one writer between its transactions: once the log is past its limit, copies
  // what the checkpoint thread has not and starts the log over (it is cut back to the limit at
  // the next commit), waiting briefly for readers of older commits.
  void BoundLog(engine::sql::Database& writer);

 private:
  static std::unique_ptr<engine::sql::Database> Connect(const std::filesystem::path& file,
                                                        int64_t logSizeLimit, std::string* error);
  void GiveBack(std::unique_ptr<engine::sql::Database> db);
  void Checkpoints(std::unique_ptr<engine::sql::Database> db);

  std::filesystem::path file_;
  std::filesystem::path log_;
  int64_t logSizeLimit_ = kLogSizeLimit;
  // Held by whichever copies the log back: two checkpoints at once would only fail the second.
  std::mutex checkpointMutex_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<engine::sql::Database>> idle_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool written_ = false;
  size_t opened_ = 0;  // connections lent or idle
  std::condition_variable returned_;
  std::thread checkpointer_;
};

}  // namespace server
