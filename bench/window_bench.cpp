// The real window path, present included, under the display named by DISPLAY (for CI: `Xvfb :99
// &` and DISPLAY=:99; skipped without one): a stage frame while a shot flies, repainted where it
// changed and repainted whole, a frame while the player aims, and the CPU the game process takes
// on a static screen (title, map, stage, house) with its peak memory, and the launch: the game
// binary started to its first picture in the window and to the title standing still.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StageBenchBoard.h"
#include "data/SaveData.h"
#include "data/StageDataExtra.h"
#include "engine/Engine.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"

extern char** environ;

namespace {

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display: start Xvfb :99 and set DISPLAY=:99");
  return false;
}

// The stage in a real 540 × 960 window.
struct WindowStage {
  engine::Engine engine;
  engine::GameWindow window{engine, {}};
  WindowStage() {
    scenes::RegisterAll();
    stagebench::UseBusyBoard();
    engine.LoadSceneNow("Stage");
    engine.Frame();
  }
};

void BM_WindowStageFrameWhileAShotFlies(benchmark::State& state, bool whole) {
  engine::Log::SetConsole(false);
  if (!HaveDisplay(state)) return;
  WindowStage w;
  if (!w.window.ok()) {
    state.SkipWithError("no window");
    return;
  }
  if (whole)
    w.engine.AddPhaseHook(engine::FramePhase::Destroy, [&] { w.window.scene().Invalidate(); });
  stagebench::TimeShots(state, w.engine);
  state.counters["drawn"] = static_cast<double>(w.window.scene().framesDrawn());
}
BENCHMARK_CAPTURE(BM_WindowStageFrameWhileAShotFlies, changed_regions, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowStageFrameWhileAShotFlies, whole, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The stage as the game opens it: the boot scene's run-long objects (the app manager, the
// loader, the header's owners) first, the real wiring, the save model in a folder of its own.
struct GameStage {
  std::filesystem::path dir;
  engine::Engine engine;
  engine::GameWindow window{engine, {}};
  GameStage() {
    char pattern[] = "/tmp/fizzmelt-aim-XXXXXX";
    dir = mkdtemp(pattern);
    SaveData::UseDataDir(dir);
    SaveData::UseShippedMaster(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db");
    StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
    engine.SetPreferencesFile(dir / "preferences.json");
    engine::SceneRegistry::Clear();
    scenes::InstallOwners();
    scenes::RegisterAll();
    stagebench::UseBusyBoard();
    engine.LoadSceneNow("Start");
    engine.LoadSceneNow("Stage");
    engine.RunFrames(120);  // the stage's opening has played
  }
  ~GameStage() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A held touch sweeping across the board, as the window's own mouse events: the guide follows.
// Timed on the stage the game opens, and counted as the process's CPU time (every thread), the
// way the window pays for it.
void BM_WindowStageFrameWhileAiming(benchmark::State& state) {
  engine::Log::SetConsole(false);
  if (!HaveDisplay(state)) return;
  GameStage w;
  if (!w.window.ok()) {
    state.SkipWithError("no window");
    return;
  }
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 270;
  down.button.y = 600;
  SDL_PushEvent(&down);
  w.engine.Frame();
  int i = 0;
  double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 150 + (i % 120 < 60 ? i % 60 : 60 - i % 60) * 4;
    move.motion.y = 400;
    ++i;
    SDL_PushEvent(&move);
    w.engine.Frame();
  }
  // At 60 frames a second, the share of a core that aiming takes.
  double perFrame = (ProcessCpuSeconds() - cpu0) /
                    static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["cpu_percent_at_60"] = perFrame * 60 * 100;
  state.counters["drawn"] = static_cast<double>(w.window.scene().framesDrawn());
}
BENCHMARK(BM_WindowStageFrameWhileAiming)->Unit(benchmark::kMillisecond);

long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) {
      stime = std::stol(f);
      break;
    }
  }
  return utime + stime;
}

double PeakMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game binary started in a window on one scene, with a data folder of its own (or the one
// given, which is kept); ended with the object.
struct GameProcess {
  std::string dir;
  bool ownsDir = true;
  pid_t pid = 0;
  GameProcess(const std::filesystem::path& game, const std::string& scene,
              const std::string& keptDir = {}) {
    char pattern[] = "/tmp/fizzmelt-window-XXXXXX";
    ownsDir = keptDir.empty();
    dir = ownsDir ? std::string(mkdtemp(pattern)) : keptDir;
    std::vector<std::string> args = {game.string(), "--data-dir", dir, "--scene", scene};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&quiet);
  }
  ~GameProcess() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    if (ownsDir) std::filesystem::remove_all(dir, ec);
  }
};

