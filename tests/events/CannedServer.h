#pragma once
// A loopback server that answers every POST with one body the test sets (valid, not JSON, the
// wrong shape), or one per path ending, and counts the requests per path.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class CannedServer {
 public:
  CannedServer() {
    http_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++counts_[req.path];
      res.status = 200;
      std::string body = body_;
      for (auto& [suffix, b] : byPath_)
        if (req.path.size() >= suffix.size() &&
            req.path.compare(req.path.size() - suffix.size(), suffix.size(), suffix) == 0)
          body = b;
      res.set_content(body, "application/json");
    });
    http_.set_keep_alive_max_count(1);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    for (int i = 0; i < 2000 && !http_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CannedServer() {
    http_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Answer(std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = std::move(body);
  }
  // The body for the paths ending in `suffix` (over the one for all).
  void AnswerAt(const std::string& suffix, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    byPath_[suffix] = std::move(body);
  }
  int Count(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (auto& [p, c] : counts_)
      if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0)
        n += c;
    return n;
  }

 private:
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::string body_ = "{}";
  std::map<std::string, int> counts_;
  std::map<std::string, std::string> byPath_;
};
