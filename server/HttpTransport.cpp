#include "HttpTransport.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

thread_local bool tl_closeAfterReply = false;
// The pool whose worker this thread is.
thread_local ElasticPool* tl_pool = nullptr;

constexpr std::chrono::milliseconds kWriteTimeout{5000};
// What a reply gathers before it is sent even though more of it is coming.
constexpr size_t kWriteGather = 64u << 10;
// After a refused upload the client may still be sending: its bytes are read and dropped for a
// while (kLingerTime, at most this many), so the reply is not lost to a reset, then it goes.
constexpr size_t kLingerBytes = 4u << 20;
// A connection's buffers past this, grown for a long request, are let go after it.
constexpr size_t kKeptBuffer = 64u << 10;

// The answer to a slow request refused for the parked requests' cap.
constexpr std::string_view kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
    "Content-Length: 38\r\nConnection: close\r\n\r\n"
    "{\"status\":false,\"error\":\"server busy\"}";

bool WaitFor(int sock, short events, std::chrono::milliseconds wait) {
  if (wait.count() <= 0) return false;
  pollfd p{sock, events, 0};
  int rc;
  do {
    rc = ::poll(&p, 1, static_cast<int>(wait.count()));
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

void Address(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  int rc = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
                : ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  if (rc != 0) return;
  char host[NI_MAXHOST], serv[NI_MAXSERV];
  if (::getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, serv, sizeof serv,
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host;
    port = std::atoi(serv);
  }
}

std::chrono::milliseconds Left(Clock::time_point until) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// What the head of the request at the start of `bytes` says of its body, once it is all there.
struct Head {
  bool complete = false;
  size_t bytes = 0;  // the head with its blank line
  std::optional<uint64_t> length;
  bool lengthUnreadable = false;
  bool chunked = false;
  size_t expectAt = 0, expectEnd = 0;  // the "Expect: 100-continue" line, if any
};

Head ReadHead(std::string_view bytes) {
  Head h;
  size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return h;
  h.complete = true;
  h.bytes = headEnd + 4;
  std::string_view head = bytes.substr(0, headEnd + 2);
  for (size_t at = head.find("\r\n"); at != std::string_view::npos;
       at = head.find("\r\n", at + 2)) {
    std::string_view line = head.substr(at + 2);
    line = line.substr(0, line.find("\r\n"));
    if (StartsWithNoCase(line, "content-length:")) {
      std::string_view value = line.substr(15);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
      uint64_t n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || value.empty())
        h.lengthUnreadable = true;
      else
        h.length = n;
    } else if (StartsWithNoCase(line, "transfer-encoding:") &&
               line.find("chunked") != std::string_view::npos) {
      h.chunked = true;
    } else if (StartsWithNoCase(line, "expect:") && line.size() >= 19 &&
               StartsWithNoCase(line.substr(line.size() - 12), "100-continue")) {
      h.expectAt = at + 2;
      h.expectEnd = at + 2 + line.size() + 2;
    }
  }
  return h;
}

// Whether the request at the start of `bytes` has its whole head and its body should follow at
// once: the client does not wait for "100 Continue" before sending it.
bool BodyFollows(std::string_view bytes) {
  Head h = ReadHead(bytes);
  return h.complete && h.expectEnd == 0;
}

// How far the request with head `h` may be read ahead: its head, then no further than the body
// it declares. A body past `maxBody` is not waited for: a worker refuses it at once.
size_t ReadLimit(const Head& h, size_t maxBody) {
  if (!h.complete) return kReadAheadMax;
  if (h.chunked) return h.bytes + maxBody + kChunkFraming;
  if (h.lengthUnreadable || (h.length && *h.length > maxBody)) return h.bytes;
  return h.bytes + static_cast<size_t>(h.length.value_or(0));
}

size_t ReadLimit(std::string_view bytes, size_t maxBody) {
  return ReadLimit(ReadHead(bytes), maxBody);
}

// What a request counts for against the budget: once its head has come, the length it may
// reach (so its body is read without asking again), before that what it holds.
size_t Commitment(std::string_view bytes, size_t maxBody) {
  Head h = ReadHead(bytes);
  return h.complete ? ReadLimit(h, maxBody) : bytes.size();
}

enum class ReadResult {
  Open,
  Closed,  // the peer has closed or failed
  Full,    // more has come than the budget lets the request hold
};

// Reads what has arrived on `sock` into `into` without waiting, no further than its request's
// ReadLimit, each piece counted in `share` before it is read.
ReadResult ReadAhead(int sock, std::string& into, size_t maxBody, RequestBudget::Share& share) {
  char chunk[16384];
  for (;;) {
    Head h = ReadHead(into);
    size_t limit = ReadLimit(h, maxBody);
    if (into.size() >= limit) return ReadResult::Open;
    size_t want = std::min(sizeof chunk, limit - into.size());
    if (!share.Cover(h.complete ? limit : into.size() + want)) return ReadResult::Full;
    ssize_t n = ::recv(sock, chunk, want, MSG_DONTWAIT);
    if (n > 0) {
      into.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // What was counted for a piece that did not come is given back (a head still coming).
    if (!h.complete) share.Cover(into.size());
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? ReadResult::Open
                                                              : ReadResult::Closed;
  }
}

}  // namespace

Arrival RequestArrived(std::string_view bytes, size_t maxBody) {
  Head h = ReadHead(bytes);
  if (!h.complete) return bytes.size() >= kReadAheadMax ? Arrival::Unreadable : Arrival::Coming;
  // A body refused before it is read needs no waiting for.
  if (h.lengthUnreadable || (!h.chunked && h.length && *h.length > maxBody)) return Arrival::Whole;
  if (bytes.size() >= ReadLimit(bytes, maxBody)) return Arrival::Whole;
  if (h.chunked) {
    std::string_view body = bytes.substr(h.bytes);
    return body.size() >= 5 && body.substr(body.size() - 5) == "0\r\n\r\n" ? Arrival::Whole
                                                                           : Arrival::Coming;
  }
  return Arrival::Coming;
}

bool TakeExpectContinue(std::string& bytes, size_t maxBody) {
  Head h = ReadHead(bytes);
  if (!h.complete || h.expectEnd == 0) return false;
  // Refused unread, or sent already: the worker answers the request as it stands.
  if (h.lengthUnreadable || (!h.chunked && h.length && *h.length > maxBody)) return false;
  std::string without = bytes.substr(0, h.expectAt) + bytes.substr(h.expectEnd);
  if (RequestArrived(without, maxBody) == Arrival::Whole) return false;
  bytes = std::move(without);
  return true;
}

namespace {

// One connection's stream: buffered reads (httplib reads request lines a byte at a time), each
// wait bounded by the read time-out and by what is left of the request's deadline.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int sock, std::function<bool()> stopping, std::string pending, size_t maxBody)
      : sock_(sock),
        stopping_(std::move(stopping)),
        buffer_(std::move(pending)),
        maxBody_(maxBody) {}

  // Takes in what has arrived of the next request, without waiting, as far as `share` lets it.
  ReadResult ReadAvailable(RequestBudget::Share& share) {
    buffer_.erase(0, pos_);
    pos_ = 0;
    return ReadAhead(sock_, buffer_, maxBody_, share);
  }
  // After a request: buffers grown for a long one are let go rather than kept at that size.
  void Release() {
    if (buffer_.capacity() > kKeptBuffer) {
      std::string(buffered()).swap(buffer_);
      pos_ = 0;
    }
    if (out_.capacity() > kKeptBuffer) std::string().swap(out_);
  }
  // The bytes read but not yet taken by a request.
  std::string_view buffered() const { return std::string_view(buffer_).substr(pos_); }
  std::string TakeBuffered() {
    std::string out = buffer_.substr(pos_);
    buffer_.clear();
    pos_ = 0;
    return out;
  }

  void StartRequest() { deadline_ = Clock::now() + kRequestDeadline; }

  // Whether the next request has begun (or the peer closed) within `wait`.
  bool NextRequestWithin(std::chrono::milliseconds wait) const {
    if (pos_ < buffer_.size()) return true;
    if (wait.count() > 0) return WaitFor(sock_, POLLIN, wait);
    pollfd p{sock_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }

  // Whether more of the request came within `wait` (or the peer closed).
  bool MoreWithin(std::chrono::milliseconds wait) const { return WaitFor(sock_, POLLIN, wait); }

  bool is_readable() const override {
    return pos_ < buffer_.size() || (Flush() && WaitReadable(ReadWait()));
  }
  bool is_writable() const override { return WaitFor(sock_, POLLOUT, kWriteTimeout); }

  ssize_t read(char* ptr, size_t size) override {
    if (pos_ == buffer_.size()) {
      // What was written must be out before waiting on the client (a "100 Continue").
      if (!Flush() || !WaitReadable(ReadWait())) return -1;
      char chunk[4096];
      ssize_t n;
      do {
        n = ::recv(sock_, chunk, sizeof chunk, 0);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) return n;
      buffer_.assign(chunk, static_cast<size_t>(n));
      pos_ = 0;
    }
    size_t n = std::min(size, buffer_.size() - pos_);
    std::memcpy(ptr, buffer_.data() + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }

  // A reply is written in pieces (its head, then its body): they are gathered and sent
  // together, so the client gets one packet and wakes once.
  ssize_t write(const char* ptr, size_t size) override {
    out_.append(ptr, size);
    if (out_.size() >= kWriteGather && !Flush()) return -1;
    return static_cast<ssize_t>(size);
  }

  // Sends what was written; false (dropping it) once the connection failed or stayed full for
  // the write time-out.
  bool Flush() const {
    size_t sent = 0;
    while (sent < out_.size()) {
      ssize_t n =
          ::send(sock_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
          WaitFor(sock_, POLLOUT, kWriteTimeout))
        continue;
      out_.clear();
      return false;
    }
    out_.clear();
    return true;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(sock_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(sock_, false, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  // Waits in slices, so a read under way gives up soon after the server stops.
  bool WaitReadable(std::chrono::milliseconds wait) const {
    auto end = Clock::now() + wait;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return false;
      if (WaitFor(sock_, POLLIN, std::min(left, std::chrono::milliseconds(100)))) return true;
      if (stopping_()) return false;
    }
  }

  std::chrono::milliseconds ReadWait() const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    return std::min(left, kReadTimeout);
  }

  int sock_;
  std::function<bool()> stopping_;
  Clock::time_point deadline_ = Clock::now() + kRequestDeadline;
  std::string buffer_;
  size_t pos_ = 0;
  size_t maxBody_;
  mutable std::string out_;  // written, not yet sent
};

}  // namespace

// ------------------------------------------------------------------ pool

ElasticPool::ElasticPool(size_t minWorkers, size_t maxWorkers, size_t connectionWorkers,
                         std::chrono::milliseconds idleExit)
    : min_(minWorkers),
      max_(std::max(minWorkers, maxWorkers)),
      connectionMax_(std::clamp(connectionWorkers, minWorkers, max_)),
      idleExit_(idleExit) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < min_; ++i) {
    std::thread t([this] { Work(); });
    threads_.emplace(t.get_id(), std::move(t));
  }
}

ElasticPool::~ElasticPool() {
  shutdown();
}

size_t ElasticPool::workers() {
  std::lock_guard lock(mutex_);
  return threads_.size() - exited_.size();
}

void ElasticPool::JoinExited(std::unique_lock<std::mutex>&) {
  for (auto id : exited_) {
    auto it = threads_.find(id);
    if (it == threads_.end()) continue;
    it->second.join();  // it has left Work and holds nothing
    threads_.erase(it);
  }
  exited_.clear();
}

void ElasticPool::enqueue(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  JoinExited(lock);
  jobs_.push_back(std::move(job));
  // Every waiting worker has a job already: one more worker (up to the few a new connection's
  // first look may start), so the connection is looked at soon however many others are slow.
  Grow(connectionMax_);
  lock.unlock();
  wake_.notify_one();
}

void ElasticPool::EnqueueArrived(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  JoinExited(lock);
  // Ahead of the connections still to be looked at: it is ready, and admitted by the budget.
  jobs_.push_front(std::move(job));
  Grow(max_);
  lock.unlock();
  wake_.notify_one();
}

void ElasticPool::Grow(size_t most) {
  backlog_ = jobs_.size() > idle_;
  if (jobs_.size() > idle_ && threads_.size() - exited_.size() < most) {
    std::thread t([this] { Work(); });
    threads_.emplace(t.get_id(), std::move(t));
  }
}

void ElasticPool::Work() {
  tl_pool = this;
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    bool woken = wake_.wait_for(lock, idleExit_, [&] { return shutdown_ || !jobs_.empty(); });
    --idle_;
    if (!jobs_.empty()) {
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      backlog_ = jobs_.size() > idle_;
      lock.unlock();
      job();
      lock.lock();
      continue;
    }
    if (shutdown_) return;
    if (!woken && threads_.size() - exited_.size() > min_) {
      exited_.push_back(std::this_thread::get_id());
      return;
    }
  }
}

