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

void StartToFirstTitleFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = FreshFolder();
    state.ResumeTiming();
    {
      engine::Engine engine;
      engine.SetPreferencesFile(dir / "preferences.json");
      SaveData::UseDataDir(dir);
      foundation::RegisterDesktopPlugins();
      shell::RegisterDesktopShellPlugins();
      scenes::RegisterAll();
      engine::OffscreenTarget target(engine.screen().width, engine.screen().height);
      engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
      engine::SceneRenderer scene(engine, backend);
      engine.LoadSceneNow("Start");
      while (engine.activeSceneName() != "Title") engine.Frame();
      engine.Frame();  // the first frame drawn with the title
      benchmark::DoNotOptimize(target.ok());
      state.PauseTiming();
    }
    engine::PluginBridge::Clear();
    engine::SceneRegistry::Clear();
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

}  // namespace

// A steady title frame (fade finished) drawn by the software renderer at 540 x 960: what the
// window pays every frame while the player looks at the title.
void TitleSteadyFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::InitHeadlessVideo();
  auto dir = FreshFolder();
  {
    engine::Engine engine;
    engine.SetPreferencesFile(dir / "preferences.json");
    SaveData::UseDataDir(dir);
    foundation::RegisterDesktopPlugins();
    shell::RegisterDesktopShellPlugins();
    scenes::RegisterAll();
    engine::OffscreenTarget target(engine.screen().width, engine.screen().height);
    engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
    engine::SceneRenderer scene(engine, backend);
    engine.LoadSceneNow("Start");
    while (engine.activeSceneName() != "Title") engine.Frame();
    engine.RunFrames(180);
    for (auto _ : state) engine.Frame();
  }
  engine::PluginBridge::Clear();
  engine::SceneRegistry::Clear();
  std::filesystem::remove_all(dir);
}
BENCHMARK(TitleSteadyFrame)->Unit(benchmark::kMillisecond);
