#pragma once
// The stand-in for the maker's game server: the same paths, form fields and JSON keys the game
// uses, storage in an SQLite file under its data folder (a connection per request being served,
// see ConnectionPool.h). Runs on its own threads; the game can host one
// in-process, tests start the executable on a free loopback port.
//
// Every operation is a form POST answered with one JSON object and no trailing newline; the
// operations that only read also answer a GET with a query (whose address is limited to 8 KiB by
// the HTTP library), a write asked by GET answers 405. Unknown operations answer 404, malformed
// forms 400, form bodies over kMaxBody (1 MiB, chunked or not) 413, each with a JSON error
// object. One log line per request, secret values and identifiers masked, cut to a bounded
// length. Connections are handled as HttpTransport.h describes.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ConnectionPool.h"
#include "Routes.h"
#include "WriteQueue.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class HttpServer;

// The header that carries the access key of a server that has one (ServerOptions::accessKey).
inline constexpr const char* kAccessKeyHeader = "X-Fizzmelt-Key";

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0 picks a free port; outside 0..65535 Start fails
  // Empty: a private database in a fresh temporary folder, removed on Stop.
  std::filesystem::path dataDir;
  // The promotion files under "/promotion/"; empty: <dataDir>/promotion when that folder
  // exists, else the promotion of our own (assets/promotion). An empty folder shows none.
  std::filesystem::path promotionDir;
  // Where the request lines go; empty writes them to standard error. Set quiet to drop them.
  std::function<void(const std::string&)> log;
  bool quiet = false;
  // The most requests answered at once; 0: the transport's own limit (tests use a small pool).
  size_t maxWorkers = 0;
  // What requests may hold together while they are read, and those of one client address;
  // 0: the transport's own limits (kMaxHeldBytes, and a quarter of the whole).
  size_t maxHeldBytes = 0;
  size_t maxHeldPerAddress = 0;
  // The write-ahead log's limit in bytes; 0: ConnectionPool::kLogSizeLimit.
  int64_t logSizeLimit = 0;
  // Set: a request is answered only when it carries this key in kAccessKeyHeader, and refused
  // with 403 otherwise, save the privacy policy page (a plain page the player's browser opens).
  // The game's own server holds the player's records and listens where every local account can
  // connect: only the game that started it knows the key.
  std::string accessKey;
};

// Serves the promotion files of `folder` under "/promotion/" (PromotionFiles.cpp).
void AddPromotionFiles(httplib::Server& http, std::filesystem::path folder);
// The privacy policy page of the stand-in web site (an HTML page).
const std::string& PolicyPage();

class GameServer {
 public:
  static constexpr size_t kMaxBody = 1u << 20;

  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds, opens the database and starts serving on a thread; false (with a log line) when the
  // address cannot be bound or the database cannot be opened. A damaged database file is set
  // aside (kept beside it) and a new one started; one that cannot be opened for another reason
  // is left alone.
  bool Start();
  // Start in two steps, for a host that needs the address before the database is open: Bind
  // takes the address (port() and BaseUrl() are known from then on, and connections wait in the
  // backlog), Serve opens the database and answers them; a Serve that fails closes the address
  // again. Each is false with a log line; Serve binds first when Bind was not called.
  bool Bind();
  bool Serve();
  void Stop();
  int port() const { return port_; }
  const std::string& host() const { return options_.host; }
  std::string BaseUrl() const;
  const RouteTable& routes() const { return routes_; }
  // The database file while serving (under the data folder, or the private temporary one).
  const std::filesystem::path& databaseFile() const { return databaseFile_; }
  // The connections' side (HttpTransport.h), for what it counts.
  const HttpServer& transport() const { return *http_; }

 private:
  void Routes();
  bool OpenDatabase();
  int64_t LogSizeLimit() const {
    return options_.logSizeLimit > 0 ? options_.logSizeLimit : ConnectionPool::kLogSizeLimit;
  }
  // Opens a copy of `file` (when `stored`; else an empty database) in a private temporary folder
  // removed on Stop; its path, or none with the reason in *error.
  std::optional<std::filesystem::path> ServeACopy(const std::filesystem::path& file, bool stored,
                                                  std::string* error);
  bool SetAsideIfDamaged(const std::filesystem::path& file);
  void CloseDatabase();
  void Dispatch(const httplib::Request& req, httplib::Response& res);
  // Before any body is read: methods, lengths and encodings the server refuses.
  bool Refuse(const httplib::Request& req, httplib::Response& res);
  void LogRequest(const httplib::Request& req, const httplib::Response& res);
  void Write(const std::string& line);

  ServerOptions options_;
  RouteTable routes_;
  std::unique_ptr<HttpServer> http_;
  ConnectionPool pool_;  // the reads' connections
  WriteQueue writer_;    // the one writer
  std::filesystem::path databaseFile_;
  std::filesystem::path privateDir_;  // the temporary folder of a server without a data folder
  std::mutex logMutex_;
  std::thread thread_;
  int port_ = 0;
  bool bound_ = false;
  bool running_ = false;
};

}  // namespace server
