#include "app/LocalServer.h"

#include "GameServer.h"
#include "engine/Log.h"

namespace app {

void ReportServerFailure() {
  engine::Log::Error("the local game server could not start; server calls will fail");
}

LocalServer::LocalServer(std::unique_ptr<server::GameServer> server) : server_(std::move(server)) {}

std::unique_ptr<LocalServer> LocalServer::Start(const std::filesystem::path& dataDir, bool quiet,
                                                bool inBackground) {
  server::ServerOptions options;
  options.dataDir = dataDir;
  options.quiet = quiet;
  // One player's game sends a few requests at a time: two workers answer them, where the
  // standalone server keeps a pool sized for many clients (each idle worker holds a thread).
  options.maxWorkers = 2;
  auto game = std::make_unique<server::GameServer>(options);
  if (!game->Bind()) {
    ReportServerFailure();
    return nullptr;
  }
  std::unique_ptr<LocalServer> local(new LocalServer(std::move(game)));
  if (inBackground) {
    local->opening_ = std::thread([s = local.get()] { s->Serve(); });
  } else {
    local->Serve();
  }
  return local;
}

LocalServer::~LocalServer() {
  if (opening_.joinable()) opening_.join();
  server_->Stop();
}

void LocalServer::Serve() {
  state_ = server_->Serve() ? State::Serving : State::Failed;
}

std::string LocalServer::BaseUrl() const {
  return server_->BaseUrl();
}

void LocalServer::Finish() {
  if (opening_.joinable()) opening_.join();
  Settle();
}

bool LocalServer::Settle() {
  State now = state_;
  if (now == State::Opening) return false;
  if (now == State::Failed && !reported_) ReportServerFailure();
  reported_ = true;
  return true;
}

}  // namespace app