void ElasticPool::shutdown() {
  std::function<void()> notify;
  std::map<std::thread::id, std::thread> all;
  {
    std::lock_guard lock(mutex_);
    notify.swap(onShutdown);
  }
  if (notify) notify();
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
    all.swap(threads_);
    exited_.clear();
  }
  wake_.notify_all();
  for (auto& [id, t] : all) {
    if (t.joinable()) t.join();
  }
}

// ------------------------------------------------------------------ server

HttpServer::HttpServer(size_t maxWorkers, size_t maxBody, size_t maxHeldBytes,
                       size_t maxHeldPerAddress)
    : budget_(maxHeldBytes, maxHeldPerAddress), maxWorkers_(maxWorkers), maxBody_(maxBody) {
  new_task_queue = [this] {
    auto* pool = new ElasticPool(std::min(kMinWorkers, maxWorkers_), maxWorkers_);
    pool->onShutdown = [this] {
      {
        std::lock_guard lock(parkMutex_);
        pool_ = nullptr;
      }
      // The parking thread sleeps until something is due: it has connections to close.
      uint64_t one = 1;
      [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
    };
    std::lock_guard lock(parkMutex_);
    pool_ = pool;
    return pool;
  };
  // Only what the reply's Keep-Alive header says: the connection loop below keeps to them.
  set_keep_alive_max_count(kKeepAliveRequests);
  set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(kKeepAliveIdle).count());
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  parker_ = std::thread([this] { Parking(); });
}

