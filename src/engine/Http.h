#pragma once
// HTTP GET and form POST through cpp-httplib's client (the library the stand-in server is built
// on), each transfer on one of the client's few threads; Poll() (once per frame, from the engine's
// Input phase) marks the finished ones done and runs their callbacks on the caller's thread. TLS
// certificate and host checks are always on; plain http:// is accepted only for loopback
// addresses. Every transfer has a time limit, counted (monotonic clock) from the moment a thread
// sends it, not from its queueing; one past it is aborted.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Ordered form fields; a name may repeat.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  enum class Method { Get, PostForm };
  Method method = Method::Get;
  std::string url;
  HttpForm form;
  // Seconds from its sending after which the transfer is aborted; none: kDefaultTimeLimit.
  std::optional<double> timeLimit;
  double connectTimeout = 30;
};

class HttpClient;

// One transfer. The client and its holder share it; once done it never changes again.
class HttpTransfer {
 public:
  bool done() const { return done_; }
  // Empty unless the transfer failed: connection, TLS, time limit, abort or an HTTP error status.
  const std::string& error() const { return error_; }
  bool timedOut() const { return timedOut_; }
  long status() const { return status_; }
  // The reply body as received (text or binary).
  const std::string& text() const { return body_; }
  std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
  const std::string& url() const { return url_; }
  const HttpForm& form() const { return form_; }
  // Stops the transfer now; it becomes done with the error "aborted".
  void Abort();

  // Called once when the transfer is done, only while `owner` is alive (an empty handle means
  // no owner check). Replaces an earlier callback.
  void OnDone(std::function<void(const HttpTransfer&)> call, Handle<Object> owner = {});

 private:
  friend class HttpClient;
  void Finish(std::string error);

  HttpClient* client_ = nullptr;
  std::shared_ptr<struct HttpWork> work_;  // what its thread fills in
  std::string url_;
  HttpForm form_;
  std::string body_;
  std::string error_;
  std::optional<double> timeLimit_;
  long status_ = 0;
  bool done_ = false;
  bool timedOut_ = false;
  bool hasOwner_ = false;
  Handle<Object> owner_;
  std::function<void(const HttpTransfer&)> onDone_;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client every engine polls.
  static HttpClient& Shared();

  // Never answers none: a request that cannot be sent is answered done with its error.
  std::shared_ptr<HttpTransfer> Start(HttpRequest request);
  // Moves every transfer on and drains all finished ones; runs done callbacks.
  void Poll();
  // Sleeps until a transfer has something to do or `milliseconds` pass (the idle window, tools
  // and benchmarks); true when one had.
  bool Wait(int milliseconds);
  size_t running() const { return running_.size(); }
  // Aborts every running transfer and closes the connections kept open for reuse (before a
  // server the client talks to is stopped, so the server need not wait for them to time out).
  void CloseConnections();

  // "a=1&b=x%20y": names and values percent-encoded, order and repeats kept.
  static std::string EncodeForm(const HttpForm& form);
  // True for http(s) addresses whose scheme is allowed: https anywhere, http only to loopback.
  static bool AllowedUrl(const std::string& url, std::string* why = nullptr);
  static bool IsLoopbackHost(const std::string& host);
  // Every later request to the place of `origin` (scheme, host and port), of any client,
  // carries the header `name: value`; an empty value stops it. False for an unreadable origin.
  static bool SendWith(const std::string& origin, const std::string& name,
                       const std::string& value);

  // The largest reply the game reads (a restore record is well under 1 MiB); a longer one fails
  // the transfer. Kept small since every transfer of a busy start buffers its reply at once.
  static constexpr size_t kMaxReplyBytes = 2u << 20;
  // Transfers run at once, each on a thread of the client; more wait their turn (a busy start
  // sends a score of requests together, and every thread holds its own stack and buffers).
  static constexpr size_t kThreads = 4;
  // A transfer unanswered this long is stalled: it no longer counts against kThreads, so a
  // server holding a few requests does not keep the rest from going out. kMaxThreads bounds
  // the threads all the same.
  static constexpr double kStallSeconds = 0.5;
  static constexpr size_t kMaxThreads = 32;
  // The limit of a transfer that names none (a reply is at most kMaxReplyBytes).
  static constexpr double kDefaultTimeLimit = 60;

 private:
  friend class HttpTransfer;
  void Remove(HttpTransfer& t);
  void AddThreads(double now);
  void RunCallback(HttpTransfer& t);

  std::shared_ptr<struct HttpInbox> inbox_;  // where the threads say a transfer ended
  std::vector<std::shared_ptr<HttpTransfer>> running_;
};

}  // namespace engine
