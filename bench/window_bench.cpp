// The real window path, present included, under the display named by DISPLAY (for CI: `Xvfb :99
// &` and DISPLAY=:99; skipped without one): a stage frame while a shot flies, repainted where it
// changed and repainted whole, a frame while the player aims, and the CPU the game process takes
// on a static screen (title, map, stage, house, block stage) with its peak memory, alone and with
// the processes it started (its own server), and the launch: the game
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
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StageBenchBoard.h"
#include "WindowGrab.h"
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

// A field of /proc/PID/status in KiB (VmRSS, VmHWM), or 0.
long StatusKiB(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

// The processes the game started, and theirs (its own server among them).
void AddDescendants(pid_t pid, std::vector<pid_t>& out) {
  std::error_code ec;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "children");
    for (pid_t child; in >> child;) {
      out.push_back(child);
      AddDescendants(child, out);
    }
  }
}

// The pages of a process that no other process maps (Private_Clean + Private_Dirty of
// /proc/PID/smaps_rollup), in KiB, or 0.
long PrivateKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  long kib = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)
      kib += std::stol(line.substr(line.find(':') + 1));
  }
  return kib;
}

// What the game and the processes it started hold together, counted as one process would count
// it: the game's resident size, and of each process it started the pages no other process maps.
// A child's shared pages are nearly all the libraries the game maps too and has counted already;
// a page a child shares only with a process outside the game is missed.
long TreeKiB(pid_t game) {
  long kib = StatusKiB(game, "VmRSS");
  std::vector<pid_t> children;
  AddDescendants(game, children);
  for (pid_t child : children) kib += PrivateKiB(child);
  return kib;
}

// The resident size of a process looked at every few milliseconds, its largest kept, and every
// fifth look the whole tree's (reading smaps_rollup walks each mapping, so less often). The
// kernel's own high-water mark (VmHWM) is brought up to date only now and then, and misses a
// peak of a moment such as a screen's first frame (it read 35.2 MiB where the samples saw 35.9).
class ResidentWatch {
 public:
  explicit ResidentWatch(pid_t pid)
      : sampler_([this, pid](std::stop_token stop) {
          for (int look = 0; !stop.stop_requested(); ++look) {
            const long kib = StatusKiB(pid, "VmRSS");
            if (kib > peak_.load()) peak_.store(kib);
            if (look % 5 == 0) {
              const long tree = TreeKiB(pid);
              if (tree > treePeak_.load()) treePeak_.store(tree);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
          }
        }) {}
  long peakKiB() const { return peak_.load(); }
  long treePeakKiB() const { return treePeak_.load(); }

 private:
  std::atomic<long> peak_{0}, treePeak_{0};
  std::jthread sampler_;
};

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
  std::unique_ptr<ResidentWatch> resident;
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
    if (pid > 0) resident = std::make_unique<ResidentWatch>(pid);
  }
  // The process's peak memory: its largest resident size seen, or the kernel's mark if higher.
  double PeakMiB() const {
    const long kib = std::max(StatusKiB(pid, "VmHWM"), resident ? resident->peakKiB() : 0L);
    return static_cast<double>(kib) / 1024;
  }
  // The largest the game and the processes it started were seen to hold together (TreeKiB).
  double TreePeakMiB() const {
    return static_cast<double>(resident ? resident->treePeakKiB() : 0L) / 1024;
  }
  ~GameProcess() {
    resident.reset();
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    if (ownsDir) std::filesystem::remove_all(dir, ec);
  }
};

// The game driven: the one beside this program, or FIZZMELT_BENCH_GAME (another build's, so
// that one run of these benchmarks measures every build the same way).
std::filesystem::path GameBinary(benchmark::State& state) {
  const char* other = std::getenv("FIZZMELT_BENCH_GAME");
  auto game = other && *other
                  ? std::filesystem::path(other)
                  : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fizzmelt";
  if (!std::filesystem::exists(game)) {
    state.SkipWithError("the game binary is not built");
    return {};
  }
  return game;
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

// A game process's window, once it shows, and its size.
struct GameWindowOf {
  std::string id;
  int w = 0, h = 0;
  explicit GameWindowOf(const GameProcess& run) {
    if (run.pid <= 0) return;
    id = Xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(run.pid)});
    id = id.substr(0, id.find('\n'));
    std::string shell = Xdotool({"getwindowgeometry", "--shell", id});
    w = ShellValue(shell, "WIDTH");
    h = ShellValue(shell, "HEIGHT");
  }
  std::vector<std::string> MoveTo(Spot f) const {
    return {"mousemove", "--window", id, std::to_string(static_cast<int>(f.first * w)),
            std::to_string(static_cast<int>(f.second * h))};
  }
  void Tap(const std::vector<Spot>& spots) const {
    std::vector<std::string> taps;
    for (Spot f : spots) {
      auto move = MoveTo(f);
      taps.insert(taps.end(), move.begin(), move.end());
      taps.insert(taps.end(), {"click", "1", "sleep", "1.5"});
    }
    Xdotool(taps);
  }
};

void Sleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Whether the map under the window follows a held drag: grabs before and during a drag down by
// a tenth of the window (the map opens at its foot), and finds the picture moved with it (a
// window open over the map keeps the picture where it was). The drag goes back before it lets
// go, so the map stays where it was.
bool MapFollowsADrag(const GameWindowOf& win) {
  windowbench::Grab before = windowbench::GrabWindow(win.id);
  auto dragTo = [&](std::vector<std::string>& drag, double from, double to) {
    for (int i = 1; i <= 10; ++i) {
      auto move = win.MoveTo({0.5, from + (to - from) * i / 10});
      drag.insert(drag.end(), move.begin(), move.end());
      drag.insert(drag.end(), {"sleep", "0.03"});
    }
    drag.insert(drag.end(), {"sleep", "0.5"});
  };
  std::vector<std::string> drag = win.MoveTo({0.5, 0.45});
  drag.insert(drag.end(), {"mousedown", "1", "sleep", "0.2"});
  dragTo(drag, 0.45, 0.55);
  Xdotool(drag);
  windowbench::Grab during = windowbench::GrabWindow(win.id);
  std::vector<std::string> back;
  dragTo(back, 0.55, 0.45);
  back.insert(back.end(), {"mouseup", "1", "sleep", "1"});
  Xdotool(back);
  windowbench::Move m = windowbench::BestVerticalMove(before, during, win.h / 6);
  return std::abs(m.dy) >= win.h / 40 && m.alike >= 0.7 && m.alike - m.alikeUnmoved >= 0.2;
}

// The screen a window benchmark measures, reached the same way on every build, and how the
// benchmark makes sure it is that screen.
struct Screen {
  const char* scene;
  // A second start on the same day: the data folder of a first start that took the bonus.
  bool returning = false;
  // The day's login bonus (OK) and its roulette's invitation (Later) taken, as a player does.
  bool takeBonus = false;
  enum class Check {
    // The grab alike the one an earlier run saved in FIZZMELT_BENCH_GRABS (saved when none is).
    Reference,
    Map,         // the map follows a drag: nothing open over it
    MapCovered,  // a window over the map keeps it from following a drag
  } check = Check::Reference;
  std::string Name() const {
    return std::string(scene) + (returning ? "-returning" : "") + (takeBonus ? "-bonus-taken" : "");
  }
};

const Spot kBonusOk{0.5, 0.678}, kRouletteLater{0.676, 0.583};

// Takes the day's bonus until the map follows a drag (an older build may open it again on a
// second start); false when it does not.
bool TakeTheBonus(const GameWindowOf& win, bool knownOpen) {
  if (!knownOpen && MapFollowsADrag(win)) return true;
  win.Tap({kBonusOk, kRouletteLater});
  return MapFollowsADrag(win);
}

// The grab of a benchmark's screen against the one saved for it: the share of pixels alike, or
// -1 when there was none to compare with (this one is saved then).
double AgainstReference(const std::string& name, const GameWindowOf& win) {
  const char* folder = std::getenv("FIZZMELT_BENCH_GRABS");
  if (!folder || !*folder) return -1;
  const std::string file = std::string(folder) + "/" + name + ".ppm";
  windowbench::Grab now = windowbench::GrabWindow(win.id);
  windowbench::Grab saved = windowbench::LoadPpm(file);
  if (saved.empty()) {
    windowbench::SavePpm(now, file);
    return -1;
  }
  return windowbench::ShareAlike(saved, now, 0);
}

// Brings a game process to the screen; an error text when it is not there.
std::string Reach(const Screen& screen, const GameWindowOf& win) {
  if (win.id.empty()) return "the game's window did not appear";
  if (screen.takeBonus && !TakeTheBonus(win, !screen.returning))
    return "the map does not follow a drag with the day's bonus taken";
  return {};
}

// After the measure: whether it was the screen (an error text when not).
std::string Confirm(benchmark::State& state, const Screen& screen, const GameWindowOf& win) {
  switch (screen.check) {
    case Screen::Check::Map:
      return MapFollowsADrag(win) ? "" : "a window is open over the map";
    case Screen::Check::MapCovered:
      return MapFollowsADrag(win) ? "no window is open over the map" : "";
    case Screen::Check::Reference: {
      double alike = AgainstReference(screen.Name(), win);
      if (alike >= 0) state.counters["alike_reference"] = alike;
      return alike >= 0 && alike < 0.75 ? "not the screen of the saved grab" : "";
    }
  }
  return {};
}

// A first start in `dir` that takes the day's bonus on the map and ends.
std::string FirstStart(const std::filesystem::path& game, const std::string& dir) {
  GameProcess first(game, "StageSelect000", dir);
  GameWindowOf win(first);
  if (win.id.empty()) return "the game's window did not appear";
  Sleep(4);
  return TakeTheBonus(win, true) ? "" : "the first start could not take the day's bonus";
}

