#include "engine/Http.h"

#include <fcntl.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

// What a transfer's thread fills in, and the client it is waiting on (so an abort can stop it).
struct HttpWork {
  std::mutex mutex;
  httplib::ClientImpl* client = nullptr;
  bool stopped = false;  // aborted: the thread's answer no longer counts
  bool finished = false;
  double sentAt = 0;  // monotonic seconds when a thread took it up; 0 while it waits its turn
  long status = 0;
  std::string body;
  std::string error;

  void Stop() {
    std::lock_guard lock(mutex);
    stopped = true;
    if (client) client->stop();
  }
};

// Counts transfers that ended, so Wait() can sleep until one does, and holds the transfers
// waiting for one of the client's threads.
struct HttpInbox {
  std::mutex mutex;
  std::condition_variable ended;
  uint64_t count = 0;
  std::deque<std::function<void()>> waiting;
  std::condition_variable more;  // a transfer was added to `waiting`
  size_t threads = 0;
  size_t busy = 0;  // threads running a transfer
  // Clients whose connection stays open for the next transfer to the same place, by
  // "scheme://host:port" (a connection per request would cost a handshake each time).
  std::vector<std::pair<std::string, std::unique_ptr<httplib::ClientImpl>>> idle;
};

namespace {

// The longest reply head (status line and header lines) the game reads; a longer one fails the
// transfer as a bad reply. A real head is well under a KiB.
constexpr size_t kMaxHeadBytes = 32u << 10;
constexpr size_t kMaxHeadLines = 256;

// What a transfer has read of its reply. The library bounds a head line's length but neither
// the number of lines nor, in a chunked body, a chunk line's: a server (or proxy) that never
// ends them would have every byte kept. The head has its own bound, and once it is read the
// bytes on the wire may be no more than a capped body with generous framing.
struct ReplyBudget {
  bool inHead = true;
  size_t headBytes = 0, headLines = 0, bodyWire = 0;
  bool headTooLong = false, wireTooLong = false;

  static constexpr size_t kBodyWireMax = 2 * HttpClient::kMaxReplyBytes + (64u << 10);

