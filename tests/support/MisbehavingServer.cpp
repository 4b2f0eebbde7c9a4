/*
 * Serves HTTP from a thread of its own, with each path tied to one kind of reply. The constructor
 * registers the handlers before it binds a port and starts listening, so no request can meet a
 * half-filled table. Handlers run on the server's threads and share only the atomic request count
 * and stop flag with the test's thread.
 */
#include "support/MisbehavingServer.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

namespace testsupport {

MisbehavingServer::MisbehavingServer() : http_(std::make_unique<httplib::Server>()) {
  auto fixed = [this](const char* path, int status, std::string body) {
    // Takes status and body by value because the handler outlives this call; `this` is needed for
    // the count.
    auto handler = [this, status, body](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.status = status;
      res.set_content(body, "application/json");
    };
    http_->Get(path, handler);
    http_->Post(path, handler);
  };
  fixed("/ok", 200, R"({"n":3,"name":"tama"})");
  fixed("/empty", 200, "");
  fixed("/notjson", 200, "<html>hello</html>");
  // The body stops inside the name's string, but the HTTP reply itself is complete, so only
  // parsing the JSON shows the cut.
  fixed("/truncated", 200, R"({"n":3,"name":"ta)");
  fixed("/broken", 200, R"({"n":,})");
  fixed("/newline", 200, "{\"n\":3}\n");
  fixed("/leading", 200, " {\"n\":3}");
  fixed("/array", 200, "[1,2,3]");
  fixed("/error500", 500, R"({"n":3})");
  // Well-formed JSON whose `n` is text where the other replies have a number.
  fixed("/wrongtype", 200, R"({"n":"three"})");
  fixed("/secretreply", 200, R"({"n":1,"eof":true,"change_code":"chg-reply-secret"})");
  // Nested 40,000 levels deep in 80 KB; a reply of 1.5 MB the game still reads; one of 10 MB.
  fixed("/deep", 200, "{\"n\":" + std::string(40000, '[') + std::string(40000, ']') + "}");
  fixed("/large", 200, R"({"n":3,"name":")" + std::string(1500000, 'x') + "\"}");
  // 10u << 20 is 10,485,760 characters, before the few bytes of JSON around them.
  fixed("/huge", 200, R"({"n":3,"name":")" + std::string(10u << 20, 'x') + "\"}");
  auto never = [this](const httplib::Request&, httplib::Response& res) {
    ++requests_;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Looks at the stop flag every 5 ms, so a waiting request holds up the destructor only
    // briefly.
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    res.set_content("{}", "application/json");
  };
  http_->Get("/never", never);
  http_->Post("/never", never);
  // Held until the server stops (at most a minute): a server that took the request and went quiet.
  auto held = [this](const httplib::Request&, httplib::Response& res) {
    ++requests_;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    res.set_content("{}", "application/json");
  };
  http_->Get("/held", held);
  http_->Post("/held", held);
  auto echo = [this](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    nlohmann::json j = {{"method", req.method},
                        {"body", req.body},
                        {"contentType", req.get_header_value("Content-Type")},
                        {"acceptEncoding", req.get_header_value("Accept-Encoding")}};
    res.set_content(j.dump(), "application/json");
  };
  http_->Get("/echo", echo);
  http_->Post("/echo", echo);
  // One request per connection, so stopping never waits on an idle client.
  http_->set_keep_alive_max_count(1);
  // Binding here, not on the thread, makes the port known before the constructor returns, so Url
  // can be used at once.
  port_ = http_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // A stop before the accept loop runs would be lost.
  for (int i = 0; i < 2000 && !http_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

MisbehavingServer::~MisbehavingServer() {
  // Set before the stop, since the join waits for running handlers: a request to "/held" could
  // otherwise keep it for up to a minute.
  stopping_ = true;
  http_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string MisbehavingServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace testsupport
