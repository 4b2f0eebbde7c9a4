#pragma once
// How the stand-in server meets its connections, built on cpp-httplib's server:
// - a worker pool that grows while every worker is busy (up to kMaxWorkers) and shrinks again,
//   so slow or idle keep-alive connections cannot take the workers other clients need; a new
//   connection's first look (a few milliseconds at most) adds a worker only up to
//   kConnectionWorkers, past which new connections wait their turn: a flood of them, most of
//   whose uploads the budget refuses, is gone through by a few workers rather than a thread each,
//   and only requests that arrived whole (which the budget admitted) grow the pool further;
// - per connection a stream whose every read waits at most the read time-out and whose request
//   must arrive whole within kRequestDeadline, so a client sending a byte now and then is cut off;
// - a connection holds a worker only while a request that has arrived whole is answered (or for
//   kHoldIdle while its next request comes, head and body): an idle keep-alive connection, and
//   one whose request is still coming in (however slowly), is parked
//   with the others on one polling thread that reads ahead what arrives (no further than the
//   body its head declares), and handed back to the pool once its request is all there, or at
//   once when its declared body is one a worker refuses unread; the parking thread itself
//   answers "100 Continue" to a client that waits for it before sending its body. A request
//   still incomplete kRequestDeadline after its first bytes is cut off there. Idle connections are
//   therefore kept for long (kKeepAliveIdle), since a client that reuses one the server has just
//   closed loses its request; they close after kKeepAliveRequests requests, beyond kMaxParked idle
//   ones (the longest idle first), and at once when the server stops;
// - what requests hold while they are read, by a worker or the parking thread, is counted in one
//   budget (RequestBudget.h: kMaxHeldBytes in all, a share of it per client address) before it
//   is read: a request the budget has no room for is refused ("503", then closed) rather than
//   have the server grow, whether it comes slowly or all at once. A connection's buffers grown
//   for a long request are let go after it, and the allocator's free memory once a burst is over;
// - a connection closed after its reply (a refused upload) is lingered on by the parking thread,
//   not a worker: the client's further bytes are read and dropped for a while (kLingerTime), so
//   the reply is not lost to a reset, without a worker waiting on each such client;
// - a reply, which the library writes in pieces, is sent in one piece (64 KiB at a time);
// - request bodies read through a receiver that stops at a cap as the bytes arrive (chunked
//   uploads too), after which the connection is closed.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "RequestBudget.h"

namespace server {

inline constexpr size_t kMinWorkers = 8;
inline constexpr size_t kConnectionWorkers = 32;
// A worker for each longest upload the budget admits at once (kMaxHeldBytes over the 1 MiB a
// form may hold) beside those new connections may start: a flood of uploads the budget mostly
// refuses does not take the pool past what it admits, and slow answers still find workers.
inline constexpr size_t kMaxWorkers = 64 + kConnectionWorkers;
inline constexpr std::chrono::milliseconds kRequestDeadline{10000};
inline constexpr std::chrono::milliseconds kReadTimeout{5000};
inline constexpr std::chrono::milliseconds kKeepAliveIdle{60000};
// How long a worker waits for the next request of its connection, whole, before parking it: a
// busy client's next request comes within this, and parking it would cost a hand-over each time.
inline constexpr std::chrono::milliseconds kHoldIdle{5};
inline constexpr size_t kKeepAliveRequests = 1000;
inline constexpr size_t kMaxParked = 4096;
// What the requests being read may hold together, and the most of it the clients of one host may
// hold (a quarter, and never more than half of what the other hosts leave: RequestBudget.h).
inline constexpr size_t kMaxHeldBytes = 64u << 20;
inline constexpr size_t kAddressShares = 4;
inline constexpr std::chrono::milliseconds kLingerTime{1000};
// The longest request head read ahead; a connection whose head runs longer is closed.
inline constexpr size_t kReadAheadMax = 256u << 10;
// What a chunked body may add to its length in chunk lines before a worker takes it unfinished.
inline constexpr size_t kChunkFraming = 64u << 10;

class ElasticPool : public httplib::TaskQueue {
 public:
  // `connectionWorkers`: the most workers that new connections (enqueue) may start.
  ElasticPool(size_t minWorkers, size_t maxWorkers, size_t connectionWorkers = kConnectionWorkers,
              std::chrono::milliseconds idleExit = std::chrono::seconds(30));
  ~ElasticPool() override;
  // A new connection, from the library's accepting loop.
  void enqueue(std::function<void()> job) override;
  // A request that has arrived whole: it goes first, and adds a worker whenever none is free.
  void EnqueueArrived(std::function<void()> job);
  void shutdown() override;
  size_t workers();
  // Whether jobs wait with no worker free for them.
  bool backlog() const { return backlog_.load(std::memory_order_relaxed); }
  // Called once as the pool shuts down, before its workers are joined.
  std::function<void()> onShutdown;

