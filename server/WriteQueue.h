#pragma once
// Every request that writes runs on one writer thread, in turn: SQLite has one writer at a time,
// and handing a lock from thread to thread costs more than the writes themselves. Requests that
// arrive while a batch runs wait for the next one, and each batch is one transaction in which
// every request has a savepoint of its own: a request that fails or throws undoes only its own
// changes, and the commit (with its file locks and log write) is paid once per batch. Once a
// batch is committed the writer wakes only its first request; each woken request wakes several
// more (kFanOut) before it goes on, so the writer is back at the next batch at once instead of
// waking every waiting thread itself (a wake-up costs about as much as a small write). Between
// batches the writer keeps the database's log within its limit (ConnectionPool::BoundLog).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ConnectionPool.h"

namespace server {

class WriteQueue {
 public:
  using Job = std::function<nlohmann::json(engine::sql::Database&)>;
  // A job that keeps what it found in its caller's variables (they outlive the call), so the
  // reply can be built on the caller's own thread and the writer does only the writing.
  using Work = std::function<void(engine::sql::Database&)>;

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
  // The same for `work`, which answers nothing: returns once its batch is committed.
  void RunWork(Work work);

 private:
  // A one-time wake-up on a process-private futex of its own. The library's semaphore waits on a
  // shared one, whose every wake-up takes the process's memory map lock, which the many request
  // threads' allocations keep busy; a mutex and condition variable, woken under the mutex, make
  // the woken thread wait once more for the mutex its waker still holds.
  class Signal {
   public:
    void Wait();
    // The waiting thread may return (and the signal end) as soon as it is set: the wake-up after
    // it touches only the futex's address, which at worst wakes a later wait there, and every
    // wait checks again.
    void Set();

   private:
    std::atomic<uint32_t> done_{0};
  };
  // How many requests each woken request wakes in turn: a wide tree is a shallow one, and on a
  // busy machine every level of it waits for a core.
  static constexpr size_t kFanOut = 8;
  // Lives on the waiting thread's stack until its reply is taken.
  struct Pending {
    Work work;
    std::exception_ptr error;
    Signal done;
    Pending* next[kFanOut] = {};  // the requests this one wakes once woken
  };
  void Loop();
  void RunBatch(std::vector<Pending*>& batch);

  static constexpr size_t kBatchMax = 256;
  ConnectionPool::Lease connection_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending*> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