std::filesystem::path GameBinary(benchmark::State& state) {
  auto game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fizzmelt";
  if (!std::filesystem::exists(game)) {
    state.SkipWithError("the game binary is not built");
    return {};
  }
  return game;
}

// The game process on a screen where nothing happens: share of a core over 10 s after start-up.
void BM_WindowIdleCpu(benchmark::State& state, const char* scene) {
  if (!HaveDisplay(state)) return;
  auto game = GameBinary(state);
  if (game.empty()) return;
  constexpr double kSettle = 4, kMeasure = 10;
  for (auto _ : state) {
    state.PauseTiming();
    GameProcess run(game, scene);
    if (run.pid <= 0) {
      state.SkipWithError("could not start the game");
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
    long t0 = CpuTicks(run.pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasure));
    long t1 = CpuTicks(run.pid);
    state.counters["cpu_percent"] = 100.0 * (t1 - t0) / sysconf(_SC_CLK_TCK) / kMeasure;
    state.counters["peak_MiB"] = PeakMiB(run.pid);
    state.ResumeTiming();
  }
}

// Runs xdotool with these arguments and waits for it; what it printed.
std::string Xdotool(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"xdotool"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, fds[1], 1);
  posix_spawn_file_actions_addclose(&files, fds[0]);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "xdotool", &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; spawned == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  if (spawned == 0) waitpid(pid, nullptr, 0);
  return out;
}

int ShellValue(const std::string& shell, const std::string& key) {
  auto at = shell.find(key + "=");
  return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 1);
}

using Spot = std::pair<double, double>;  // a point as fractions of the window's width and height

// The window of a game process, once it shows (empty if it does not).
std::string WindowOf(const GameProcess& run) {
  if (run.pid <= 0) return {};
  std::string id = Xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(run.pid)});
  return id.substr(0, id.find('\n'));
}

std::vector<std::string> ClickAt(const std::string& id, int w, int h, Spot f) {
  return {"mousemove",
          "--window",
          id,
          std::to_string(static_cast<int>(f.first * w)),
          std::to_string(static_cast<int>(f.second * h)),
          "click",
          "1",
          "sleep",
          "1.5"};
}

// A held mouse button swept over the game's window, as the X server delivers it to the game in
// its own loop, one move each 1/60 s, to and fro between `from` and `to` after the button went
// down at `press`: the game process's CPU over the sweep, as a share of a core and per move.
// `firstRun`: taps of an earlier run in the same data folder, which takes what a first start of
// the day opens over the screen (the login bonus and its roulette prompt), so that the sweep
// meets the screen itself.
void SweepTheWindow(benchmark::State& state, const char* scene, double settle, Spot press,
                    Spot from, Spot to, const std::vector<Spot>& firstRun = {}) {
  if (!HaveDisplay(state)) return;
  auto game = GameBinary(state);
  if (game.empty()) return;
  if (Xdotool({"version"}).empty()) {
    state.SkipWithError("xdotool is not installed");
    return;
  }
  constexpr int kMoves = 600, kLeg = 60;
  for (auto _ : state) {
    state.PauseTiming();
    char pattern[] = "/tmp/fizzmelt-sweep-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    struct Remove {
      const std::string& dir;
      ~Remove() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
      }
    } remove{dir};
    if (!firstRun.empty()) {
      GameProcess first(game, scene, dir);
      std::string id = WindowOf(first);
      std::this_thread::sleep_for(std::chrono::duration<double>(settle));
      std::string shell = Xdotool({"getwindowgeometry", "--shell", id});
      std::vector<std::string> taps;
      for (Spot f : firstRun) {
        auto click = ClickAt(id, ShellValue(shell, "WIDTH"), ShellValue(shell, "HEIGHT"), f);
        taps.insert(taps.end(), click.begin(), click.end());
      }
      if (!id.empty()) Xdotool(taps);
    }
    GameProcess run(game, scene, dir);
    std::string id = WindowOf(run);
    if (id.empty()) {
      state.SkipWithError("the game's window did not appear");
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    std::string shell = Xdotool({"getwindowgeometry", "--shell", id});
    int w = ShellValue(shell, "WIDTH"), h = ShellValue(shell, "HEIGHT");
    std::vector<std::string> moves;
    auto moveTo = [&](Spot f) {
      for (std::string a : {std::string("mousemove"), std::string("--window"), id,
                            std::to_string(static_cast<int>(f.first * w)),
                            std::to_string(static_cast<int>(f.second * h))})
        moves.push_back(a);
    };
    moveTo(press);
    moves.insert(moves.end(), {"mousedown", "1", "sleep", "0.3"});
    for (int i = 0; i < kMoves; ++i) {
      double t = static_cast<double>(i % (2 * kLeg)) / kLeg;
      if (t > 1) t = 2 - t;
      moveTo(
          {from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t});
      moves.insert(moves.end(), {"sleep", "0.0167"});
    }
    long t0 = CpuTicks(run.pid);
    double wall0 = MonotonicSeconds();
    Xdotool(moves);
    double wall = MonotonicSeconds() - wall0;
    long t1 = CpuTicks(run.pid);
    Xdotool({"mouseup", "1"});
    double cpu = static_cast<double>(t1 - t0) / sysconf(_SC_CLK_TCK);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["cpu_ms_per_move"] = 1000.0 * cpu / kMoves;
    state.counters["peak_MiB"] = PeakMiB(run.pid);
    state.ResumeTiming();
  }
}

