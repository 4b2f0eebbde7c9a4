#include "ConnectionPool.h"

#include <algorithm>
#include <chrono>

namespace server {
namespace {
constexpr auto kCheckpointEvery = std::chrono::milliseconds(100);
// How long the writer waits for readers of older commits before it gives up starting the log
// over (it tries again after its next batch).
constexpr auto kRestartWait = std::chrono::milliseconds(100);
}  // namespace

ConnectionPool::Lease::~Lease() {
  if (pool_ && db_) pool_->GiveBack(std::move(db_));
}

ConnectionPool::Lease& ConnectionPool::Lease::operator=(Lease&& o) noexcept {
  if (this != &o) {
    if (pool_ && db_) pool_->GiveBack(std::move(db_));
    pool_ = o.pool_;
    db_ = std::move(o.db_);
    o.pool_ = nullptr;
  }
  return *this;
}

std::unique_ptr<engine::sql::Database> ConnectionPool::Connect(const std::filesystem::path& file,
                                                               int64_t logSizeLimit,
                                                               std::string* error) {
  auto db = engine::sql::Database::Open(file, engine::sql::Database::Mode::ReadWriteCreate, error);
  if (!db || !db->Check()) {
    if (db && error) *error = db->lastError();
    return nullptr;
  }
  // Commits reach the log without waiting for the disk (a crash loses at most the last ones,
  // never the file), and the log is copied back by the checkpoint thread (and the writer, see
  // BoundLog). A log that grew past the limit all the same (a reader kept it from starting over)
  // is cut back to it when it does start over, instead of keeping that size on the disk.
  if (!db->ExecScript("PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; "
                      "PRAGMA journal_size_limit = " +
                      std::to_string(logSizeLimit) + ";")) {
    if (error) *error = db->lastError();
    return nullptr;
  }
  return db;
}

bool ConnectionPool::Open(const std::filesystem::path& file, std::string* error,
                          int64_t logSizeLimit) {
  Close();
  auto db = Connect(file, logSizeLimit, error);
  if (!db || !db->ExecScript("PRAGMA journal_mode = WAL;")) {
    if (db && error) *error = db->lastError();
    return false;
  }
  // The checkpoint thread's connection reads the file's header (which opens the log) and never
  // the schema: each connection that reads it keeps it parsed, half a MiB here. The file was
  // just checked above, and the commit settings do not apply to a connection that only copies.
  auto checkpoints =
      engine::sql::Database::Open(file, engine::sql::Database::Mode::ReadWriteCreate, error);
  if (!checkpoints ||
      !checkpoints->ExecScript("PRAGMA wal_autocheckpoint = 0; PRAGMA schema_version;")) {
    if (checkpoints && error) *error = checkpoints->lastError();
    return false;
  }
  std::lock_guard lock(mutex_);
  opened_ = 2;
  file_ = file;
  log_ = file.string() + "-wal";
  logSizeLimit_ = logSizeLimit;
  stopping_ = false;
  written_ = false;
  idle_.push_back(std::move(db));
  checkpointer_ = std::thread(&ConnectionPool::Checkpoints, this, std::move(checkpoints));
  return true;
}

void ConnectionPool::Close() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (checkpointer_.joinable()) checkpointer_.join();
  std::lock_guard lock(mutex_);
  opened_ -= std::min(opened_, idle_.size());
  idle_.clear();
  file_.clear();
  returned_.notify_all();
}

void ConnectionPool::Written() {
  {
    std::lock_guard lock(mutex_);
    if (written_) return;
    written_ = true;
  }
  wake_.notify_all();
}

void ConnectionPool::Checkpoints(std::unique_ptr<engine::sql::Database> db) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Nothing written, nothing to copy: sleep until a commit (or the close) wakes us.
    wake_.wait(lock, [this] { return stopping_ || written_; });
    if (stopping_) break;
    // The commits of the next moments join this checkpoint.
    if (wake_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) break;
    written_ = false;
    lock.unlock();
    // Passive: copies what no reader still needs and never blocks a request.
    {
      std::lock_guard copying(checkpointMutex_);
      db->CheckpointLog();
    }
    lock.lock();
  }
}

void ConnectionPool::BoundLog(engine::sql::Database& writer) {
  std::error_code ec;
  auto size = std::filesystem::file_size(log_, ec);
  if (ec || static_cast<int64_t>(size) <= logSizeLimit_) return;
  // Most of the log is copied already by the checkpoint thread: what is left is what came since
  // its last copy.
  std::lock_guard copying(checkpointMutex_);
  writer.RestartLog(kRestartWait);
}

size_t ConnectionPool::MaxConnections() {
  return std::max<size_t>(4, std::thread::hardware_concurrency() + 2);
}

ConnectionPool::Lease ConnectionPool::Acquire() {
  std::filesystem::path file;
  int64_t logSizeLimit = kLogSizeLimit;
  {
    std::unique_lock lock(mutex_);
    returned_.wait(
        lock, [this] { return file_.empty() || !idle_.empty() || opened_ < MaxConnections(); });
    if (file_.empty()) return {};
    if (!idle_.empty()) {
      auto db = std::move(idle_.back());
      idle_.pop_back();
      return Lease(this, std::move(db));
    }
    file = file_;
    logSizeLimit = logSizeLimit_;
    ++opened_;
  }
  std::string error;
  auto db = Connect(file, logSizeLimit, &error);
  if (!db) {
    std::lock_guard lock(mutex_);
    --opened_;
    returned_.notify_one();
    return {};
  }
  return Lease(this, std::move(db));
}

void ConnectionPool::GiveBack(std::unique_ptr<engine::sql::Database> db) {
  {
    std::lock_guard lock(mutex_);
    if (!file_.empty()) {
      idle_.push_back(std::move(db));
    } else if (opened_ > 0) {
      --opened_;
    }
  }
  returned_.notify_one();
}

}  // namespace server
