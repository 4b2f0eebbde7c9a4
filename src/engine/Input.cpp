/*
 * Folds one frame's input events into state that can be queried until the next frame: pointer,
 * wheel, text, keys and at most one touch. BeginFrame clears what belongs to a single frame,
 * applies the events in order, then derives the touch from the press, release or cancel seen. Held
 * keys, the held pointer and a postponed release carry over, so even a frame without events needs
 * its call.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

// Each call uses up one queued frame, even an empty one, and appends to `out`; after the last it
// adds nothing.
void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  if (frames_.empty()) return;
  for (auto& e : frames_.front()) out.push_back(std::move(e));
  frames_.pop_front();
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  pressedThisFrame_ = releasedThisFrame_ = false;
  wheel_ = 0;
  text_.clear();
  down_.clear();
  up_.clear();
  bool began = false, ended = false, canceled = false;
  Vector2 downAt, upAt;
  std::vector<InputEvent>& all = scratch_;  // kept: a frame with input allocates nothing
  all.clear();
  if (pendingUp_) {
    // A press and release that came in one frame: the release is this frame's.
    all.push_back(InputEvent::Pointer(InputEvent::Type::PointerUp, pendingUpAt_));
    pendingUp_ = false;
  }
  all.insert(all.end(), events.begin(), events.end());
  for (const auto& e : all) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        pointer_ = downAt = e.position;
        began = true;
        held_ = true;
        pressedThisFrame_ = true;
        break;
      case InputEvent::Type::PointerMove:
        pointer_ = e.position;
        break;
      case InputEvent::Type::PointerUp:
        pointer_ = upAt = e.position;
        // A release with no press before it sets releasedThisFrame_ but makes no touch.
        ended = held_ || began;
        held_ = false;
        releasedThisFrame_ = true;
        break;
      case InputEvent::Type::PointerCancel:
        canceled = held_;
        held_ = false;
        break;
      case InputEvent::Type::KeyDown:
        down_.push_back(e.key);
        // A repeated KeyDown enters down_ again, but the key is held only once.
        if (std::find(heldKeys_.begin(), heldKeys_.end(), e.key) == heldKeys_.end())
          heldKeys_.push_back(e.key);
        break;
      case InputEvent::Type::KeyUp:
        up_.push_back(e.key);
        heldKeys_.erase(std::remove(heldKeys_.begin(), heldKeys_.end(), e.key), heldKeys_.end());
        break;
      case InputEvent::Type::Wheel:
        pointer_ = e.position;
        wheel_ += e.wheel;
        break;
      case InputEvent::Type::Text:
        text_ += e.text;
        break;
    }
  }

  touches_.clear();
  Touch t;
  t.fingerId = 0;
  if (began && !ended && !canceled) {
    t.phase = TouchPhase::Began;
    t.position = pointer_;
    lastTouchPos_ = pointer_;
    touches_.push_back(t);
  } else if (began && ended) {
    // Down and up in one frame: report the press now and the release on the next frame.
    t.phase = TouchPhase::Began;
    t.position = downAt;
    lastTouchPos_ = downAt;
    touches_.push_back(t);
    // Held again so that the release replayed next frame counts as an end: down at x 10 and up at
    // x 14 give Began at 10 now, then Ended at 14 with a delta of 4.
    held_ = true;
    releasedThisFrame_ = false;
    pendingUp_ = true;
    pendingUpAt_ = upAt;
  } else if (canceled) {
    t.phase = TouchPhase::Canceled;
    t.position = lastTouchPos_;
    touches_.push_back(t);
  } else if (ended) {
    t.phase = TouchPhase::Ended;
    t.position = upAt;
    t.deltaPosition = upAt - lastTouchPos_;
    touches_.push_back(t);
  } else if (held_) {
    t.position = pointer_;
    t.deltaPosition = pointer_ - lastTouchPos_;
    // Moves within a frame merge: 10 to 12 to 17 is one Moved with a delta of 7, and a return to
    // 10 is Stationary.
    t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    lastTouchPos_ = pointer_;
    touches_.push_back(t);
  }
}

bool Input::GetKeyDown(Key k) const {
  return std::find(down_.begin(), down_.end(), k) != down_.end();
}
bool Input::GetKeyUp(Key k) const {
  return std::find(up_.begin(), up_.end(), k) != up_.end();
}
bool Input::GetKey(Key k) const {
  return std::find(heldKeys_.begin(), heldKeys_.end(), k) != heldKeys_.end();
}

}  // namespace engine
