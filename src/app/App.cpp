#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "GameServer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AppSecrets.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "scenes/SceneList.h"

namespace app {

int Run(const engine::Settings& settings) {
  engine::Log::SetDevelopment(settings.GetBool("development", true));
  std::error_code ec;
  std::filesystem::create_directories(settings.DataDir(), ec);
  if (ec) {
    std::fprintf(stderr, "cannot create the data folder %s: %s\n", settings.DataDir().c_str(), ec.message().c_str());
    return 1;
  }

  engine::EngineOptions options;
  options.seed = static_cast<uint64_t>(settings.GetInt("seed", 0));
  options.screenWidth = settings.GetInt("width", 540);
  options.screenHeight = settings.GetInt("height", 960);
  engine::Engine engine(options);
  engine.SetPreferencesFile(settings.DataDir() / "preferences.json");
  AppSecrets::LoadOrCreate(settings).Apply();

  // With no server location set, the stand-in server runs inside the game on loopback, so
  // backup and the other server calls work out of the box. It stops when Run returns.
  std::unique_ptr<server::GameServer> localServer;
  std::string serverUrl = settings.Get("server_url");
  if (serverUrl.empty()) {
    server::ServerOptions serverOptions;
    serverOptions.dataDir = settings.DataDir() / "server";
    serverOptions.quiet = !engine::Log::IsDevelopment();
    localServer = std::make_unique<server::GameServer>(serverOptions);
    if (localServer->Start()) {
      serverUrl = localServer->BaseUrl();
    } else {
      engine::Log::Error("the local game server could not start; server calls will fail");
      localServer.reset();
    }
  }
  ServerLocation::SetBaseUrl(serverUrl);
  Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists();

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
