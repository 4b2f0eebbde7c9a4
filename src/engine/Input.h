#pragma once
// Touches and keys. Raw pointer and key events come from an InputSource (the window, or a
// script in tests); the mouse becomes touch 0 with its phases. Positions are screen pixels with
// the origin at the bottom left.
#include <deque>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Menu, Return, Backspace, Space, Tab, Left, Right, Up, Down, F1, Other };

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    KeyDown,
    KeyUp,
    Wheel,
    Text
  };
  Type type = Type::PointerMove;
  Vector2 position;
  Key key = Key::Other;
  float wheel = 0;
  std::string text;

  static InputEvent Pointer(Type t, Vector2 p) {
    InputEvent e;
    e.type = t;
    e.position = p;
    return e;
  }
  static InputEvent OfKey(Type t, Key k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    return e;
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that arrived since the last call.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// Plays back events frame by frame: everything queued for a frame is delivered together.
class ScriptedInput : public InputSource {
 public:
  ScriptedInput& Down(Vector2 p) {
    return Add(InputEvent::Pointer(InputEvent::Type::PointerDown, p));
  }
  ScriptedInput& Move(Vector2 p) {
    return Add(InputEvent::Pointer(InputEvent::Type::PointerMove, p));
  }
  ScriptedInput& Up(Vector2 p) { return Add(InputEvent::Pointer(InputEvent::Type::PointerUp, p)); }
  ScriptedInput& Cancel() { return Add(InputEvent::Pointer(InputEvent::Type::PointerCancel, {})); }
  ScriptedInput& KeyDown(Key k) { return Add(InputEvent::OfKey(InputEvent::Type::KeyDown, k)); }
  ScriptedInput& KeyUp(Key k) { return Add(InputEvent::OfKey(InputEvent::Type::KeyUp, k)); }
  ScriptedInput& Wheel(Vector2 at, float amount) {
    auto e = InputEvent::Pointer(InputEvent::Type::Wheel, at);
    e.wheel = amount;
    return Add(e);
  }
  ScriptedInput& Text(std::string t) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(t);
    return Add(e);
  }
  // Events added after this call go to the following frame.
  ScriptedInput& NextFrame() {
    frames_.emplace_back();
    return *this;
  }
  // A tap: down on one frame, up on the next.
  ScriptedInput& Tap(Vector2 p) { return Down(p).NextFrame().Up(p).NextFrame(); }
  bool Empty() const { return frames_.empty(); }

  void Poll(std::vector<InputEvent>& out) override;

 private:
  ScriptedInput& Add(InputEvent e) {
    if (frames_.empty()) frames_.emplace_back();
    frames_.back().push_back(std::move(e));
    return *this;
  }
  std::deque<std::vector<InputEvent>> frames_;
};

class Input {
 public:
  // Builds this frame's touch and key state from the raw events.
  void BeginFrame(const std::vector<InputEvent>& events);

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }

  Vector2 mousePosition() const { return pointer_; }
  bool GetMouseButton() const { return held_; }
  bool GetMouseButtonDown() const { return pressedThisFrame_; }
  bool GetMouseButtonUp() const { return releasedThisFrame_; }
  float wheel() const { return wheel_; }
  const std::string& text() const { return text_; }

  bool GetKeyDown(Key k) const;
  bool GetKeyUp(Key k) const;
  bool GetKey(Key k) const;

 private:
  std::vector<Touch> touches_;
  std::vector<InputEvent> scratch_;
  Vector2 pointer_;
  Vector2 lastTouchPos_;
  bool held_ = false;
  bool pendingUp_ = false;
  Vector2 pendingUpAt_;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  float wheel_ = 0;
  std::string text_;
  std::vector<Key> down_, up_, heldKeys_;
};

}  // namespace engine