  // Counts `n` bytes just read; false once a bound is passed (the read then fails).
  bool Take(const char* data, size_t n) {
    if (inHead) {
      headBytes += n;
      if (data) headLines += static_cast<size_t>(std::count(data, data + n, '\n'));
      headTooLong = headTooLong || headBytes > kMaxHeadBytes || headLines > kMaxHeadLines;
      return !headTooLong;
    }
    bodyWire += n;
    wireTooLong = wireTooLong || bodyWire > kBodyWireMax;
    return !wireTooLong;
  }
};

// The budget of the transfer this thread runs (the library reads on the thread that sends).
thread_local ReplyBudget* tl_budget = nullptr;

// A plain connection's stream, with every read counted against the transfer's budget.
class CountedStream final : public httplib::Stream {
 public:
  explicit CountedStream(httplib::Stream& inner) : inner_(inner) {}
  bool is_readable() const override { return inner_.is_readable(); }
  bool is_writable() const override { return inner_.is_writable(); }
  ssize_t read(char* ptr, size_t size) override {
    if (tl_budget && (tl_budget->headTooLong || tl_budget->wireTooLong)) return -1;
    ssize_t n = inner_.read(ptr, size);
    if (n > 0 && tl_budget && !tl_budget->Take(ptr, static_cast<size_t>(n))) return -1;
    return n;
  }
  ssize_t write(const char* ptr, size_t size) override { return inner_.write(ptr, size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    inner_.get_remote_ip_and_port(ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    inner_.get_local_ip_and_port(ip, port);
  }
  socket_t socket() const override { return inner_.socket(); }

 private:
  httplib::Stream& inner_;
};

// The library's plain client, reading through a CountedStream.
class PlainClient final : public httplib::ClientImpl {
 public:
  using httplib::ClientImpl::ClientImpl;

 private:
  bool process_socket(const Socket& socket,
                      std::function<bool(httplib::Stream&)> callback) override {
    return httplib::detail::process_client_socket(socket.sock, read_timeout_sec_,
                                                  read_timeout_usec_, write_timeout_sec_,
                                                  write_timeout_usec_, [&](httplib::Stream& strm) {
                                                    CountedStream counted(strm);
                                                    return callback(counted);
                                                  });
  }
};

// A TLS connection's reads are the library's own: its records are counted as they arrive
// (once the handshake is done), and a budget passed ends the connection's reading.
void CountRecord(int writeP, int, int contentType, const void* buf, size_t len, SSL* ssl, void*) {
  if (writeP || contentType != SSL3_RT_HEADER || len < 5 || !tl_budget ||
      !SSL_is_init_finished(ssl))
    return;
  auto* b = static_cast<const unsigned char*>(buf);
  size_t record = 5 + (static_cast<size_t>(b[3]) << 8 | b[4]);
  // Taken as the peer's close: the record is dropped, the read answers an end, and nothing is
  // written to the connection on its way out.
  if (!tl_budget->Take(nullptr, record))
    SSL_set_shutdown(ssl, SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
}

// A socket of ours never reaches a program the game starts.
void CloseOnExec(socket_t sock) {
  int flags = ::fcntl(sock, F_GETFD);
  if (flags >= 0) ::fcntl(sock, F_SETFD, flags | FD_CLOEXEC);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct UrlParts {
  std::string scheme, host, target;  // target: path and query
  int port = 0;
};

// scheme://[user@]host[:port][/path][?query][#fragment]; the host may be a bracketed IPv6
// address. False for anything else (spaces and control characters included).
bool ParseUrl(const std::string& url, UrlParts& out, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return fail("not a valid address");
  }
  size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return fail("not a valid address");
  out.scheme = Lower(url.substr(0, colon));
  if (!std::isalpha(static_cast<unsigned char>(out.scheme[0])) ||
      !std::all_of(out.scheme.begin(), out.scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
      }))
    return fail("not a valid address");
  size_t from = colon + 3;
  size_t end = url.find_first_of("/?#", from);
  std::string authority =
      url.substr(from, end == std::string::npos ? std::string::npos : end - from);
  std::string rest = end == std::string::npos ? std::string() : url.substr(end);
  if (size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
  out.target = rest.empty() || rest[0] != '/' ? "/" + rest : rest;
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string port;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return fail("not a valid address");
    out.host = authority.substr(1, close - 1);
    std::string after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') return fail("not a valid address");
    if (!after.empty()) port = after.substr(1);
  } else {
    size_t c = authority.rfind(':');
    out.host = authority.substr(0, c);
    if (c != std::string::npos) port = authority.substr(c + 1);
  }
  if (out.host.empty()) return fail("address without scheme or host");
  out.port = out.scheme == "https" ? 443 : out.scheme == "http" ? 80 : 0;
  if (!port.empty()) {
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit))
      return fail("not a valid address");
    out.port = std::stoi(port);
    if (out.port > 65535) return fail("not a valid address");
  }
  return true;
}

// The place a request goes: scheme, host and port, as one text.
std::string PlaceOf(const UrlParts& url) {
  return url.scheme + "://" + Lower(url.host) + ":" + std::to_string(url.port);
}

// The headers sent with every request to a place (HttpClient::SendWith).
struct PlaceHeaders {
  std::mutex mutex;
  std::vector<std::pair<std::string, httplib::Headers>> byPlace;
};
PlaceHeaders& HeadersFor() {
  static PlaceHeaders headers;
  return headers;
}

void Publish(HttpInbox& inbox) {
  {
    std::lock_guard lock(inbox.mutex);
    ++inbox.count;
  }
  inbox.ended.notify_all();
}

// One transfer, start to end, on its own thread.
void Run(std::shared_ptr<HttpWork> work, std::shared_ptr<HttpInbox> inbox, UrlParts url,
         HttpRequest request) {
  bool loopback = HttpClient::IsLoopbackHost(url.host);
  std::string place = PlaceOf(url);
  std::unique_ptr<httplib::ClientImpl> client;
  {
    std::lock_guard lock(inbox->mutex);
    auto it = std::find_if(inbox->idle.begin(), inbox->idle.end(),
                           [&](auto& kv) { return kv.first == place; });
    if (it != inbox->idle.end()) {
      client = std::move(it->second);
      inbox->idle.erase(it);
    }
  }
  if (!client && url.scheme == "https") {
    auto tls = std::make_unique<httplib::SSLClient>(url.host, url.port);
    SSL_CTX_set_msg_callback(tls->ssl_context(), CountRecord);
    client = std::move(tls);
  } else if (!client) {
    client = std::make_unique<PlainClient>(url.host, url.port);
  }
  client->set_socket_options(CloseOnExec);
  auto seconds = [](double s, auto set) {
    double whole = std::floor(s);
    set(static_cast<time_t>(whole), static_cast<time_t>((s - whole) * 1e6));
  };
  seconds(request.connectTimeout,
          [&](time_t sec, time_t usec) { client->set_connection_timeout(sec, usec); });
  // The time limit is watched by Poll(); the socket's own waits are only a backstop.
  double wait = request.timeLimit.value_or(HttpClient::kDefaultTimeLimit) + 1;
  seconds(wait, [&](time_t sec, time_t usec) { client->set_read_timeout(sec, usec); });
  seconds(wait, [&](time_t sec, time_t usec) { client->set_write_timeout(sec, usec); });
  client->set_keep_alive(true);
  // A request goes out in two writes (head, body): without this the second waits for the
  // first one's acknowledgement, tens of milliseconds on a kept connection.
  client->set_tcp_nodelay(true);
  client->set_follow_location(false);
  // The address goes out as the game wrote it (its query is escaped already, '+' for a space).
  client->set_url_encode(false);
  client->enable_server_certificate_verification(true);
  // Compression pays over a real network; on loopback it only costs both ends CPU.
  client->set_decompress(!loopback);

  httplib::Request req;
  req.method = request.method == HttpRequest::Method::PostForm ? "POST" : "GET";
  req.path = url.target;
  if (!loopback) req.set_header("Accept-Encoding", "gzip, deflate, br");
  {
    PlaceHeaders& headers = HeadersFor();
    std::lock_guard lock(headers.mutex);
    for (const auto& [at, those] : headers.byPlace)
      if (at == place) req.headers.insert(those.begin(), those.end());
  }
  if (request.method == HttpRequest::Method::PostForm) {
    req.body = HttpClient::EncodeForm(request.form);
    req.set_header("Content-Type", "application/x-www-form-urlencoded");
  }
  std::string body;
  bool tooLong = false;
  ReplyBudget budget;
  req.response_handler = [&](const httplib::Response& res) {
    budget.inHead = false;
    // A declared length past the cap is refused before the body.
    if (res.has_header("Content-Length") &&
        std::strtoull(res.get_header_value("Content-Length").c_str(), nullptr, 10) >
            HttpClient::kMaxReplyBytes) {
      tooLong = true;
      return false;
    }
    return true;
  };
  req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
    if (body.size() + n > HttpClient::kMaxReplyBytes) {
      tooLong = true;
      return false;
    }
    body.append(data, n);
    return true;
  };
  bool stopped = false;
  {
    std::lock_guard lock(work->mutex);
    work->client = client.get();
    work->sentAt = Clock::Monotonic();
    stopped = work->stopped;
  }
  httplib::Response res;
  httplib::Error error = httplib::Error::Canceled;
  tl_budget = &budget;
  bool sent = !stopped && client->send(req, res, error);
  tl_budget = nullptr;
  bool bad = budget.headTooLong || budget.wireTooLong;
  bool reusable = false;
  {
    std::lock_guard lock(work->mutex);
    work->client = nullptr;
    reusable =
        sent && !tooLong && !bad && !work->stopped && res.get_header_value("Connection") != "close";
    if (budget.headTooLong)
      work->error = "bad reply: its head is longer than " + std::to_string(kMaxHeadBytes) +
                    " bytes or " + std::to_string(kMaxHeadLines) + " lines";
    else if (budget.wireTooLong)
      work->error = "bad reply: its body's framing is too long";
    else if (tooLong)
      work->error =
          "the reply is longer than " + std::to_string(HttpClient::kMaxReplyBytes) + " bytes";
    else if (!sent)
      work->error = "request failed: " + httplib::to_string(error);
    else
      work->status = res.status;
    work->body = std::move(body);
    work->finished = true;
  }
  if (reusable) {
    std::lock_guard lock(inbox->mutex);
    if (inbox->idle.size() < HttpClient::kThreads)
      inbox->idle.emplace_back(place, std::move(client));
  }
  Publish(*inbox);
}

