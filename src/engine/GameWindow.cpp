#include "engine/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Clipboard.h"
#include "engine/FontLocator.h"
#include "engine/FrameLoop.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/PresentRegions.h"
#include "engine/StopSignal.h"
#include "engine/UIEventSystem.h"
#include "engine/WindowSize.h"

namespace engine {

bool InitHeadlessVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // The driver is chosen through a hint that is taken back at once, never through the
  // environment: a window opened later in this process, or a program it starts, would otherwise
  // inherit the offscreen driver. A driver the user names in SDL_VIDEODRIVER still wins.
  auto initWith = [](const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ok;
  };
  if (initWith("offscreen") || initWith("dummy")) return true;
  // A software surface needs no video driver; go on without one.
  Log::Warning(std::string("no video driver: ") + SDL_GetError());
  return false;
}

bool StartWindowSystem() {
  // The window's own surface goes to the X server through shared memory. Left to itself SDL
  // would carry it through an OpenGL texture, which without a GPU means a software rasteriser
  // with a dozen threads and tens of MiB, for every frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

ScreenRect GameWindow::LetterboxArea(int w, int h) {
  Rect vp;
  if (!ComputeAspectViewport(9, 16, static_cast<float>(w), static_cast<float>(h), vp))
    return {0, 0, w, h};
  int aw = static_cast<int>(std::lround(vp.width * w)),
      ah = static_cast<int>(std::lround(vp.height * h));
  return {(w - aw) / 2, (h - ah) / 2, aw, ah};
}

Vector2 GameWindow::ToGamePixels(int x, int y, ScreenRect a) {
  return {static_cast<float>(x - a.x), static_cast<float>(a.h - (y - a.y))};
}

bool IsSoftwareRasteriser(const std::string& name) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

namespace {

// The OpenGL driver's own name for a renderer that draws through OpenGL; empty otherwise.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  if (std::string(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool GameWindow::CreateRenderer(bool software) {
  if (!software) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    std::string gl = renderer_ ? GlRendererName(renderer_) : "";
    if (renderer_ && IsSoftwareRasteriser(gl)) {
      Log::Info("the accelerated renderer runs on " + gl + "; drawing in software instead");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (renderer_) {
      software_ = false;
      return true;
    }
  }
  software_ = true;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  return renderer_ != nullptr;
}

GameWindow::GameWindow(Engine& engine, WindowOptions options) : engine_(engine) {
  if (!StartWindowSystem()) {
    Log::Error(std::string("cannot start the window system: ") + SDL_GetError());
    return;
  }
  WindowSize size{options.width, options.height};
  sizeFile_ = options.sizeFile;
  if (!sizeFile_.empty()) {
    SDL_Rect usable{};
    ScreenRect area;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
      area = {usable.x, usable.y, usable.w, usable.h};
    size = ChooseWindowSize(area, LoadWindowSize(sizeFile_));
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.w, size.h, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    Log::Error(std::string("cannot open the window: ") + SDL_GetError());
    return;
  }
  if (!CreateRenderer(options.softwareRenderer)) {
    Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    return;
  }
  // A GPU back buffer is undefined after a present, so it is drawn whole whenever it changes.
  backend_ = std::make_unique<SdlRenderer>(renderer_, FindJapaneseFont(), software_);
  backend_->FollowScenes(engine_);
  if (software_) backend_->SetSurface([w = window_] { return SDL_GetWindowSurface(w); });
  scene_ = std::make_unique<SceneRenderer>(engine_, *backend_);
  events_ = std::make_unique<UIEventSystem>(engine_);
  engine_.SetInputSource(this);
  engine_.Service<Clipboard>().UseSystem(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
  engine_.AddPhaseHook(FramePhase::Render, [this] { Present(); });
  SDL_StartTextInput();
  UpdateLayout();
}

GameWindow::~GameWindow() {
  engine_.Service<Clipboard>().UseSystem({});
  if (window_ && !sizeFile_.empty() && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.w, &size.h);
    if (size.w > 0 && size.h > 0 && !SaveWindowSize(sizeFile_, size))
      Log::Warning("the window size could not be kept in " + sizeFile_.string());
  }
  engine_.SetInputSource(nullptr);
  events_.reset();
  scene_.reset();
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::Present() {
  if (!renderer_ || !scene_->drewLastFrame()) return;
  if (!software_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  rects_.clear();
  for (const ScreenRect& r : RegionsToSend(scene_->changedRegions()))
    rects_.push_back({r.x, r.y, r.w, r.h});
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

void GameWindow::UpdateLayout() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;  // minimised: keep the last layout
  area_ = LetterboxArea(w, h);
  if (area_.w > 0 && area_.h > 0) {
    engine_.screen().width = area_.w;
    engine_.screen().height = area_.h;
  }
  scene_->SetTarget(w, h, area_);
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateLayout();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      UpdateLayout();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      engine_.SetFocused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      engine_.SetFocused(true);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The window surface still holds the picture; a GPU back buffer has to be drawn again.
      if (software_) {
        SDL_UpdateWindowSurface(window_);
      } else {
        scene_->Invalidate();
      }
      break;
    default:
      break;
  }
  engine_.SetPaused(minimised_ || !focused_);
}

namespace {
Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_MENU:
      return Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F1:
      return Key::F1;
    default:
      return Key::Other;
  }
}
}  // namespace

