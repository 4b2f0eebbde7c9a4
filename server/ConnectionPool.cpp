#include "ConnectionPool.h"

#include <chrono>

namespace server {
namespace {
constexpr auto kCheckpointEvery = std::chrono::milliseconds(100);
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
                                                               std::string* error) {
  auto db = engine::sql::Database::Open(file, engine::sql::Database::Mode::ReadWriteCreate, error);
  if (!db || !db->Check()) {
    if (db && error) *error = db->lastError();
    return nullptr;
  }
  // Commits reach the log without waiting for the disk (a crash loses at most the last ones,
  // never the file), and the log is copied back by the checkpoint thread alone.
  if (!db->ExecScript("PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;")) {
    if (error) *error = db->lastError();
    return nullptr;
  }
  return db;
}

bool ConnectionPool::Open(const std::filesystem::path& file, std::string* error) {
  Close();
  auto db = Connect(file, error);
  if (!db || !db->ExecScript("PRAGMA journal_mode = WAL;")) {
    if (db && error) *error = db->lastError();
    return false;
  }
  auto checkpoints = Connect(file, error);
  if (!checkpoints) return false;
  std::lock_guard lock(mutex_);
  file_ = file;
  stopping_ = false;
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
  idle_.clear();
  file_.clear();
}

void ConnectionPool::Checkpoints(std::unique_ptr<engine::sql::Database> db) {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
    lock.unlock();
    // Passive: copies what no reader still needs and never blocks a request.
    db->ExecScript("PRAGMA wal_checkpoint(PASSIVE);");
    lock.lock();
  }
}

ConnectionPool::Lease ConnectionPool::Acquire() {
  std::filesystem::path file;
  {
    std::lock_guard lock(mutex_);
    if (file_.empty()) return {};
    if (!idle_.empty()) {
      auto db = std::move(idle_.back());
      idle_.pop_back();
      return Lease(this, std::move(db));
    }
    file = file_;
  }
  std::string error;
  auto db = Connect(file, &error);
  if (!db) return {};
  return Lease(this, std::move(db));
}

void ConnectionPool::GiveBack(std::unique_ptr<engine::sql::Database> db) {
  std::lock_guard lock(mutex_);
  if (!file_.empty()) idle_.push_back(std::move(db));
}

}  // namespace server