// A thread of the client: runs waiting transfers, and ends once none came for a second (an
// idle client holds no thread; one request after another does not start one each).
void Drain(std::shared_ptr<HttpInbox> inbox) {
  // The library looks at the socket before each send, but a reset landing between the look and
  // the send raises SIGPIPE, which would end the game. Held back on this thread, the send fails
  // with EPIPE instead and the transfer ends as a failed one.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  std::unique_lock lock(inbox->mutex);
  while (inbox->more.wait_for(lock, std::chrono::seconds(1),
                              [&] { return !inbox->waiting.empty(); })) {
    auto job = std::move(inbox->waiting.front());
    inbox->waiting.pop_front();
    ++inbox->busy;
    lock.unlock();
    job();
    lock.lock();
    --inbox->busy;
  }
  --inbox->threads;
}

}  // namespace

// ---------------------------------------------------------------- transfer

void HttpTransfer::Abort() {
  if (done_) return;
  onDone_ = nullptr;  // the holder asked: nobody waits for an answer any more
  if (client_) client_->Remove(*this);
  Finish("aborted");
}

void HttpTransfer::OnDone(std::function<void(const HttpTransfer&)> call, Handle<Object> owner) {
  onDone_ = std::move(call);
  owner_ = owner;
  hasOwner_ = owner.Id().generation != 0;
}