 private:
  void Work();
  void JoinExited(std::unique_lock<std::mutex>& lock);
  // Adds a worker when every one is busy and fewer than `most` run; under the lock.
  void Grow(size_t most);

  const size_t min_, max_, connectionMax_;
  const std::chrono::milliseconds idleExit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::map<std::thread::id, std::thread> threads_;
  std::vector<std::thread::id> exited_;
  size_t idle_ = 0;
  std::atomic<bool> backlog_{false};
  bool shutdown_ = false;
};

class HttpServer : public httplib::Server {
 public:
  // `maxBody`: the longest request body the handlers take (a longer one is refused unread).
  // `maxHeldBytes`, `maxHeldPerAddress`: what requests being read may hold together, and those
  // of one client address (see kMaxHeldBytes).
  explicit HttpServer(size_t maxWorkers = kMaxWorkers, size_t maxBody = kReadAheadMax,
                      size_t maxHeldBytes = kMaxHeldBytes,
                      size_t maxHeldPerAddress = kMaxHeldBytes / kAddressShares);
  ~HttpServer() override;
  // The connection of the request now handled on this thread closes after its reply (the rest
  // of its body, if any, is never read as a request). Adds "Connection: close" to the reply.
  static void CloseAfterReply(httplib::Response& res);
  size_t parked();
  const RequestBudget& budget() const { return budget_; }
  // The library listens with a backlog of 5: a burst of new connections beyond it has its
  // handshakes dropped and retried a second later. Called once bound, it takes the system's most.
  void WidenBacklog();
  // Closes an address that was bound but is not being listened on (stop() only ends a listen).
  void CloseUnlistened();

 private:
  using Clock = std::chrono::steady_clock;
  struct Parked {
    int sock;
    size_t requestsLeft;
    Clock::time_point since;
    std::string pending;             // the part of the next request that has arrived
    Clock::time_point requestSince;  // when its first bytes came
    // Closed after a reply, its further bytes dropped until kLingerTime after `since`.
    bool lingering = false;
    size_t dropped = 0;
    // What it counts for in the budget; once its head has come (accepted), the length the
    // request may reach, else what it holds.
    RequestBudget::Share share;
    bool accepted = false;
  };
  bool process_and_close_socket(socket_t sock) override;
  void Serve(int sock, size_t requestsLeft, std::string pending, Clock::time_point requestSince,
             RequestBudget::Share share);
  void Park(int sock, size_t requestsLeft, std::string pending, Clock::time_point requestSince,
            RequestBudget::Share share, bool lingering = false);
  void Parking();
  // Answers "100 Continue" for a parked request whose client waits for it (the Expect line is
  // taken out, so the worker does not answer it again); false when the connection failed.
  bool AnswerContinue(Parked& p) const;
  // Answers a request refused for the budget and turns its connection to
  // lingering; false when it failed and was closed.
  bool Refuse(Parked& p) const;
  // Reads and drops what a lingering connection's client sent; false once it closed, failed or
  // sent all it may.
  bool Drop(Parked& p) const;
  bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

  RequestBudget budget_;  // first made, last gone: every connection's share refers to it
  std::mutex parkMutex_;
  std::vector<Parked> incoming_;
  ElasticPool* pool_ = nullptr;  // the running pool, under parkMutex_
  size_t parkedCount_ = 0;
  bool quit_ = false;
  int wakeFd_ = -1;
  std::thread parker_;
  size_t maxWorkers_;
  size_t maxBody_;
};

enum class Arrival {
  Coming,      // keep reading ahead
  Whole,       // a worker answers it: all there, or a body refused unread
  Unreadable,  // a head longer than kReadAheadMax
};
// How far the request at the start of `bytes` has come: its head and, by its length or its last
// chunk, its body (a chunked body longer than `maxBody` is the worker's to refuse).
Arrival RequestArrived(std::string_view bytes, size_t maxBody);
// For a request whose head asks "Expect: 100-continue" and whose body the server would take but
// has not come: takes the Expect line out of `bytes` and says the client must be told to go on.
bool TakeExpectContinue(std::string& bytes, size_t maxBody);

enum class BodyRead { Complete, TooLarge, Broken };

// Reads the body of `req` into `body`, refusing it as soon as more than `cap` bytes have come.
// A request without a length and not chunked has no body.
BodyRead ReadBody(const httplib::Request& req, const httplib::ContentReader& reader, size_t cap,
                  std::string& body);

}  // namespace server