HttpServer::~HttpServer() {
  {
    std::lock_guard lock(parkMutex_);
    quit_ = true;
  }
  uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
  if (parker_.joinable()) parker_.join();
  ::close(wakeFd_);
}

void HttpServer::CloseAfterReply(httplib::Response& res) {
  tl_closeAfterReply = true;
  res.set_header("Connection", "close");
}

size_t HttpServer::parked() {
  std::lock_guard lock(parkMutex_);
  return parkedCount_ + incoming_.size();
}

void HttpServer::WidenBacklog() {
  socket_t sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, SOMAXCONN);  // on a listening socket: a new backlog
}

void HttpServer::CloseUnlistened() {
  if (is_running()) return;
  socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
  if (sock != INVALID_SOCKET) ::close(sock);
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  Serve(sock, kKeepAliveRequests, {}, Clock::now(), budget_.For(sock));
  return true;
}

void HttpServer::Serve(int sock, size_t requestsLeft, std::string pending,
                       Clock::time_point requestSince, RequestBudget::Share share) {
  DeadlineStream stream(
      sock, [this] { return Stopping(); }, std::move(pending), maxBody_);
  tl_closeAfterReply = false;
  bool idle = false;
  while (requestsLeft > 0 && !Stopping()) {
    // While other jobs wait for a worker, a connection with nothing more to read is parked at
    // once rather than held: a busy client's connection does not keep its worker from them.
    const auto hold = tl_pool && tl_pool->backlog() ? std::chrono::milliseconds(0) : kHoldIdle;
    auto holdUntil = Clock::now() + hold;
    if (!stream.NextRequestWithin(hold)) {
      idle = true;
      break;
    }
    // Only a request that has arrived whole takes a worker's time: one still coming in waits
    // with the idle connections, however slowly it trickles, so slow clients cannot use up the
    // workers others need. Most clients send a form's body in a packet after its head: once the
    // head is whole, the body is waited for here within the same short hold, rather than handed
    // to the parking thread and back to another worker. A head still coming, and a client
    // waiting for "100 Continue" (which the parking thread answers), are parked at once; so is a
    // request the budget has no room for (the parking thread refuses it if there is none there).
    ReadResult read = stream.ReadAvailable(share);
    Arrival arrival = RequestArrived(stream.buffered(), maxBody_);
    while (read == ReadResult::Open && arrival == Arrival::Coming && !Stopping() &&
           BodyFollows(stream.buffered()) && stream.MoreWithin(Left(holdUntil))) {
      read = stream.ReadAvailable(share);
      arrival = RequestArrived(stream.buffered(), maxBody_);
    }
    if (arrival == Arrival::Unreadable) break;
    if (read != ReadResult::Closed && arrival == Arrival::Coming && !Stopping()) {
      if (stream.buffered().empty()) requestSince = Clock::now();
      return Park(sock, requestsLeft, stream.TakeBuffered(), requestSince, std::move(share));
    }
    stream.StartRequest();
    bool closed = false;
    bool ok = process_request(stream, requestsLeft == 1, closed, nullptr);
    ok = stream.Flush() && ok;
    stream.Release();
    share.Cover(0);
    budget_.TrimIfDue();
    --requestsLeft;
    requestSince = Clock::now();  // the next request's bytes come after this one
    if (!ok || closed || tl_closeAfterReply) break;
  }
  if (idle && !Stopping()) return Park(sock, requestsLeft, {}, Clock::now(), std::move(share));
  if (tl_closeAfterReply && !Stopping()) {
    // The reply is out; waiting for the client to stop sending is the parking thread's.
    tl_closeAfterReply = false;
    ::shutdown(sock, SHUT_WR);
    return Park(sock, 0, {}, Clock::now(), std::move(share), true);
  }
  tl_closeAfterReply = false;
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

void HttpServer::Park(int sock, size_t requestsLeft, std::string pending,
                      Clock::time_point requestSince, RequestBudget::Share share, bool lingering) {
  Parked p;
  p.sock = sock;
  p.requestsLeft = requestsLeft;
  p.since = Clock::now();
  p.pending = std::move(pending);
  p.requestSince = requestSince;
  p.lingering = lingering;
  p.share = std::move(share);
  {
    std::lock_guard lock(parkMutex_);
    incoming_.push_back(std::move(p));
  }
  uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

void HttpServer::Parking() {
  std::vector<Parked> parked;
  std::vector<pollfd> fds;
  auto closeSocket = [](int sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
  };
  for (;;) {
    budget_.TrimIfDue();
    fds.assign(1, pollfd{wakeFd_, POLLIN, 0});
    for (auto& p : parked) fds.push_back(pollfd{p.sock, POLLIN, 0});
    // Asleep until a parked connection speaks, a new one is parked, the server stops (each of
    // which writes the wake-up) or the first parked connection is due to be cut off: an idle one
    // after its minute, one in the middle of a request at the request's deadline.
    int timeout = -1;
    if (!parked.empty()) {
      auto due = [](const Parked& p) {
        if (p.lingering) return p.since + kLingerTime;
        return p.pending.empty() ? p.since + kKeepAliveIdle : p.requestSince + kRequestDeadline;
      };
      auto first = due(parked.front());
      for (const Parked& p : parked) first = std::min(first, due(p));
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - Clock::now());
      timeout = static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, kKeepAliveIdle.count()));
    }
    int rc = ::poll(fds.data(), fds.size(), timeout);
    if (rc < 0 && errno != EINTR) break;
    uint64_t drained;
    while (::read(wakeFd_, &drained, sizeof drained) > 0) {
    }
    std::unique_lock lock(parkMutex_);
    bool quit = quit_;
    bool stopping = quit || Stopping() || !pool_;
    auto now = Clock::now();
    std::vector<Parked> still;
    // Counts in a request still coming; false when it does not fit (the request is refused
    // rather than have the server grow past its budget). One counted in whole keeps its share.
    auto admit = [&](Parked& p) {
      if (!p.accepted) {
        if (!p.share.Cover(Commitment(p.pending, maxBody_))) return false;
        p.accepted = ReadHead(p.pending).complete;
      }
      return true;
    };
    auto refuse = [&](Parked& p) {
      p.accepted = false;
      bool kept = Refuse(p);
      p.share.Cover(0);
      if (kept) still.push_back(std::move(p));
    };
    for (size_t i = 0; i < parked.size(); ++i) {
      Parked& p = parked[i];
      short ev = fds[i + 1].revents;
      if (p.lingering) {
        bool keep = !stopping && !(ev & POLLNVAL) && now - p.since < kLingerTime;
        if (keep && (ev & (POLLIN | POLLHUP | POLLERR))) keep = Drop(p);
        if (keep)
          still.push_back(std::move(p));
        else
          closeSocket(p.sock);
        continue;
      }
      bool midRequest = !p.pending.empty();
      ReadResult read = ReadResult::Open;
      if (!stopping && (ev & (POLLIN | POLLHUP))) {
        if (!midRequest) p.requestSince = now;
        // A head still coming reads no further than the budget lets it, though always a little
        // (RequestBudget::kFreeBytes): a small request that comes whole at once goes to a worker
        // whatever the others hold.
        read = ReadAhead(p.sock, p.pending, maxBody_, p.share);
      }
      bool open = read != ReadResult::Closed;
      Arrival arrival = p.pending.empty() ? Arrival::Coming : RequestArrived(p.pending, maxBody_);
      bool arrived = arrival == Arrival::Whole;
      bool late = !p.pending.empty() ? now - p.requestSince >= kRequestDeadline
                                     : now - p.since >= kKeepAliveIdle;
      // A request that came whole is answered even if its client has stopped sending since.
      if (stopping || (ev & (POLLERR | POLLNVAL)) || arrival == Arrival::Unreadable ||
          ((!open || late) && !arrived)) {
        closeSocket(p.sock);
      } else if (arrived) {
        // The request is here whole: a worker answers it at once.
        // (The pool's jobs are copied as they are queued: the share goes along behind a pointer.)
        auto share = std::make_shared<RequestBudget::Share>(std::move(p.share));
        pool_->EnqueueArrived(
            [this, sock = p.sock, left = p.requestsLeft, pending = std::move(p.pending),
             since = p.requestSince,
             share]() mutable { Serve(sock, left, std::move(pending), since, std::move(*share)); });
      } else if (read == ReadResult::Full || !admit(p)) {
        refuse(p);
      } else if ((ev & POLLIN) && !AnswerContinue(p)) {
        closeSocket(p.sock);
      } else {
        still.push_back(std::move(p));
      }
    }
    for (auto& p : incoming_) {
      if (stopping) {
        closeSocket(p.sock);
      } else if (p.lingering) {
        still.push_back(std::move(p));
      } else if (!admit(p)) {
        refuse(p);
      } else if (!AnswerContinue(p)) {
        closeSocket(p.sock);
      } else {
        still.push_back(std::move(p));
      }
    }
    incoming_.clear();
    // Beyond the cap the longest idle go first; they are the least likely to be used again.
    if (still.size() > kMaxParked) {
      std::sort(still.begin(), still.end(),
                [](const Parked& a, const Parked& b) { return a.since < b.since; });
      size_t drop = still.size() - kMaxParked;
      for (size_t i = 0; i < drop; ++i) closeSocket(still[i].sock);
      still.erase(still.begin(), still.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    parked.swap(still);
    parkedCount_ = parked.size();
    if (quit) break;
  }
  for (auto& p : parked) closeSocket(p.sock);
  std::lock_guard lock(parkMutex_);
  for (auto& p : incoming_) closeSocket(p.sock);
  incoming_.clear();
  parkedCount_ = 0;
}

bool HttpServer::Refuse(Parked& p) const {
  std::string().swap(p.pending);
  ssize_t n;
  do {
    n = ::send(p.sock, kBusy.data(), kBusy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  ::shutdown(p.sock, SHUT_WR);
  // Lingered on like any connection closed after its reply.
  p.lingering = true;
  p.since = Clock::now();
  p.dropped = 0;
  if (n < 0) {
    ::shutdown(p.sock, SHUT_RDWR);
    ::close(p.sock);
    return false;
  }
  return true;
}

bool HttpServer::Drop(Parked& p) const {
  char sink[16384];
  while (p.dropped < kLingerBytes) {
    ssize_t n = ::recv(p.sock, sink, sizeof sink, MSG_DONTWAIT);
    if (n > 0) {
      p.dropped += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  return false;
}

bool HttpServer::AnswerContinue(Parked& p) const {
  if (!TakeExpectContinue(p.pending, maxBody_)) return true;
  static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
  // The first bytes the server writes on the connection: its send buffer takes them whole.
  ssize_t n;
  do {
    n = ::send(p.sock, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(kContinue.size());
}

BodyRead ReadBody(const httplib::Request& req, const httplib::ContentReader& reader, size_t cap,
                  std::string& body) {
  body.clear();
  bool chunked = ::strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0;
  if (!chunked && !req.has_header("Content-Length")) return BodyRead::Complete;
  bool tooLarge = false;
  bool ok = reader([&](const char* data, size_t n) {
    if (body.size() + n > cap) {
      tooLarge = true;
      return false;
    }
    body.append(data, n);
    return true;
  });
  if (tooLarge) return BodyRead::TooLarge;
  return ok ? BodyRead::Complete : BodyRead::Broken;
}

}  // namespace server
