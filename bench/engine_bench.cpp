// Engine hot paths: messages by name, one busy frame, and the start-up of the game itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallMethod.h"

// Handed to posix_spawn below, so the game runs with this process's environment.
extern char** environ;

namespace {

// Receives the named message. The added 1 makes even an empty text count, so "x" adds 2 to hits.
struct Counter : engine::Behaviour<Counter> {
  int hits = 0;
  void Hit(const std::string& text) { hits += static_cast<int>(text.size()) + 1; }
  static void BindMethods(engine::MethodTable& t) { t.Bind("Hit", &Counter::Hit); }
};

// Light per-frame work. It binds no methods, which also makes it the component that cannot answer
// in BM_MessageWithoutReceiver.
struct Stepper : engine::Behaviour<Stepper> {
  float total = 0;
  void Update() override { total += engine().time().deltaTime(); }
};

// Its task is meant to stay suspended: the hour's wait makes a frame pay for holding waiting
// tasks, hardly ever for resuming one.
struct Waiter : engine::Behaviour<Waiter> {
  int frames = 0;
  engine::Task Wait() {
    for (;;) {
      co_await engine::WaitSeconds(3600);
      ++frames;
    }
  }
  void Start() override { (void)StartTask(Wait()); }
};

void BM_MessageToBoundMethod(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine engine;
  engine::GameObject* o = engine.CreateObject("target");
  auto* counter = o->AddComponent<Counter>();
  // Built once outside the loop, so only Send is timed.
  CallMethod record(o, "Hit", "x");
  for (auto _ : state) record.Send();
  benchmark::DoNotOptimize(counter->hits);
}
BENCHMARK(BM_MessageToBoundMethod);

void BM_MessageWithoutReceiver(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine engine;
  engine::GameObject* o = engine.CreateObject("target");
  // Gives the object a component, so the failed lookup is measured on an object that is not bare.
  o->AddComponent<Stepper>();
  CallMethod record(o, "Missing", "x");
  for (auto _ : state) record.Send();
}
BENCHMARK(BM_MessageWithoutReceiver);

void BM_FrameOf1000StepsAnd100Tasks(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i)
    engine.CreateObject("step " + std::to_string(i))->AddComponent<Stepper>();
  for (int i = 0; i < 100; ++i)
    engine.CreateObject("wait " + std::to_string(i))->AddComponent<Waiter>();
  engine.Frame();  // starts everything
  for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameOf1000StepsAnd100Tasks)->Unit(benchmark::kMicrosecond);

// The game binary sits beside this one in the build folder.
std::filesystem::path GameBinary() {
  // The link names the running executable itself, so the game is found whatever the working
  // directory is.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fizzmelt";
}

void BM_GameStartToExitOneHeadlessFrame(benchmark::State& state) {
  std::string game = GameBinary().string();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The process id keeps parallel runs apart and the counter keeps iterations apart, so each
    // start finds no data from an earlier one.
    auto dir = std::filesystem::temp_directory_path() /
               ("fizzmelt-bench-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(dir);
    std::string dataDir = dir.string();
    std::vector<std::string> args = {game, "--headless", "--frames", "1", "--data-dir", dataDir};
    // argv points into the strings of args, so args must stay alive and unchanged until the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 of the child goes to /dev/null, which keeps its error output out of the
    // benchmark's report; its standard output is left alone.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    state.ResumeTiming();
    pid_t pid = 0;
    int status = 0;
    // The order matters: pid is valid only after a successful spawn, status only after waitpid,
    // and the exit code only when WIFEXITED holds. Waiting inside the timing makes the figure
    // cover the whole life of the process.
    if (posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not run to a clean exit");
    }
    state.PauseTiming();
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
// A fixed count, as each iteration launches a whole process.
BENCHMARK(BM_GameStartToExitOneHeadlessFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
