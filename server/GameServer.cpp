#include "GameServer.h"

#include <httplib.h>
#include <strings.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>

#include "HttpTransport.h"
#include "engine/AssetPaths.h"
#include "engine/Json.h"
#include "engine/PrivateFiles.h"
#include "engine/Redact.h"
#include "engine/SetAside.h"

namespace server {
namespace {

// Replies under this size go out as they are even to a client that asks for compression: on
// loopback or a fast link compressing them costs far more than it saves. httplib compresses only
// the bare "application/json" type, so small replies name their character set.
constexpr size_t kCompressFrom = 8 * 1024;

void SendJsonText(httplib::Response& res, int status, std::string text) {
  res.status = status;
  const char* type =
      text.size() < kCompressFrom ? "application/json; charset=utf-8" : "application/json";
  res.set_content(std::move(text), type);
}

void SendJson(httplib::Response& res, int status, const nlohmann::json& body) {
  SendJsonText(res, status, engine::DumpJson(body));
}

nlohmann::json ErrorObject(const std::string& message) {
  return {{"status", false}, {"error", message}};
}

bool IsFormContentType(const std::string& type) {
  std::string t = type.substr(0, type.find(';'));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t == "application/x-www-form-urlencoded";
}

bool HasBody(const httplib::Request& req) {
  return req.has_header("Transfer-Encoding") ||
         (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
}

// A refusal sent before the body is read: the connection closes after it, since the body
// still waiting in it is no request.
void RefuseBefore(const httplib::Request& req, httplib::Response& res, int status,
                  const std::string& message) {
  if (HasBody(req)) HttpServer::CloseAfterReply(res);
  SendJson(res, status, ErrorObject(message));
}

// One snapshot for all of a read's queries, taken without waiting for the writers, and ended
// whatever the handler does: a connection must go back to the pool outside any transaction.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(engine::sql::Database& db) : db_(db) { db_.Execute("BEGIN"); }
  ~ReadSnapshot() {
    if (!db_.Execute("COMMIT")) db_.Execute("ROLLBACK");
  }
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

 private:
  engine::sql::Database& db_;
};

// Compared in the same time whatever the first difference, so the key cannot be guessed a byte
// at a time from the replies' timing.
bool SameKey(const std::string& given, const std::string& key) {
  if (given.size() != key.size()) return false;
  unsigned char differ = 0;
  for (size_t i = 0; i < key.size(); ++i) differ |= static_cast<unsigned char>(given[i] ^ key[i]);
  return differ == 0;
}

std::string HttpHostForUrl(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)),
      routes_(BuildRouteTable()),
      http_(std::make_unique<HttpServer>(
          options_.maxWorkers ? options_.maxWorkers : kMaxWorkers, kMaxBody,
          options_.maxHeldBytes ? options_.maxHeldBytes : kMaxHeldBytes,
          options_.maxHeldPerAddress
              ? options_.maxHeldPerAddress
              : (options_.maxHeldBytes ? options_.maxHeldBytes : kMaxHeldBytes) / kAddressShares)) {
  Routes();
}

GameServer::~GameServer() {
  Stop();
}

// Only SQLite's own verdict (not a database, or damaged, by a quick check of every page) sets a
// file aside; any other failure leaves it as it is and the server does not start.
bool GameServer::SetAsideIfDamaged(const std::filesystem::path& file) {
  using engine::sql::Database;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::string error;
  auto health = Database::Health::Unavailable;
  if (engine::TooShortForADatabase(file)) {
    health = Database::Health::Damaged;
    error = "only " + std::to_string(std::filesystem::file_size(file, ec)) + " bytes";
  } else if (auto db = Database::Open(file, Database::Mode::ReadWrite, &error)) {
    health = db->Inspect();
    error = db->lastError();
  }
  if (health != Database::Health::Damaged) return true;
  std::string why;
  auto aside = engine::SetAside(file, "corrupt", &why);
  if (!aside) {
    Write("fizzmelt-server: the database " + file.string() + " is damaged (" + error +
          ") and cannot be set aside: " + why);
    return false;
  }
  Write("fizzmelt-server: the database " + file.string() + " is damaged (" + error +
        "); kept it as " + aside->string() + " and started a new one");
  return true;
}

bool GameServer::OpenDatabase() {
  std::filesystem::path dir = options_.dataDir;
  if (dir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fizzmelt-server-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
      Write("fizzmelt-server: cannot create a temporary folder for the database");
      return false;
    }
    dir = privateDir_ = tmpl;
  }
  // Every device id and change code is in here: the folder and file are the owner's alone.
  std::string error;
  std::filesystem::path file = dir / "server.db";
  bool ready = engine::MakePrivateFolder(dir, &error);
  if (ready) {
    if (!SetAsideIfDamaged(file)) return false;
    ready = pool_.Open(file, &error, LogSizeLimit());
  }
  if (!ready) {
    // A folder that may only be read (or a full disk): the file is left exactly as it is, and
    // the server answers from a copy of it that lives for this run only.
    std::string why = error;
    std::error_code ec;
    bool stored = std::filesystem::exists(file, ec);
    auto copy = ServeACopy(file, stored, &error);
    if (!copy) {
      Write("fizzmelt-server: cannot open the database " + file.string() + ": " + why +
            " (left as it is)");
      return false;
    }
    Write("fizzmelt-server: the database " + file.string() + " cannot be written (" + why +
          "); this run answers from a copy of it and keeps none of its changes");
    file = *copy;
  }
  databaseFile_ = file;
  writer_.Start(pool_.Acquire());
  auto lease = pool_.Acquire();
  for (auto& sql : routes_.schema()) {
    if (!lease || !lease.db().ExecScript(sql)) {
      Write("fizzmelt-server: cannot set up the database: " +
            (lease ? lease.db().lastError() : std::string("no connection")));
      return false;
    }
  }
  engine::MakePrivateFile(file);
  return true;
}

