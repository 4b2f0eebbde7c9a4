#pragma once
// The stand-in game server inside the game, for a run with no server location set. Its address
// is bound at once, so the game knows where to send its requests from the first frame on. The
// database behind it opens either before Start returns, or (while the window comes up) on a
// thread of its own: requests sent meanwhile wait in the connection backlog until it answers.
// It stops when this object goes.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace server {
class GameServer;
}

namespace app {

class LocalServer {
 public:
  // Null (with an error line) when the address cannot be bound.
  static std::unique_ptr<LocalServer> Start(const std::filesystem::path& dataDir, bool quiet,
                                            bool inBackground);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::string BaseUrl() const;
  // Whether its database could not be opened; a background start answers false until it knows.
  bool failed() const { return state_ == State::Failed; }
  // On the game's thread, once the outcome is known: an error line when the server could not
  // start. True once reported or started.
  bool Settle();
  // Waits for the database to be tried, then settles.
  void Finish();

 private:
  enum class State { Opening, Serving, Failed };
  explicit LocalServer(std::unique_ptr<server::GameServer> server);
  void Serve();

  std::unique_ptr<server::GameServer> server_;
  std::atomic<State> state_{State::Opening};
  std::thread opening_;
  bool reported_ = false;
};

// The line a server that could not start leaves in the log.
void ReportServerFailure();

}  // namespace app
