#pragma once
// A small in-test HTTP server on 127.0.0.1 whose replies break the rules on purpose: empty,
// not JSON, truncated, with a trailing newline, HTTP 500, never answering (5 s; "/held" until
// it stops), the wrong shape,
// nested far too deep, too large to log whole, too large to read.
// "/echo" answers a JSON object describing the request it got.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testsupport {

class MisbehavingServer {
 public:
  MisbehavingServer();
  ~MisbehavingServer();
  MisbehavingServer(const MisbehavingServer&) = delete;
  MisbehavingServer& operator=(const MisbehavingServer&) = delete;

  // "http://127.0.0.1:PORT" + path
  std::string Url(const std::string& path) const;
  int requests() const { return requests_.load(); }

 private:
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
};

}  // namespace testsupport