std::optional<std::filesystem::path> GameServer::ServeACopy(const std::filesystem::path& file,
                                                            bool stored, std::string* error) {
  pool_.Close();
  std::string tmpl = (std::filesystem::temp_directory_path() / "fizzmelt-server-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    *error = "no temporary folder";
    return std::nullopt;
  }
  if (!privateDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(privateDir_, ec);
  }
  privateDir_ = tmpl;
  std::filesystem::path copy = privateDir_ / "server.db";
  std::error_code ec;
  if (stored) {
    // The log beside it holds the newest commits; both are copied, so the copy reads as the file
    // would.
    for (const char* side : {"", "-wal"}) {
      std::filesystem::path from = file.string() + side;
      if (*side && !std::filesystem::exists(from, ec)) continue;
      std::filesystem::copy_file(from, copy.string() + side, ec);
      // The copy takes the file's modes, which may not let even its owner write.
      if (!ec)
        std::filesystem::permissions(
            copy.string() + side,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
      if (ec) {
        *error = "cannot copy " + from.string() + ": " + ec.message();
        return std::nullopt;
      }
    }
  }
  if (!pool_.Open(copy, error, LogSizeLimit())) return std::nullopt;
  return copy;
}

void GameServer::CloseDatabase() {
  writer_.Stop();
  pool_.Close();
  databaseFile_.clear();
  if (privateDir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(privateDir_, ec);
  privateDir_.clear();
}

void GameServer::Routes() {
  http_->set_tcp_nodelay(true);  // small replies must not wait for delayed acknowledgements
  http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    return Refuse(req, res) ? httplib::Server::HandlerResponse::Handled
                            : httplib::Server::HandlerResponse::Unhandled;
  });
  // A client that asks before sending a body too large is told so before it sends it.
  http_->set_expect_100_continue_handler(
      [this](const httplib::Request& req, httplib::Response& res) {
        return Refuse(req, res) ? res.status : 100;
      });
  http_->Get("/health", [](const httplib::Request&, httplib::Response& res) {
    SendJson(res, 200, {{"status", "ok"}});
  });
  // The maker's web site stands in here too: the settings' privacy policy opens this page.
  http_->Get("/policy.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(PolicyPage(), "text/html; charset=utf-8");
  });
  const char* pattern = R"(/(Fizzmelt_2(Web|CustomWeb)|ZqvReward)/rest/.*)";
  // The body is read here, not by the library: its own form reading stops at 8 KiB and reads a
  // chunked upload whole before looking at its size.
  http_->Post(pattern, [this](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) {
    std::string body;
    switch (ReadBody(req, reader, kMaxBody, body)) {
      case BodyRead::TooLarge:
        HttpServer::CloseAfterReply(res);
        return SendJson(res, 413, ErrorObject("request too large"));
      case BodyRead::Broken:
        HttpServer::CloseAfterReply(res);
        return SendJson(res, 400, ErrorObject("malformed request"));
      case BodyRead::Complete:
        break;
    }
    // The library's request object is ours for the length of the request; the log line and
    // the dispatch read the body from it as they would a body the library had read.
    const_cast<httplib::Request&>(req).body = std::move(body);
    Dispatch(req, res);
  });
  http_->Get(pattern,
             [this](const httplib::Request& req, httplib::Response& res) { Dispatch(req, res); });
  // The operator's promotion folder when there is one (an empty folder shows no promotion),
  // else the small promotion of our own that ships with the game's files.
  std::filesystem::path promotion = options_.promotionDir;
  std::error_code ec;
  if (promotion.empty() && !options_.dataDir.empty() &&
      std::filesystem::is_directory(options_.dataDir / "promotion", ec))
    promotion = options_.dataDir / "promotion";
  if (promotion.empty()) promotion = engine::AssetFolder() / "promotion";
  AddPromotionFiles(*http_, promotion);
  // Whatever httplib refuses on its own (unknown paths, bad requests) still answers a JSON
  // object.
  http_->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const char* reason = res.status == 404   ? "unknown operation"
                             : res.status == 413 ? "request too large"
                             : res.status == 400 ? "malformed request"
                                                 : "request failed";
        res.set_content(engine::DumpJson(ErrorObject(reason)), "application/json");
        return httplib::Server::HandlerResponse::Handled;
      }));
  http_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        SendJson(res, 500, ErrorObject("internal error"));
      });
  http_->set_logger(
      [this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });
}