void GameWindow::Poll(std::vector<InputEvent>& out) {
  SDL_Event e;
  // One look at the X server a frame: each SDL_PollEvent would look again before every event.
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          out.push_back(InputEvent::Pointer(InputEvent::Type::PointerDown,
                                            ToGamePixels(e.button.x, e.button.y, area_)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          out.push_back(InputEvent::Pointer(InputEvent::Type::PointerUp,
                                            ToGamePixels(e.button.x, e.button.y, area_)));
        break;
      case SDL_MOUSEMOTION:
        out.push_back(InputEvent::Pointer(InputEvent::Type::PointerMove,
                                          ToGamePixels(e.motion.x, e.motion.y, area_)));
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        auto ev = InputEvent::Pointer(InputEvent::Type::Wheel, ToGamePixels(mx, my, area_));
        ev.wheel = e.wheel.preciseY;
        out.push_back(ev);
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat || KeyOf(e.key.keysym.sym) == Key::Backspace)
          out.push_back(InputEvent::OfKey(InputEvent::Type::KeyDown, KeyOf(e.key.keysym.sym)));
        break;
      case SDL_KEYUP:
        out.push_back(InputEvent::OfKey(InputEvent::Type::KeyUp, KeyOf(e.key.keysym.sym)));
        break;
      case SDL_TEXTINPUT: {
        InputEvent ev;
        ev.type = InputEvent::Type::Text;
        ev.text = e.text.text;
        out.push_back(ev);
        break;
      }
      default:
        break;
    }
  }
}

void GameWindow::Run(int maxFrames) {
  if (!ok()) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const double target = FrameLoop::kFrameTime;
  FrameLoop loop(engine_);
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
    if (StopRequested()) closeRequested_ = true;
    if (closeRequested_ && engine_.paused()) engine_.SetPaused(false);
    Uint64 now = SDL_GetPerformanceCounter();
    double sinceLast = static_cast<double>(now - last) / freq;
    last = now;
    if (engine_.paused()) {
      // Minimised or in the background: the game stands still, only the window is serviced.
      // The picture is still drawn: a resize or an uncovered part is painted again.
      std::vector<InputEvent> ignored;
      Poll(ignored);
      scene_->DrawFrame();
      Present();
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      loop.Interrupted();
      continue;
    }
    loop.RunFrame(frame == 0 ? 0 : sinceLast);
    if (closeRequested_) engine_.Quit();
    if (engine_.quitRequested()) break;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
    // Nothing moved and nothing is due: wait for what can change that, up to the next timer.
    // A run of N frames lasts N frames of time: it sleeps no longer than the frames it has
    // left, and a sleep counts as the frames it stood for, so a still screen still ends it.
    double limit = maxFrames > 0 ? (maxFrames - frame - 1) * target : Component::kNever;
    if (double idle = loop.SleepAfterFrame(limit); idle > 0) {
      Uint64 before = SDL_GetPerformanceCounter();
      WaitForWork(idle - std::max(spent, target));
      if (maxFrames > 0) {
        double asleep = static_cast<double>(SDL_GetPerformanceCounter() - before) / freq;
        frame += static_cast<int>(asleep / target);
      }
    }
  }
}

GameWindow::Wake GameWindow::WaitForWork(double seconds) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  // Beyond a day is "until something comes".
  constexpr double kForever = 24 * 3600;
  constexpr int kStopCheckMs = 1000;
  const bool forever = !(seconds < kForever);
  const Uint64 end =
      forever ? std::numeric_limits<Uint64>::max()
              : SDL_GetPerformanceCounter() + static_cast<Uint64>(std::max(0.0, seconds) * freq);
  for (;;) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return Wake::Input;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now >= end) return Wake::Timeout;
    // A stop signal only sets a flag (SDL's wait does not return for it): look at it once a
    // second. That wakes the wait, never a frame.
    if (StopRequested()) return Wake::Timeout;
    int ms = forever ? kStopCheckMs
                     : std::clamp(static_cast<int>((end - now) * 1000 / freq), 1, kStopCheckMs);
    if (HttpClient::Shared().running() == 0) {
      if (SDL_WaitEventTimeout(nullptr, ms)) return Wake::Input;
      continue;
    }
    // A reply arrives on a socket, input on the window: watch both in short turns.
    if (HttpClient::Shared().Wait(std::min(ms, 5))) return Wake::Network;
  }
}

}  // namespace engine
