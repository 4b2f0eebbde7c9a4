#include "app/App.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/LocalServer.h"
#include "app/StartMarks.h"
#include "data/SaveData.h"
#include "engine/ArtRules.h"
#include "engine/AssetPaths.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/StopSignal.h"
#include "engine/UIEventSystem.h"
#include "events/EventScenes.h"
#include "foundation/AppSecrets.h"
#include "foundation/DesktopUserDataPlugin.h"
#include "foundation/ExtensionMethod.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"
#include "scenes/StartScene.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "shell/Setting.h"
#include "shell/ShellSetup.h"
#include "shop/services/ServiceSettings.h"
#include "stage/StageSelectManager.h"

namespace app {
namespace {

// Renders offscreen with the software renderer and writes frame N as PNG.
int RunScreenshot(engine::Engine& engine, const std::string& file, int frames) {
  engine::InitHeadlessVideo();
  engine::OffscreenTarget target(engine.screen().width, engine.screen().height);
  if (!target.ok()) return 1;
  engine::SdlRenderer backend(target.renderer(), engine::FindJapaneseFont());
  engine::SceneRenderer scene(engine, backend);
  engine::UIEventSystem events(engine);
  engine.RunFrames(frames <= 0 ? 1 : frames);
  // A picture of the screen, not of its fade: wait (a few seconds of game time at most) until
  // the scene loader has faded the new screen in.
  for (int i = 0; i < 600; ++i) {
    SceneManager2* loader = SceneManager2::instance();
    if (!loader || (!loader->busy() && loader->updateFunc == SceneManager2::Step::Idle)) break;
    engine.RunFrames(1);
  }
  int rc = target.SavePng(file) ? 0 : 1;
  if (rc == 0) std::fprintf(stderr, "screenshot: %s\n", file.c_str());
  return rc;
}

// Fixed steps as fast as they go for N frames; without a count, paced at 60 per second until a
// stop signal or the game quits.
void RunHeadless(engine::Engine& engine, int frames) {
  if (frames > 0) {
    for (int i = 0; i < frames && !engine::StopRequested() && !engine.quitRequested(); ++i)
      engine.RunFrames(1);
    return;
  }
  while (!engine::StopRequested() && !engine.quitRequested()) {
    engine.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

// What the first picture looks up, found on a thread beside the rest of the start-up: the font
// file (fontconfig reads its whole configuration first) and the stand-in art's rules (their
// patterns compiled). Started once the window system is up: starting it sets the C locale for a
// moment, which number parsing on another thread would see.
class FirstPictureLookups {
 public:
  FirstPictureLookups()
      : thread_([] {
          engine::FindJapaneseFont();
          engine::ArtRules::Shared();
        }) {}
  ~FirstPictureLookups() { thread_.join(); }
  FirstPictureLookups(const FirstPictureLookups&) = delete;
  FirstPictureLookups& operator=(const FirstPictureLookups&) = delete;

 private:
  std::thread thread_;
};

int RunWindow(engine::Engine& engine, const engine::Settings& settings, int frames,
              LocalServer* localServer) {
  engine::WindowOptions options;
  options.width = settings.GetInt("width", 540);
  options.height = settings.GetInt("height", 960);
  options.softwareRenderer = settings.Get("renderer", "software") != "accelerated";
  options.sizeFile = settings.ConfigDir() / "window.json";
  engine::GameWindow window(engine, options);
  if (!window.ok()) return 1;
  StartWatch watch(engine, window);
  // The in-process server's database opens while the first frames run: its outcome is logged
  // here, on the game's thread, once it is known.
  engine::Engine::HookId settle = 0;
  if (localServer)
    settle = engine.AddPhaseHook(engine::FramePhase::Update, [&engine, localServer, &settle] {
      if (localServer->Settle()) engine.RemovePhaseHook(settle);
    });
  window.Run(frames);
  if (settle) engine.RemovePhaseHook(settle);
  return 0;
}

}  // namespace

int Run(const engine::Settings& settings) {
  engine::InstallStopSignals();
  // A player's terminal gets one start line, then warnings and errors; --verbose (or a
  // development run) adds the requests, their replies and the game's own diagnostics.
  engine::Log::SetDevelopment(settings.GetBool("development") || settings.GetBool("verbose"));
  std::fprintf(stderr, "fizzmelt %s: files from %s, saves in %s (--help lists the flags)\n",
               FIZZMELT_VERSION, engine::AssetFolder().c_str(), settings.DataDir().c_str());
  std::error_code ec;
  std::filesystem::create_directories(settings.DataDir(), ec);
  if (ec) {
    std::fprintf(stderr, "cannot create the data folder %s: %s\n", settings.DataDir().c_str(),
                 ec.message().c_str());
    return 1;
  }
  // Two copies on one folder would overwrite each other's saves and set each other's server
  // database aside: the second one says so and stops before it touches anything.
  engine::FolderLock folderLock(settings.DataDir());
  if (!folderLock.held()) {
    if (folderLock.takenByOther())
      std::fprintf(stderr,
                   "fizzmelt is already running with the data folder %s; close it first (or "
                   "start this copy with another --data-dir)\n",
                   settings.DataDir().c_str());
    else
      std::fprintf(stderr, "cannot lock the data folder: %s\n", folderLock.error().c_str());
    return 3;
  }
  if (folderLock.readOnly())
    std::fprintf(stderr, "the data folder %s is read-only: this run plays without saving\n",
                 settings.DataDir().c_str());

  int frames = settings.GetInt("frames", 0);
  std::string screenshot = settings.Get("screenshot");
  std::string scene = settings.Get("scene");
  scenes::RegisterAll();
  // A window run starts the window system first and the server's database beside it, so the
  // first picture waits for neither; a run that opens no window keeps the plain order (its frames
  // see every reply at the same frame each time).
  const bool windowed = screenshot.empty() && !settings.GetBool("headless") &&
                        (scene.empty() || engine::SceneRegistry::Find(scene));

  engine::EngineOptions options;
  options.seed = static_cast<uint64_t>(settings.GetInt("seed", 0));
  options.screenWidth = settings.GetInt("width", 540);
  options.screenHeight = settings.GetInt("height", 960);
  engine::Engine engine(options);
  engine.SetPreferencesFile(settings.DataDir() / "preferences.json");
  AppSecrets::LoadOrCreate(settings).Apply();

  // With no server location set, the stand-in server runs inside the game on loopback, so
  // backup and the other server calls work out of the box. It stops when Run returns.
  std::unique_ptr<LocalServer> localServer;
  std::string serverUrl = settings.Get("server_url");
  if (serverUrl.empty()) {
    localServer =
        LocalServer::Start(settings.DataDir() / "server", !engine::Log::IsDevelopment(), windowed);
    if (localServer && localServer->failed()) {
      localServer->Settle();
      localServer.reset();
    }
    if (localServer) serverUrl = localServer->BaseUrl();
  }
  std::unique_ptr<FirstPictureLookups> lookups;
  if (windowed) {
    engine::StartWindowSystem();
    lookups = std::make_unique<FirstPictureLookups>();
  }
  ServerLocation::SetBaseUrl(serverUrl);
  // The maker's web site defaults to the stand-in server, which serves its pages.
  std::string siteUrl = settings.Get("site_url");
  Setting::UseSiteUrl(siteUrl.empty() ? serverUrl : siteUrl);
  std::string errorImageUrl = settings.Get("error_image_url");
  Zorvan::ExtensionMethod::UseErrorImageAddress(
      errorImageUrl.empty() && !serverUrl.empty() ? serverUrl + "/policy.html" : errorImageUrl);
  // The sample of the error picture is not fetched here: fetching waits for the page, up to
  // ten seconds when the server accepts and does not answer, and the start must not wait on the
  // network. Downloaded pictures are told apart by the loader's own error picture (isBogus).
  shop::ConfigureServices(settings, serverUrl);
  Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists();

  SaveData::Configure(settings);
  foundation::RegisterDesktopPlugins();
  shell::RegisterDesktopShellPlugins();
  scenes::InstallOwners();
  scenes::UseDebugOverlay(settings.GetBool("development"));
  StageSelectManager::OpenReadyOnStart = settings.GetInt("ready_stage", 0);
  engine.LoadSceneNow("Start");
  // Reviewers and tests can open one scene directly; the boot scene's kept objects stay.
  int rc = 0;
  // The boot scene knows the country: a fresh profile settles its language before the chosen
  // screen writes its first words, as the title does on the way a player takes.
  if (!scene.empty()) MainManager::InitPreferences();
  if (!scene.empty() && !engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "unknown scene: %s\n", scene.c_str());
    rc = 2;
  }

  if (rc != 0) {
    // Nothing to run; the shutdown below still happens.
  } else if (!screenshot.empty()) {
    rc = RunScreenshot(engine, screenshot, frames);
  } else if (settings.GetBool("headless")) {
    RunHeadless(engine, frames);
  } else {
    rc = RunWindow(engine, settings, frames, localServer.get());
  }
  lookups.reset();
  engine.Quit();
  // The stop sequence's records (backup, login) get up to two seconds to reach the server.
  for (double end = engine::Clock::Monotonic() + 2;
       engine::HttpClient::Shared().running() > 0 && engine::Clock::Monotonic() < end;) {
    engine::HttpClient::Shared().Wait(20);
    engine::HttpClient::Shared().Poll();
  }
  if (engine.preferences().dirty()) engine.preferences().Save();
  // Closed before the in-process server stops, so its stop does not wait on idle connections.
  engine::HttpClient::Shared().CloseConnections();
  // A window run that ended before the database was open still says whether it could not be.
  if (localServer) localServer->Finish();
  SDL_Quit();
  return rc;
}

}  // namespace app
