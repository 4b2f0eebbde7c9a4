#include "WriteQueue.h"

#include <stdexcept>

namespace server {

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
  std::future<nlohmann::json> reply;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || !connection_) throw std::runtime_error("the database is closed");
    queue_.push_back({std::move(job), {}});
    reply = queue_.back().reply.get_future();
  }
  wake_.notify_one();
  return reply.get();
}

void WriteQueue::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    std::deque<Pending> batch;
    while (!queue_.empty() && batch.size() < kBatchMax) {
      batch.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    lock.unlock();
    RunBatch(batch);
    lock.lock();
  }
}

void WriteQueue::RunBatch(std::deque<Pending>& batch) {
  engine::sql::Database& db = connection_.db();
  std::vector<nlohmann::json> replies(batch.size());
  std::vector<std::exception_ptr> errors(batch.size());
  engine::sql::Transaction all(db);
  for (size_t i = 0; i < batch.size() && all.ok(); ++i) {
    // Nested in the batch's transaction, this is the request's own savepoint.
    engine::sql::Transaction own(db);
    try {
      replies[i] = batch[i].job(db);
      own.Commit();
    } catch (...) {
      errors[i] = std::current_exception();
    }
  }
  bool committed = all.ok() && all.Commit();
  if (committed) connection_.Written();
  for (size_t i = 0; i < batch.size(); ++i) {
    if (errors[i] && committed)
      batch[i].reply.set_exception(errors[i]);
    else if (!committed)
      batch[i].reply.set_exception(
          std::make_exception_ptr(std::runtime_error("the writes could not be committed")));
    else
      batch[i].reply.set_value(std::move(replies[i]));
  }
}

}  // namespace server