// A data folder of its own for one run, removed after it.
struct RunFolder {
  std::string dir;
  RunFolder() {
    char pattern[] = "/tmp/fizzmelt-screen-XXXXXX";
    dir = mkdtemp(pattern);
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The game process on a screen where nothing is touched: share of a core over 10 s after the
// screen is reached, and the process's peak memory. The screen is confirmed after the measure.
void BM_WindowIdleCpu(benchmark::State& state, Screen screen) {
  if (!HaveDisplay(state)) return;
  auto game = GameBinary(state);
  if (game.empty()) return;
  constexpr double kSettle = 4, kMeasure = 10;
  for (auto _ : state) {
    state.PauseTiming();
    RunFolder folder;
    if (screen.returning) {
      if (auto error = FirstStart(game, folder.dir); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    GameProcess run(game, screen.scene, folder.dir);
    GameWindowOf win(run);
    Sleep(kSettle);
    if (auto error = Reach(screen, win); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (screen.takeBonus) Sleep(2);  // what the taps set going has ended
    long t0 = CpuTicks(run.pid);
    Sleep(kMeasure);
    long t1 = CpuTicks(run.pid);
    state.counters["cpu_percent"] = 100.0 * (t1 - t0) / sysconf(_SC_CLK_TCK) / kMeasure;
    state.counters["peak_MiB"] = run.PeakMiB();
    state.counters["tree_peak_MiB"] = run.TreePeakMiB();
    if (auto error = Confirm(state, screen, win); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.ResumeTiming();
  }
}

// A held mouse button swept over the game's window, as the X server delivers it to the game in
// its own loop, one move each 1/60 s, to and fro between `from` and `to` after the button went
// down at `press`: the game process's CPU over the sweep, as a share of a core and per move.
// The screen is reached and confirmed before the sweep.
void SweepTheWindow(benchmark::State& state, Screen screen, double settle, Spot press, Spot from,
                    Spot to) {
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
    RunFolder folder;
    if (screen.returning) {
      if (auto error = FirstStart(game, folder.dir); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    GameProcess run(game, screen.scene, folder.dir);
    GameWindowOf win(run);
    Sleep(settle);
    std::string error = Reach(screen, win);
    if (error.empty()) error = Confirm(state, screen, win);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::vector<std::string> moves = win.MoveTo(press);
    moves.insert(moves.end(), {"mousedown", "1", "sleep", "0.3"});
    for (int i = 0; i < kMoves; ++i) {
      double t = static_cast<double>(i % (2 * kLeg)) / kLeg;
      if (t > 1) t = 2 - t;
      auto move = win.MoveTo(
          {from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t});
      moves.insert(moves.end(), move.begin(), move.end());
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
    state.counters["peak_MiB"] = run.PeakMiB();
    state.counters["tree_peak_MiB"] = run.TreePeakMiB();
    state.ResumeTiming();
  }
}

// Aiming in a stage: the guide follows the held button across the board.
void BM_WindowAimingInAStage(benchmark::State& state) {
  SweepTheWindow(state, {.scene = "Stage"}, 5, {0.5, 0.62}, {0.28, 0.42}, {0.72, 0.42});
}
BENCHMARK(BM_WindowAimingInAStage)->Iterations(1)->Unit(benchmark::kSecond);

// Dragging the world map up and down with nothing open over it: on the day's first start once
// its login bonus and the roulette's invitation are taken, and on a second start that day.
void BM_WindowDragTheMap(benchmark::State& state, bool returning) {
  SweepTheWindow(state,
                 {.scene = "StageSelect000",
                  .returning = returning,
                  .takeBonus = true,
                  .check = Screen::Check::Map},
                 4, {0.5, 0.6}, {0.5, 0.6}, {0.5, 0.35});
}
BENCHMARK_CAPTURE(BM_WindowDragTheMap, first_start_of_the_day, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowDragTheMap, returning_start, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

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
  auto game = GameBinary(state);
  if (game.empty()) return;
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

BENCHMARK_CAPTURE(BM_WindowIdleCpu, title, {.scene = "Title"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The map as the day's first start opens it: its login bonus open over it.
BENCHMARK_CAPTURE(BM_WindowIdleCpu, map_with_the_login_bonus_open,
                  {.scene = "StageSelect000", .check = Screen::Check::MapCovered})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The map as a player reaches it on the day's first start: the bonus and the roulette's
// invitation taken.
BENCHMARK_CAPTURE(BM_WindowIdleCpu, map_on_the_first_start_of_the_day,
                  {.scene = "StageSelect000", .takeBonus = true, .check = Screen::Check::Map})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(
    BM_WindowIdleCpu, map_on_a_returning_start,
    {.scene = "StageSelect000", .returning = true, .takeBonus = true, .check = Screen::Check::Map})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, stage, {.scene = "Stage"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The house as a first start opens it: its guide ("Call an animal") open over it.
BENCHMARK_CAPTURE(BM_WindowIdleCpu, house_with_its_guide_open, {.scene = "Cage"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, block_stage, {.scene = "BlockStage"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