void HttpTransfer::Finish(std::string error) {
  if (done_) return;
  error_ = std::move(error);
  done_ = true;
  // A thread still running is told to stop; what it fills in afterwards is never read.
  if (work_) work_->Stop();
  work_.reset();
}

// ---------------------------------------------------------------- client

HttpClient::HttpClient() : inbox_(std::make_shared<HttpInbox>()) {}

HttpClient::~HttpClient() {
  CloseConnections();
}

void HttpClient::CloseConnections() {
  auto running = std::move(running_);
  running_.clear();
  for (auto& t : running) {
    t->client_ = nullptr;
    t->onDone_ = nullptr;
    t->Finish("aborted");
  }
  std::vector<std::pair<std::string, std::unique_ptr<httplib::ClientImpl>>> idle;
  {
    std::lock_guard lock(inbox_->mutex);
    idle.swap(inbox_->idle);
  }
  // Destroying a client closes its connection.
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

bool HttpClient::SendWith(const std::string& origin, const std::string& name,
                          const std::string& value) {
  UrlParts url;
  if (!ParseUrl(origin, url, nullptr)) return false;
  const std::string place = PlaceOf(url);
  PlaceHeaders& headers = HeadersFor();
  std::lock_guard lock(headers.mutex);
  auto it = std::find_if(headers.byPlace.begin(), headers.byPlace.end(),
                         [&](const auto& entry) { return entry.first == place; });
  if (it == headers.byPlace.end()) it = headers.byPlace.insert(it, {place, {}});
  it->second.erase(name);
  if (!value.empty()) it->second.emplace(name, value);
  if (it->second.empty()) headers.byPlace.erase(it);
  return true;
}

bool HttpClient::IsLoopbackHost(const std::string& rawHost) {
  std::string host = Lower(rawHost);
  if (host.size() > 1 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8 in dotted form: four decimal parts, the first 127.
  int parts = 0, value = -1;
  bool first127 = false;
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      if (value < 0 || value > 255) return false;
      if (parts == 0) first127 = value == 127;
      ++parts;
      value = -1;
    } else if (host[i] >= '0' && host[i] <= '9') {
      value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
      if (value > 255) return false;
    } else {
      return false;
    }
  }
  return parts == 4 && first127;
}

bool HttpClient::AllowedUrl(const std::string& url, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  UrlParts parts;
  if (!ParseUrl(url, parts, why)) return false;
  if (parts.scheme == "https") return true;
  if (parts.scheme == "http")
    return IsLoopbackHost(parts.host) || fail("plain http is only allowed to loopback addresses");
  return fail("only http and https addresses are allowed");
}