bool GameServer::Refuse(const httplib::Request& req, httplib::Response& res) {
  if (!options_.accessKey.empty() && !(req.method == "GET" && req.path == "/policy.html") &&
      !SameKey(req.get_header_value(kAccessKeyHeader), options_.accessKey)) {
    RefuseBefore(req, res, 403, "forbidden");
    return true;
  }
  if (req.has_header("Content-Length")) {
    auto length = ParseInteger(req.get_header_value("Content-Length"));
    if (!length || *length < 0) {
      RefuseBefore(req, res, 400, "malformed request");
      return true;
    }
    if (static_cast<uint64_t>(*length) > kMaxBody) {
      RefuseBefore(req, res, 413, "request too large");
      return true;
    }
  }
  if (req.has_header("Transfer-Encoding") &&
      ::strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") != 0) {
    RefuseBefore(req, res, 400, "unsupported transfer encoding");
    return true;
  }
  bool operation = req.path.rfind(kMainRoot, 0) == 0 || req.path.rfind(kCustomRoot, 0) == 0;
  if (req.path == "/health" && req.method != "GET") {
    res.set_header("Allow", "GET");
    RefuseBefore(req, res, 405, "method not allowed");
    return true;
  }
  if (!operation || !routes_.Find(req.path)) return false;
  if (req.method == "POST") {
    if (HasBody(req) && !IsFormContentType(req.get_header_value("Content-Type"))) {
      RefuseBefore(req, res, 400, "the body must be a urlencoded form");
      return true;
    }
    return false;
  }
  if (req.method == "GET" && routes_.AcceptsGet(req.path)) return false;
  res.set_header("Allow", routes_.AcceptsGet(req.path) ? "GET, POST" : "POST");
  RefuseBefore(req, res, 405, "method not allowed");
  return true;
}

