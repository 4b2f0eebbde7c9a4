// fizzmelt-server --host H --port P --data-dir DIR --promotion-dir DIR
// The port is a whole number from 0 (any free port) to 65535; anything else is an error.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
  server::ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "fizzmelt-server: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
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
    else {
      std::fprintf(
          stderr,
          "usage: fizzmelt-server [--host H] [--port P] [--data-dir DIR] [--promotion-dir DIR]\n");
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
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