std::string HttpClient::EncodeForm(const HttpForm& form) {
  std::string out;
  static const char* kHex = "0123456789ABCDEF";
  auto encode = [&](const std::string& s) {
    for (unsigned char c : s) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '.' || c == '_' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  for (size_t i = 0; i < form.size(); ++i) {
    if (i) out += '&';
    encode(form[i].first);
    out += '=';
    encode(form[i].second);
  }
  return out;
}

std::shared_ptr<HttpTransfer> HttpClient::Start(HttpRequest request) {
  auto t = std::make_shared<HttpTransfer>();
  t->url_ = request.url;
  t->form_ = request.form;
  if (!request.timeLimit) request.timeLimit = kDefaultTimeLimit;
  t->timeLimit_ = request.timeLimit;
  std::string why;
  UrlParts url;
  if (!AllowedUrl(request.url, &why) || !ParseUrl(request.url, url, &why)) {
    Log::Error("http: refused " + request.url + ": " + why);
    t->Finish(why);
    return t;
  }
  t->work_ = std::make_shared<HttpWork>();
  {
    std::lock_guard lock(inbox_->mutex);
    inbox_->waiting.push_back(
        [work = t->work_, inbox = inbox_, url, request] { Run(work, inbox, url, request); });
  }
  inbox_->more.notify_one();
  t->client_ = this;
  running_.push_back(t);
  AddThreads(Clock::Monotonic());
  return t;
}

// A thread more while transfers wait and none is free: up to kThreads of them, and past that
// one for every transfer stalled on a server that does not answer, so the others still go out.
void HttpClient::AddThreads(double now) {
  size_t stalled = 0;
  for (auto& t : running_) {
    std::lock_guard lock(t->work_->mutex);
    if (!t->work_->finished && t->work_->sentAt > 0 && now - t->work_->sentAt >= kStallSeconds)
      ++stalled;
  }
  for (;;) {
    {
      std::lock_guard lock(inbox_->mutex);
      size_t free = inbox_->threads - inbox_->busy;
      size_t moving = inbox_->threads - std::min(stalled, inbox_->threads);
      if (inbox_->waiting.size() <= free || moving >= kThreads || inbox_->threads >= kMaxThreads)
        return;
      ++inbox_->threads;
    }
    try {
      std::thread(Drain, inbox_).detach();
    } catch (const std::system_error&) {
      std::lock_guard lock(inbox_->mutex);
      --inbox_->threads;
      Log::Error("http: no thread for a transfer; it waits for a running one");
      return;
    }
  }
}

void HttpClient::Remove(HttpTransfer& t) {
  t.client_ = nullptr;
  auto it = std::find_if(running_.begin(), running_.end(), [&](auto& p) { return p.get() == &t; });
  if (it != running_.end()) running_.erase(it);
}

void HttpClient::RunCallback(HttpTransfer& t) {
  auto call = std::move(t.onDone_);
  t.onDone_ = nullptr;
  if (!call) return;
  if (t.hasOwner_ && !t.owner_.Get()) return;
  try {
    call(t);
  } catch (const std::exception& e) {
    Log::Error(std::string("http: a done callback failed: ") + e.what());
  } catch (...) {
    Log::Error("http: a done callback failed");
  }
}

void HttpClient::Poll() {
  if (running_.empty()) return;
  std::vector<std::shared_ptr<HttpTransfer>> finished;
  double now = Clock::Monotonic();
  for (size_t i = 0; i < running_.size();) {
    auto t = running_[i];
    bool ended = false;
    double sentAt = 0;
    std::string error;
    {
      std::lock_guard lock(t->work_->mutex);
      sentAt = t->work_->sentAt;
      if (t->work_->finished) {
        ended = true;
        t->status_ = t->work_->status;
        t->body_ = std::move(t->work_->body);
        error = std::move(t->work_->error);
        if (error.empty() && t->status_ >= 400) error = "HTTP " + std::to_string(t->status_);
      }
    }
    if (ended) {
      Remove(*t);
      t->Finish(std::move(error));
      finished.push_back(std::move(t));
    } else if (t->timeLimit_ && sentAt > 0 && now - sentAt >= *t->timeLimit_) {
      Remove(*t);
      t->timedOut_ = true;
      t->Finish("timed out");
      finished.push_back(std::move(t));
    } else {
      ++i;
    }
  }
  AddThreads(now);
  for (auto& t : finished) RunCallback(*t);
}

bool HttpClient::Wait(int milliseconds) {
  std::unique_lock lock(inbox_->mutex);
  uint64_t seen = inbox_->count;
  // A transfer that ended since the last poll is something to do now.
  bool pending = std::any_of(running_.begin(), running_.end(), [](auto& t) {
    std::lock_guard workLock(t->work_->mutex);
    return t->work_->finished;
  });
  if (pending) return true;
  return inbox_->ended.wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)),
                                [&] { return inbox_->count != seen; });
}

}  // namespace engine
