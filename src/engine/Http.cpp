#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {
namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  size_t n = size * count;
  if (body->size() + n > HttpClient::kMaxReplyBytes) return 0;  // makes curl fail the transfer
  body->append(data, n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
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
  if (easy_) {
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
  }
  if (headers_) {
    curl_slist_free_all(headers_);
    headers_ = nullptr;
  }
}

// ---------------------------------------------------------------- client

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  CloseConnections();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::CloseConnections() {
  auto running = std::move(running_);
  running_.clear();
  for (auto& t : running) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t->easy_));
    t->client_ = nullptr;
    t->onDone_ = nullptr;
    t->Finish("aborted");
  }
  // The connection cache belongs to the multi handle: a new handle starts with none.
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = curl_multi_init();
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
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
  CURLU* u = curl_url();
  if (!u) return fail("out of memory");
  bool ok = false;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    fail("not a valid address");
  } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
             curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    fail("address without scheme or host");
  } else {
    std::string s = Lower(scheme);
    if (s == "https")
      ok = true;
    else if (s == "http")
      ok = IsLoopbackHost(host) || fail("plain http is only allowed to loopback addresses");
    else
      fail("only http and https addresses are allowed");
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return ok;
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
  t->timeLimit_ = request.timeLimit;
  t->started_ = Clock::Monotonic();
  std::string why;
  if (!AllowedUrl(request.url, &why)) {
    Log::Error("http: refused " + request.url + ": " + why);
    t->Finish(why);
    return t;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    t->Finish("cannot create a transfer");
    return t;
  }
  t->easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(request.connectTimeout * 1000));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(HttpClient::kMaxReplyBytes));  // refused before the body
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body_);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  {
    char* host = nullptr;
    CURLU* u = curl_url();
    if (u && curl_url_set(u, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && IsLoopbackHost(host)) {
      curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");  // a proxy must never see loopback traffic
    } else {
      // Compression pays over a real network; on loopback it only costs both ends CPU.
      curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    }
    curl_free(host);
    curl_url_cleanup(u);
  }
  if (request.method == HttpRequest::Method::PostForm) {
    std::string body = EncodeForm(request.form);
    t->headers_ = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    t->headers_ = curl_slist_append(t->headers_, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers_);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    t->Finish("cannot start the transfer");
    return t;
  }
  t->client_ = this;
  running_.push_back(t);
  int still = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &still);
  return t;
}

void HttpClient::Remove(HttpTransfer& t) {
  if (t.easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t.easy_));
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
  auto* multi = static_cast<CURLM*>(multi_);
  int still = 0;
  curl_multi_perform(multi, &still);
  std::vector<std::shared_ptr<HttpTransfer>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpTransfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    auto it = std::find_if(running_.begin(), running_.end(), [&](auto& p) { return p.get() == t; });
    if (it == running_.end()) continue;
    auto keep = *it;
    std::string error;
    if (msg->data.result != CURLE_OK) {
      error = t->errorBuffer_[0] ? t->errorBuffer_ : curl_easy_strerror(msg->data.result);
    } else {
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &t->status_);
      if (t->status_ >= 400) error = "HTTP " + std::to_string(t->status_);
    }
    Remove(*t);
    t->Finish(std::move(error));
    finished.push_back(std::move(keep));
  }
  double now = Clock::Monotonic();
  for (size_t i = 0; i < running_.size();) {
    auto t = running_[i];
    if (t->timeLimit_ && now - t->started_ >= *t->timeLimit_) {
      Remove(*t);
      t->timedOut_ = true;
      t->Finish("timed out");
      finished.push_back(std::move(t));
    } else {
      ++i;
    }
  }
  for (auto& t : finished) RunCallback(*t);
}

bool HttpClient::Wait(int milliseconds) {
  int fds = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, &fds);
  return fds > 0;
}

}  // namespace engine
