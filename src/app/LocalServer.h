#pragma once
// The stand-in game server for a run with no server location set. It runs as a process of its
// own (`fizzmelt-server --for-game`, installed beside the game), so what it holds is not the
// game's; without that program beside the game it runs inside the game instead. Either way its
// address is bound at once and the game knows where to send its requests from the first frame
// on. The database behind it opens either before Start returns, or (while the window comes up)
// behind it: requests sent meanwhile wait in the connection backlog until it answers. It answers
// only requests that carry the key this run made for it (every local account can reach the
// loopback port; the key reaches the server down its standard input, or in its options inside the
// game, and the game's requests carry it: engine::HttpClient::SendWith). It stops
// when this object goes (the process also when the game ends any other way: its standard input
// closes).
#include <sys/types.h>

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
  // Whether it runs in a process of its own.
  bool apart() const { return pid_ > 0; }

  // The server program a game started from `gameProgram` runs, beside it.
  static std::filesystem::path ProgramBeside(const std::filesystem::path& gameProgram);

 private:
  enum class State { Opening, Serving, Failed };
  LocalServer() = default;
  void Serve();
  bool Spawn(const std::filesystem::path& program, const std::filesystem::path& dataDir,
             bool quiet);
  // Reads what the process says up to `timeoutMs` (-1: until it says it or ends) and takes its
  // state from it; false when it said nothing more in that time.
  bool Hear(int timeoutMs);
  void EndProcess();
  // Has the game's requests to it carry its key.
  void SendKey();

  std::unique_ptr<server::GameServer> server_;
  std::atomic<State> state_{State::Opening};
  std::thread opening_;
  bool reported_ = false;
  // The process: its id, the write end of its standard input, the read end of its output.
  pid_t pid_ = 0;
  int input_ = -1, output_ = -1;
  std::string heard_, url_;
  // Only the game that started the server knows this: a request without it is refused.
  std::string key_, sentKeyTo_;
};

// The line a server that could not start leaves in the log.
void ReportServerFailure();

}  // namespace app
