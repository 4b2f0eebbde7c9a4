// The shell's start-up and scene changes. Start-up runs from an empty data folder to the first
// title frame drawn by the software renderer offscreen, once in this process and once as the
// real game process; scene changes time the build of each screen the loader switches to.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/PluginBridge.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "foundation/DesktopUserDataPlugin.h"
#include "scenes/SceneList.h"
#include "shell/SceneManager2.h"
#include "shell/ShellSetup.h"

extern char** environ;

namespace {

std::filesystem::path FreshFolder() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("fizzmelt-shell-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The game booted into its title, drawn offscreen, with a fresh data folder.
struct TitleRun {
  // Registers what the boot needs before the renderer is made (members start in this order).
  struct Setup {
    Setup(engine::Engine& e, const std::filesystem::path& dir) {
      e.SetPreferencesFile(dir / "preferences.json");
      SaveData::UseDataDir(dir);
      foundation::RegisterDesktopPlugins();
      shell::RegisterDesktopShellPlugins();
      scenes::RegisterAll();
    }
  };
  explicit TitleRun(const std::filesystem::path& dir)
      : setup(engine, dir),
        target(engine.screen().width, engine.screen().height),
        backend(target.renderer(), engine::FindJapaneseFont()),
        scene(engine, backend) {
    engine.LoadSceneNow("Start");
    while (engine.activeSceneName() != "Title") engine.Frame();
  }
  ~TitleRun() {
    engine::PluginBridge::Clear();
    engine::SceneRegistry::Clear();
  }
  engine::Engine engine;
  Setup setup;
  engine::OffscreenTarget target;
  engine::SdlRenderer backend;
  engine::SceneRenderer scene;
};

void StartToFirstTitleFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = FreshFolder();
    state.ResumeTiming();
    {
      TitleRun run(dir);
      run.engine.Frame();  // the first frame drawn with the title
      benchmark::DoNotOptimize(run.target.ok());
      state.PauseTiming();
    }
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(StartToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// The game binary beside this one, from exec to exit after the first title frame is written.
void ProcessStartToFirstTitleFrame(benchmark::State& state) {
  auto game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fizzmelt";
  if (!std::filesystem::exists(game)) {
    state.SkipWithError("the game binary is not built");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = FreshFolder();
    std::string shot = (dir / "title.png").string();
    std::vector<std::string> args = {game.string(),  "--data-dir", dir.string(), "--release",
                                     "--screenshot", shot,         "--frames",   "6"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    state.ResumeTiming();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("could not start the game");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    state.PauseTiming();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the game failed");
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(ProcessStartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Building one screen as the loader does once its fade has covered the screen.
void SceneBuild(benchmark::State& state, const char* name) {
  engine::Log::SetConsole(false);
  auto dir = FreshFolder();
  SaveData::UseDataDir(dir);
  engine::Engine engine;
  shell::RegisterDesktopShellPlugins();
  scenes::RegisterAll();
  engine.LoadSceneNow("Start");
  engine.RunFrames(3);
  for (auto _ : state) {
    engine.LoadSceneNow(name);
    engine.Frame();  // its first frame: start steps, header set-up, sprite translation
  }
  engine::PluginBridge::Clear();
  engine::SceneRegistry::Clear();
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(SceneBuild, Title, "Title")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneBuild, StageSelect000, "StageSelect000")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneBuild, Cage, "Cage")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneBuild, Ranking, "Ranking")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneBuild, ModeSelect, "ModeSelect")->Unit(benchmark::kMicrosecond);

// A steady title frame (fade finished) with the software renderer at 540 x 960: what the window
// pays per frame while the player looks at the title (the steps, and a drawing that is compared
// and found unchanged: nothing is painted).
void TitleSteadyFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  auto dir = FreshFolder();
  {
    TitleRun run(dir);
    run.engine.RunFrames(180);
    for (auto _ : state) run.engine.Frame();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(TitleSteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