void GameServer::Dispatch(const httplib::Request& req, httplib::Response& res) {
  const Handler* handler = routes_.Find(req.path);
  if (!handler) return SendJson(res, 404, ErrorObject("unknown operation"));
  Form form;
  if (req.method == "POST") {
    if (!Form::Parse(req.body, form)) return SendJson(res, 400, ErrorObject("malformed form"));
  } else {
    std::vector<std::pair<std::string, std::string>> fields(req.params.begin(), req.params.end());
    form = Form(std::move(fields));
  }
  try {
    nlohmann::json reply;
    if (const TextHandler* text = routes_.FindText(req.path)) {
      auto lease = pool_.Acquire();
      if (!lease) return SendJson(res, 503, ErrorObject("no database"));
      std::string written;
      {
        ReadSnapshot snapshot(lease.db());
        written = (*text)(form, lease.db());
      }
      return SendJsonText(res, 200, std::move(written));
    }
    if (routes_.IsRead(req.path)) {
      auto lease = pool_.Acquire();
      if (!lease) return SendJson(res, 503, ErrorObject("no database"));
      ReadSnapshot snapshot(lease.db());
      reply = (*handler)(form, lease.db());
    } else if (const StagedHandler* staged = routes_.FindStaged(req.path)) {
      auto write = (*staged)(form);
      writer_.RunWork([&](engine::sql::Database& db) { write->Write(db); });
      reply = write->Reply();
    } else {
      reply = writer_.Run([&](engine::sql::Database& db) { return (*handler)(form, db); });
    }
    if (!reply.is_object()) reply = ErrorObject("internal error");
    SendJson(res, 200, reply);
  } catch (const std::exception& e) {
    Write(std::string("fizzmelt-server: ") + req.path + " failed: " + e.what());
    SendJson(res, 500, ErrorObject("internal error"));
  }
}

void GameServer::LogRequest(const httplib::Request& req, const httplib::Response& res) {
  if (options_.quiet) return;
  std::string fields;
  if (req.method == "POST") {
    Form form;
    fields = Form::Parse(req.body, form)
                 ? form.ForLog()
                 : "(not a form, " + std::to_string(req.body.size()) + " bytes)";
  } else {
    Form form({req.params.begin(), req.params.end()});
    fields = form.ForLog();
  }
  std::string path = req.path.size() > 200 ? req.path.substr(0, 200) + "..." : req.path;
  for (char& c : path) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  Write(engine::CutForLog("fizzmelt-server: " + req.method + " " + path + " " +
                          std::to_string(res.status) + (fields.empty() ? "" : " " + fields)));
}

void GameServer::Write(const std::string& line) {
  std::lock_guard lock(logMutex_);
  if (options_.log) {
    options_.log(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

bool GameServer::Start() {
  return Bind() && Serve();
}

bool GameServer::Bind() {
  if (running_ || bound_) return true;
  if (options_.port < 0 || options_.port > 65535) {
    Write("fizzmelt-server: " + std::to_string(options_.port) + " is not a port (0 to 65535)");
    return false;
  }
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
  } else {
    port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    Write("fizzmelt-server: cannot listen on " + options_.host + ":" +
          std::to_string(options_.port));
    return false;
  }
  http_->WidenBacklog();
  bound_ = true;
  return true;
}

bool GameServer::Serve() {
  if (running_) return true;
  if (!Bind()) return false;
  if (!OpenDatabase()) {
    CloseDatabase();
    http_->CloseUnlistened();
    bound_ = false;
    return false;
  }
  running_ = true;
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // A stop before the accept loop runs would be lost, so Serve returns once it runs.
  for (int i = 0; i < 2000 && !http_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void GameServer::Stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
  // Bound but never served: nothing listens, the address is closed here.
  if (http_) http_->CloseUnlistened();
  running_ = false;
  bound_ = false;
  CloseDatabase();
}

std::string GameServer::BaseUrl() const {
  return "http://" + HttpHostForUrl(options_.host) + ":" + std::to_string(port_);
}

}  // namespace server
