// fizzmelt-server --host H --port P --data-dir DIR --promotion-dir DIR --request-log FILE
// The request lines go to FILE (default: DIR/requests.log, standard error without a data
// folder), rotated at 8 MiB with the previous one kept as FILE.1.
// fizzmelt-server reward-apps --data-dir DIR FILE.json   (the operator's list of promoted apps)
// The operator's event and present commands: Operator.h.
// The port is a whole number from 0 (any free port) to 65535; anything else is an error.
// --for-game: the server a game starts for itself. Its first line of standard input is
// "key K": it answers only requests that carry K (ServerOptions::accessKey). It says
// "listening on URL" as soon as the
// address is bound (requests wait in the backlog meanwhile), then "serving" once its database
// is open (or exits with status 1), answers one player's few requests at a time, writes its
// request lines to standard error (none with --quiet), and stops when its standard input
// closes: the game that started it has gone.
#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "Operator.h"
#include "RequestLog.h"
#include "engine/Json.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}
// Replaces the promoted apps of the install rewards with those of a JSON file (an array of
// {"app_id", "pckg_name", "name_jp", "name_en", "desc_jp", "desc_en", "icon_path",
// "market_url", "push_type"}), in the database of a data folder; the server need not run.
int RewardApps(int argc, char** argv) {
  std::string dataDir, file;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc)
      dataDir = argv[++i];
    else if (file.empty())
      file = arg;
    else
      file.clear(), i = argc;
  }
  if (dataDir.empty() || file.empty()) {
    std::fprintf(stderr, "usage: fizzmelt-server reward-apps --data-dir DIR FILE.json\n");
    return 2;
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto apps = engine::ParseJson(text.str());
  if (!in || !apps) {
    std::fprintf(stderr, "fizzmelt-server: %s is not readable JSON\n", file.c_str());
    return 1;
  }
  std::filesystem::create_directories(dataDir);
  auto db = engine::sql::Database::Open(std::filesystem::path(dataDir) / "server.db");
  if (!db) {
    std::fprintf(stderr, "fizzmelt-server: cannot open the database in %s\n", dataDir.c_str());
    return 1;
  }
  const server::RouteTable routes = server::BuildRouteTable();
  for (const auto& sql : routes.schema())
    if (!db->ExecScript(sql)) return 1;
  std::string error;
  if (!server::ReplaceRewardApps(*db, *apps, &error)) {
    std::fprintf(stderr, "fizzmelt-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("%zu promoted apps\n", apps->size());
  return 0;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The first line of standard input, up to its newline; none when it ends before one.
std::optional<std::string> FirstLine() {
  std::string line;
  char c = 0;
  while (line.size() < 1024) {
    ssize_t n = ::read(0, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
  return std::nullopt;
}

int ServeForGame(server::ServerOptions options) {
  // One player's game sends a few requests at a time: two workers answer them, and all its
  // threads share one heap (an arena for each would stay mostly empty, and count for the player
  // beside the game's own memory).
  ::mallopt(M_ARENA_MAX, 1);
  options.maxWorkers = 2;
  const std::string keyWord = "key ";
  auto line = FirstLine();
  if (!line || line->rfind(keyWord, 0) != 0 || line->size() == keyWord.size()) {
    std::fprintf(stderr, "fizzmelt-server: --for-game reads \"key K\" on its standard input\n");
    return 2;
  }
  options.accessKey = line->substr(keyWord.size());
  server::GameServer srv(options);
  if (!srv.Bind()) return 1;
  Say("listening on " + srv.BaseUrl());
  if (!srv.Serve()) return 1;
  Say("serving");
  char buf[256];
  while (!g_stop) {
    pollfd in{0, POLLIN, 0};
    if (::poll(&in, 1, -1) < 0) continue;  // a signal: g_stop says whether to go
    if (::read(0, buf, sizeof buf) <= 0) break;
  }
  srv.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "reward-apps") return RewardApps(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto code = server::RunOperatorCommand(args)) return *code;
  server::ServerOptions options;
  std::filesystem::path requestLog;
  bool forGame = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "fizzmelt-server: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return args[++i];
    };
    if (arg == "--host")
      options.host = value();
    else if (arg == "--port") {
      std::string text = value();
      auto port = server::ParseInteger(text);
      if (!port || *port < 0 || *port > 65535) {
        std::fprintf(stderr, "fizzmelt-server: --port needs a number from 0 to 65535, not %s\n",
                     text.c_str());
        return 2;
      }
      options.port = static_cast<int>(*port);
    } else if (arg == "--data-dir")
      options.dataDir = value();
    else if (arg == "--promotion-dir")
      options.promotionDir = value();
    else if (arg == "--request-log")
      requestLog = value();
    else if (arg == "--for-game")
      forGame = true;
    else if (arg == "--quiet")
      options.quiet = true;
    else {
      std::fprintf(
          stderr,
          "usage: fizzmelt-server [--clock T] [--host H] [--port P] [--data-dir DIR] "
          "[--promotion-dir DIR] [--request-log FILE] [--quiet] [--for-game] [add-event ... "
          "| add-present ... | end-events]\n");
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (forGame) return ServeForGame(options);
  if (requestLog.empty() && !options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    requestLog = options.dataDir / "requests.log";
  }
  std::unique_ptr<server::RequestLog> log;
  if (!requestLog.empty()) {
    log = std::make_unique<server::RequestLog>(requestLog);
    if (!log->ok()) {
      std::fprintf(stderr, "fizzmelt-server: cannot write the request log %s\n",
                   requestLog.c_str());
      return 1;
    }
    options.log = [&log](const std::string& line) { log->Write(line); };
  }
  // A long request's buffers are mapped apart, so they go back to the system once let go (by
  // default the threshold rises past the first such buffer freed, and the later ones stay in
  // the heaps of the threads that used them).
  ::mallopt(M_MMAP_THRESHOLD, 256 << 10);
  server::GameServer srv(options);
  if (!srv.Start()) {
    std::fprintf(stderr, "fizzmelt-server: cannot listen on %s:%d\n", options.host.c_str(),
                 options.port);
    return 1;
  }
  std::printf("listening on %s\n", srv.BaseUrl().c_str());
  std::fflush(stdout);
  while (!g_stop) ::pause();
  srv.Stop();
  return 0;
}
