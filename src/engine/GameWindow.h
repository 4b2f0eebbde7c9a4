#pragma once
// The desktop window: SDL2, resizable, with the 9 : 16 game area letterboxed inside it. It is the
// engine's input source (the mouse is touch 0 in bottom-left pixels of the game area; Escape is
// the back key; wheel and typed text pass through), pauses the engine while minimised or out of
// focus, and asks the engine to quit when it is closed.
#include <SDL2/SDL.h>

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
};

class GameWindow : public InputSource {
 public:
  GameWindow(Engine& engine, WindowOptions options = {});
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // Runs frames at 60 per second with the measured frame time until the engine quits or the
  // window closes (or `maxFrames` frames when it is positive).
  void Run(int maxFrames = 0);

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

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> backend_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UIEventSystem> events_;
  ScreenRect area_;
  bool closeRequested_ = false;
  bool minimised_ = false;
  bool focused_ = true;
};

// Starts SDL's video for offscreen work without a display: offscreen or dummy driver unless one
// is already chosen.
bool InitHeadlessVideo();

}  // namespace engine
