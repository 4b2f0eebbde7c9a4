#include "app/App.h"

#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/DesktopUserDataPlugin.h"
#include "scenes/SceneList.h"

namespace app {

int Run(const engine::Settings& settings) {
  engine::Log::SetDevelopment(settings.GetBool("development", true));
  std::error_code ec;
  std::filesystem::create_directories(settings.DataDir(), ec);
  if (ec) {
    std::fprintf(stderr, "cannot create the data folder %s: %s\n", settings.DataDir().c_str(),
                 ec.message().c_str());
    return 1;
  }

  engine::EngineOptions options;
  options.seed = static_cast<uint64_t>(settings.GetInt("seed", 0));
  options.screenWidth = settings.GetInt("width", 540);
  options.screenHeight = settings.GetInt("height", 960);
  engine::Engine engine(options);
  engine.SetPreferencesFile(settings.DataDir() / "preferences.json");

  foundation::RegisterDesktopPlugins();
  scenes::RegisterAll();
  engine.LoadSceneNow("Start");

  int frames = settings.GetInt("frames", 0);
  if (!settings.GetBool("headless")) {
    std::fprintf(stderr, "fizzmelt: the window is not built yet; running headless\n");
    if (frames <= 0) frames = 600;
  }
  engine.RunFrames(frames);
  engine.Quit();
  if (engine.preferences().dirty()) engine.preferences().Save();
  return 0;
}

}  // namespace app
