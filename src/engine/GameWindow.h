#pragma once
// The desktop window: SDL2, resizable, with the 9 : 16 game area letterboxed inside it. It is the
// engine's input source (the mouse is touch 0 in bottom-left pixels of the game area; Escape is
// the back key; wheel and typed text pass through), pauses the engine while minimised or out of
// focus, and asks the engine to quit when it is closed.
//
// The software renderer draws straight into the window's own surface (shared memory with the X
// server, no OpenGL layer underneath) and only the changed regions are sent; the accelerated
// renderer is used only where the GPU is a real one. Between frames the loop sleeps until
// something is due: input, a reply, or the engine's next timer; a still screen runs no frame.
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"

namespace engine {

class UIEventSystem;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "fizzmelt";
  bool softwareRenderer = true;  // works everywhere, including under Xvfb
  // Where the window's size is kept between runs; empty: the size above, not remembered.
  std::filesystem::path sizeFile;
};

// Whether an OpenGL renderer's driver is a software rasteriser (slower than our own drawing).
bool IsSoftwareRasteriser(const std::string& glRendererName);

class GameWindow : public InputSource {
 public:
  GameWindow(Engine& engine, WindowOptions options = {});
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  bool accelerated() const { return !software_; }
  // Runs frames at up to 60 per second with the measured frame time until the engine quits or
  // the window closes (or `maxFrames` frames when it is positive). While nothing changes on
  // screen and nothing is due, it waits for input, a reply or the next timer instead.
  void Run(int maxFrames = 0);
  // Sleeps up to `seconds` (infinity: until something comes), or less when window input or
  // network activity comes first.
  enum class Wake { Timeout, Input, Network };
  Wake WaitForWork(double seconds);
  SceneRenderer& scene() { return *scene_; }

  void Poll(std::vector<InputEvent>& out) override;
  // Where the game area sits in the window's pixels.
  ScreenRect gameArea() const { return area_; }
  bool closeRequested() const { return closeRequested_; }

  // Maps a window pixel to a game-area pixel with the origin at the bottom left.
  static Vector2 ToGamePixels(int windowX, int windowY, ScreenRect area);
  // The letterboxed 9 : 16 area of a window; a window of zero size gives the whole (empty) window.
  static ScreenRect LetterboxArea(int windowW, int windowH);

 private:
  void UpdateLayout();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  bool CreateRenderer(bool software);
  void Present();

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> backend_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UIEventSystem> events_;
  ScreenRect area_;
  std::vector<SDL_Rect> rects_;
  bool software_ = true;
  bool closeRequested_ = false;
  std::filesystem::path sizeFile_;
  bool minimised_ = false;
  bool focused_ = true;
};

// Starts SDL's video for offscreen work without a display: offscreen or dummy driver unless one
// is already chosen.
bool InitHeadlessVideo();

// Starts the window system ahead of the window: the slow part of opening one (the display
// connection, its input method), so a caller can do other start-up work before the window opens.
// Quiet: a failure is reported when the window opens and tries again.
bool StartWindowSystem();

}  // namespace engine