// Aiming in a stage: the guide follows the held button across the board.
void BM_WindowAimingInAStage(benchmark::State& state) {
  SweepTheWindow(state, "Stage", 5, {0.5, 0.62}, {0.28, 0.42}, {0.72, 0.42});
}
BENCHMARK(BM_WindowAimingInAStage)->Iterations(1)->Unit(benchmark::kSecond);

// Dragging the world map up and down, once the day's login bonus (OK) and its roulette prompt
// (Later) are taken in a first run.
void BM_WindowMapDrag(benchmark::State& state) {
  SweepTheWindow(state, "StageSelect000", 4, {0.5, 0.6}, {0.5, 0.6}, {0.5, 0.35},
                 {{0.5, 0.678}, {0.676, 0.583}});
}
BENCHMARK(BM_WindowMapDrag)->Iterations(1)->Unit(benchmark::kSecond);

// One launch of the game binary in a window: the moments it marks (FIZZMELT_START_MARKS, a pipe
// here) in seconds after the spawn, until "title_stable" or a time-out (then empty).
std::map<std::string, double> Launch(const std::filesystem::path& game, const std::string& dir) {
  std::map<std::string, double> marks;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return marks;
  constexpr int kMarksFd = 3;
  std::vector<std::string> args = {game.string(), "--data-dir", dir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("FIZZMELT_START_MARKS=", 0) != 0) env.emplace_back(*e);
  env.push_back("FIZZMELT_START_MARKS=/dev/fd/" + std::to_string(kMarksFd));
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The write end lands on descriptor 3 in the game (a dup2 onto itself would keep it closing).
  int writeEnd = fds[1] == kMarksFd ? fcntl(fds[1], F_DUPFD_CLOEXEC, 10) : fds[1];
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&files, writeEnd, kMarksFd);
  pid_t pid = 0;
  double start = MonotonicSeconds();
  int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  close(fds[1]);
  if (writeEnd != fds[1]) close(writeEnd);
  if (spawned != 0) {
    close(fds[0]);
    return marks;
  }
  std::string pending;
  const double deadline = start + 30;
  while (!marks.count("title_stable") && MonotonicSeconds() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char buf[512];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the game ended
    pending.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      std::istringstream line(pending.substr(0, nl));
      std::string name;
      double at = 0;
      if (line >> name >> at) marks[name] = at - start;
    }
  }
  close(fds[0]);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!marks.count("title_stable")) marks.clear();
  return marks;
}

// Launch to the first picture in the window (the boot screen) and to the title standing still
// after its designed fade, medians of 5 launches; `returning`: a data folder the game has already
// run in (its databases and secrets exist), else a new one.
void BM_WindowLaunch(benchmark::State& state, bool returning) {
  if (!HaveDisplay(state)) return;
  auto game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fizzmelt";
  if (!std::filesystem::exists(game)) {
    state.SkipWithError("the game binary is not built");
    return;
  }
  constexpr int kLaunches = 5;
  std::vector<double> first, stable;
  for (auto _ : state) {
    for (int i = 0; i < kLaunches; ++i) {
      char pattern[] = "/tmp/fizzmelt-launch-XXXXXX";
      std::string dir = mkdtemp(pattern);
      if (returning) {
        std::string once =
            "'" + game.string() + "' --headless --frames 5 --data-dir '" + dir + "' 2>/dev/null";
        if (std::system(once.c_str()) != 0) {
          state.SkipWithError("the game did not run headless");
          return;
        }
      }
      auto marks = Launch(game, dir);
      std::filesystem::remove_all(dir);
      if (marks.empty()) {
        state.SkipWithError("the game marked no stable title");
        return;
      }
      first.push_back(marks["first_picture"] * 1000);
      stable.push_back(marks["title_stable"] * 1000);
    }
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["first_picture_ms"] = median(first);
  state.counters["title_stable_ms"] = median(stable);
}
BENCHMARK_CAPTURE(BM_WindowLaunch, returning, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowLaunch, first_run, false)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_CAPTURE(BM_WindowIdleCpu, title, "Title")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, map, "StageSelect000")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, stage, "Stage")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, house, "Cage")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
