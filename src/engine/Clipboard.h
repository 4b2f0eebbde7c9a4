#pragma once
// The clipboard of the desktop the game runs on (one per engine: `engine.Service<Clipboard>()`).
// The game window hands it the system's clipboard; without a window (headless, tests) the text
// stays here, where it can be read back.
#include <functional>
#include <string>

namespace engine {

class Engine;

class Clipboard {
 public:
  explicit Clipboard(Engine&) {}
  using Writer = std::function<bool(const std::string&)>;
  // Puts the text on the clipboard; false when the system refused it.
  bool SetText(const std::string& text);
  // The text last put here.
  const std::string& Text() const { return text_; }
  // The system's clipboard (the game window's); empty: none.
  void UseSystem(Writer writer) { system_ = std::move(writer); }

 private:
  std::string text_;
  Writer system_;
};

}  // namespace engine
