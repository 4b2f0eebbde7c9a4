#include "WriteQueue.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace server {

void WriteQueue::Signal::Wait() {
  while (done_.load(std::memory_order_acquire) == 0) {
    // Returns at once when already set, on a wake-up, or spuriously; the loop checks again.
    ::syscall(SYS_futex, &done_, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
  }
}

void WriteQueue::Signal::Set() {
  done_.store(1, std::memory_order_release);
  ::syscall(SYS_futex, &done_, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

void WriteQueue::Start(ConnectionPool::Lease connection) {
  Stop();
  connection_ = std::move(connection);
  stopping_ = false;
  thread_ = std::thread(&WriteQueue::Loop, this);
}

void WriteQueue::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  connection_ = {};
}

nlohmann::json WriteQueue::Run(Job job) {
  nlohmann::json reply;
  RunWork([&](engine::sql::Database& db) { reply = job(db); });
  return reply;
}

void WriteQueue::RunWork(Work work) {
  Pending pending;
  pending.work = std::move(work);
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || !connection_) throw std::runtime_error("the database is closed");
    queue_.push_back(&pending);
  }
  wake_.notify_one();
  pending.done.Wait();
  for (Pending* next : pending.next) {
    if (next) next->done.Set();
  }
  if (pending.error) std::rethrow_exception(pending.error);
}

void WriteQueue::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    std::vector<Pending*> batch;
    while (!queue_.empty() && batch.size() < kBatchMax) {
      batch.push_back(queue_.front());
      queue_.pop_front();
    }
    lock.unlock();
    RunBatch(batch);
    // Its requests are on their way; the next batch waits while the log is started over.
    connection_.BoundLog();
    lock.lock();
  }
}

void WriteQueue::RunBatch(std::vector<Pending*>& batch) {
  engine::sql::Database& db = connection_.db();
  engine::sql::Transaction all(db);
  for (size_t i = 0; i < batch.size() && all.ok(); ++i) {
    // Nested in the batch's transaction, this is the request's own savepoint.
    engine::sql::Transaction own(db);
    try {
      batch[i]->work(db);
      own.Commit();
    } catch (...) {
      batch[i]->error = std::current_exception();
    }
  }
  bool committed = all.ok() && all.Commit();
  if (committed) connection_.Written();
  auto failed = std::make_exception_ptr(std::runtime_error("the writes could not be committed"));
  for (size_t i = 0; i < batch.size(); ++i) {
    if (!committed) batch[i]->error = failed;
    for (size_t k = 0; k < kFanOut; ++k) {
      size_t child = kFanOut * i + 1 + k;
      batch[i]->next[k] = child < batch.size() ? batch[child] : nullptr;
    }
  }
  // The last touch of the batch: from here its requests wake each other and return.
  batch[0]->done.Set();
}

}  // namespace server
