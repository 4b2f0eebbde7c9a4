#pragma once
// The stand-in for the maker's game server: the same paths, form fields and JSON keys the game
// uses, storage in SQLite under its data folder. Runs on its own thread; the game can host one
// in-process, tests start the executable on a free loopback port.
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0 picks a free port
  std::filesystem::path dataDir;
};

class GameServer {
 public:
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and starts serving on a thread; false when the address cannot be bound.
  bool Start();
  void Stop();
  int port() const { return port_; }
  const std::string& host() const { return options_.host; }
  std::string BaseUrl() const;

 private:
  void Routes();

  ServerOptions options_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace server
