#pragma once
// Every request that writes runs on one writer thread, in turn: SQLite has one writer at a time,
// and handing a lock from thread to thread costs more than the writes themselves. Requests that
// arrive while a batch runs wait for the next one, and each batch is one transaction in which
// every request has a savepoint of its own: a request that fails or throws undoes only its own
// changes, and the commit (with its file locks and log write) is paid once per batch.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ConnectionPool.h"

namespace server {

class WriteQueue {
 public:
  using Job = std::function<nlohmann::json(engine::sql::Database&)>;

  WriteQueue() = default;
  ~WriteQueue() { Stop(); }
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  // Writes through `connection` until Stop.
  void Start(ConnectionPool::Lease connection);
  void Stop();
  // Runs `job` on the writer and answers its reply once its batch is committed; rethrows what
  // the job threw, and throws when the batch could not be committed.
  nlohmann::json Run(Job job);

 private:
  struct Pending {
    Job job;
    std::promise<nlohmann::json> reply;
  };
  void Loop();
  void RunBatch(std::deque<Pending>& batch);

  static constexpr size_t kBatchMax = 64;
  ConnectionPool::Lease connection_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
