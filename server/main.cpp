// fizzmelt-server --host H --port P --data-dir DIR (the operator's commands: Operator.h)
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameServer.h"
#include "Operator.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto code = server::RunOperatorCommand(args)) return *code;
  server::ServerOptions options;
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
    else if (arg == "--port")
      options.port = std::atoi(value().c_str());
    else if (arg == "--data-dir")
      options.dataDir = value();
    else {
      std::fprintf(stderr,
                   "usage: fizzmelt-server [--clock T] [--host H] [--port P] [--data-dir DIR] "
                   "[add-event ... | add-present ... | end-events]\n");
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
