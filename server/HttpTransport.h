#pragma once
// How the stand-in server meets its connections, built on cpp-httplib's server:
// - a worker pool that grows while every worker is busy (up to kMaxWorkers) and shrinks again,
//   so slow or idle keep-alive connections cannot take the workers other clients need;
// - per connection a stream whose every read waits at most the read time-out and whose request
//   must arrive whole within kRequestDeadline, so a client sending a byte now and then is cut off;
// - an idle keep-alive connection is closed after kKeepAliveIdle and after kKeepAliveRequests
//   requests, and at once when the server stops;
// - request bodies read through a receiver that stops at a cap as the bytes arrive (chunked
//   uploads too), after which the connection is closed.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

inline constexpr size_t kMinWorkers = 8;
inline constexpr size_t kMaxWorkers = 1024;
inline constexpr std::chrono::milliseconds kRequestDeadline{10000};
inline constexpr std::chrono::milliseconds kReadTimeout{5000};
inline constexpr std::chrono::milliseconds kKeepAliveIdle{5000};
inline constexpr size_t kKeepAliveRequests = 1000;

class ElasticPool : public httplib::TaskQueue {
 public:
  ElasticPool(size_t minWorkers, size_t maxWorkers,
              std::chrono::milliseconds idleExit = std::chrono::seconds(30));
  ~ElasticPool() override;
  void enqueue(std::function<void()> job) override;
  void shutdown() override;
  size_t workers();

 private:
  void Work();
  void JoinExited(std::unique_lock<std::mutex>& lock);

  const size_t min_, max_;
  const std::chrono::milliseconds idleExit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::map<std::thread::id, std::thread> threads_;
  std::vector<std::thread::id> exited_;
  size_t idle_ = 0;
  bool shutdown_ = false;
};

class HttpServer : public httplib::Server {
 public:
  HttpServer();
  // The connection of the request now handled on this thread closes after its reply (the rest
  // of its body, if any, is never read as a request). Adds "Connection: close" to the reply.
  static void CloseAfterReply(httplib::Response& res);

 private:
  bool process_and_close_socket(socket_t sock) override;
};

enum class BodyRead { Complete, TooLarge, Broken };

// Reads the body of `req` into `body`, refusing it as soon as more than `cap` bytes have come.
// A request without a length and not chunked has no body.
BodyRead ReadBody(const httplib::Request& req, const httplib::ContentReader& reader, size_t cap,
                  std::string& body);

}  // namespace server
