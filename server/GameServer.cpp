#include "GameServer.h"

#include <httplib.h>

namespace server {

GameServer::GameServer(ServerOptions options) : options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
  Routes();
}

GameServer::~GameServer() { Stop(); }

void GameServer::Routes() {
  http_->Get("/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"ok"})", "application/json");
  });
}

bool GameServer::Start() {
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
  } else {
    port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  return true;
}

void GameServer::Stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string GameServer::BaseUrl() const { return "http://" + options_.host + ":" + std::to_string(port_); }

}  // namespace server
