#pragma once
// An in-test HTTP server on 127.0.0.1 that keeps every form posted to it (path and raw body, in
// arrival order) and answers each path with a reply the test sets ("{}" unless told).
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FormRecorder {
 public:
  struct Request {
    std::string path, body;
  };

  FormRecorder() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      requests_.push_back({req.path, req.body});
      auto it = replies_.find(req.path);
      res.set_content(it == replies_.end() ? "{}" : it->second, "application/json");
    };
    http_.Post(".*", handler);
    http_.set_keep_alive_max_count(1);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    for (int i = 0; i < 2000 && !http_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FormRecorder() {
    http_.stop();
    if (thread_.joinable()) thread_.join();
  }
  FormRecorder(const FormRecorder&) = delete;
  FormRecorder& operator=(const FormRecorder&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Reply(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(body);
  }
  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  size_t count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
  }
  // The bodies posted to `path`, in order.
  std::vector<std::string> BodiesOf(const std::string& path) const {
    std::vector<std::string> out;
    for (auto& r : requests())
      if (r.path == path) out.push_back(r.body);
    return out;
  }

 private:
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::map<std::string, std::string> replies_;
};
