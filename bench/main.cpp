// The benchmarks' entry. What a window benchmark measures must be what the player's game pays,
// so none of them may inherit what an earlier benchmark left in the process (a video driver
// chosen for offscreen drawing, SDL already started, environment variables, a warm heap): each
// benchmark whose name starts with "BM_Window" runs in a process of its own, started from this
// one's untouched environment; every other benchmark runs together in one more process. This
// process only lists the benchmarks and starts the others.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kAlone = "FIZZMELT_BENCH_ALONE";

bool IsWindowBenchmark(const std::string& name) {
  return name.rfind("BM_Window", 0) == 0;
}

std::string Escaped(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (std::strchr("\\^$.|?*+()[]{}", c)) out += '\\';
    out += c;
  }
  return out;
}

std::string ExactFilter(const std::vector<std::string>& names) {
  std::string f;
  for (const auto& n : names) f += (f.empty() ? "^(" : "|") + Escaped(n);
  return f + ")$";
}

// Runs this program again with `extra` after the caller's own arguments (a later filter flag
// wins), with kAlone set; returns its exit status and, when `out` is given, its standard output.
int RunChild(const std::vector<std::string>& args, const std::vector<std::string>& extra,
             std::string* out) {
  std::vector<std::string> all = args;
  all.insert(all.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kAlone) + "=1");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int fds[2] = {-1, -1};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (out) {
    if (pipe(fds) != 0) return 1;
    posix_spawn_file_actions_adddup2(&files, fds[1], 1);
    posix_spawn_file_actions_addclose(&files, fds[0]);
  }
  std::fflush(stdout);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, "/proc/self/exe", &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (out) {
    close(fds[1]);
    char buf[4096];
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;)
      out->append(buf, static_cast<size_t>(n));
    close(fds[0]);
  }
  if (spawned != 0) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (std::getenv(kAlone)) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  std::string listing;
  if (RunChild(args, {"--benchmark_list_tests=true"}, &listing) != 0) return 1;
  std::vector<std::string> shared, alone;
  size_t start = 0;
  for (size_t nl; (nl = listing.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string name = listing.substr(start, nl - start);
    if (name.empty()) continue;
    (IsWindowBenchmark(name) ? alone : shared).push_back(name);
  }
  int failed = 0;
  if (!shared.empty())
    failed |= RunChild(args, {"--benchmark_filter=" + ExactFilter(shared)}, nullptr);
  for (const auto& name : alone)
    failed |= RunChild(args, {"--benchmark_filter=" + ExactFilter({name})}, nullptr);
  return failed ? 1 : 0;
}
