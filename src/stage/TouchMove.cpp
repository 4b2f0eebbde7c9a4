/*
 * Turns touches and the wheel into the position and zoom of the map camera. Each frame Step first
 * looks for an open window, then applies the wheel, then UpdateCatch for a drag or pinch, and last
 * CheckDisplay, which eases the zoom and clamps the position, so input may overshoot the page edge
 * before it is drawn back. Zoom changes go through setSize, which keeps size_ and the camera in
 * step.
 */
#include "stage/TouchMove.h"

#include <algorithm>
#include <cmath>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "stage/MapWindow.h"
#include "stage/StageSelectManager.h"

namespace {
// Start overwrites this, so current() gives the TouchMove started last.
engine::Handle<TouchMove> currentMove;

bool Finished(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}
}  // namespace

TouchMove* TouchMove::current() {
  return currentMove.Get();
}

void TouchMove::setSize(float s) {
  size_ = s;
  // The orthographic size is half the visible height: a size of 1.3 gives 520. A size of 0 is
  // shown as 1.
  if (engine::Camera* c = camera.Get()) c->orthographicSize = DisplaySizeY / 2 * (s == 0 ? 1 : s);
}

void TouchMove::CollectMessageWindows() {
  messageWindowList = StageSelectManager::PopupObjects(engine());
}

void TouchMove::Start() {
  currentMove = this;
  if (engine::GameObject* bg = background.Get()) defaultScale = bg->transform().localScale;
  // The largest view that still fits the background on both axes: 960 × 1200 gives min(2, 1.5) =
  // 1.5.
  MaxSize = std::min(defaultScale.x / DisplaySizeX, defaultScale.y / DisplaySizeY);
  CollectMessageWindows();
  bool progress = SaveData::instance && !SaveData::instance->data.stageStars.empty();
  setSize(progress ? InitSize : FirstSize);
}

bool TouchMove::AnyWindowShown() {
  for (auto& w : messageWindowList) {
    if (engine::GameObject* o = w.Get(); o && mapwindow::IsShown(o)) return true;
  }
  return false;
}

void TouchMove::Update() {
  Step(engine().input().touches(), engine().input().wheel());
}

void TouchMove::Step(const std::vector<engine::Touch>& touches, float wheel) {
  if (AnyWindowShown()) {
    // Remembered so that the next touch takes a fresh catch point instead of dragging by the
    // distance moved under the window.
    prevMessageFlag = true;
    CheckDisplay();
    return;
  }
  if (wheel != 0) Wheel(wheel);
  UpdateCatch(touches);
  CheckDisplay();
}

void TouchMove::Wheel(float amount) {
  // Wheel up zooms in, as spreading two fingers does.
  float s = size_ - amount * WheelStep;
  // The lower limit is 0.65. The upper one is never allowed below it, since std::clamp needs
  // ordered bounds.
  setSize(std::clamp(s, MinSize + MinSizeMinus, std::max(MaxSize, MinSize + MinSizeMinus)));
}

void TouchMove::UpdateCatch(const std::vector<engine::Touch>& touches) {
  touchPos = {};
  if (touches.empty()) {
    pinchFlag = false;
    return;
  }
  const engine::Touch& first = touches[0];
  touchPos = {first.position.x, first.position.y, 0};
  if (first.phase == engine::TouchPhase::Began) {
    catchPos = touchPos;
    travel_ = 0;
  }
  if (prevMessageFlag) {
    prevMessageFlag = false;
    pinchStopFrame = 2;
    catchPos = touchPos;
  }
  if (touches.size() >= 2) {
    const engine::Touch& second = touches[1];
    engine::Vector3 p2{second.position.x, second.position.y, 0};
    float d = (touchPos - p2).Length();
    // A pinch counts as a drag at once, so lifting the fingers is not taken as a tap.
    travel_ = DragTravel + 1;
    if (Finished(first) || Finished(second) || first.phase == engine::TouchPhase::Began ||
        second.phase == engine::TouchPhase::Began) {
      // The distance jumps when a finger lands or lifts, so it only becomes the new base, and one
      // more frame is held.
      pinchStopFrame = 1;
      distance = d;
      pinchFlag = true;
      return;
    }
    if (pinchStopFrame > 0) {
      --pinchStopFrame;
      distance = d;
      pinchFlag = true;
      return;
    }
    if (!pinchFlag) {
      distance = d;
      pinchFlag = true;
      return;
    }
    float delta = distance - d;
    distance = d;
    if (delta != 0) {
      // Fingers spreading from 200 to 240 pixels give -40 × 0.0075 = -0.3, so a size of 1.3
      // becomes 1.0 and the map looks larger.
      float s = size_ + delta * 0.0075f;
      if (s > MaxSize)
        s = MaxSize;
      else if (s < MinSize + MinSizeMinus)
        s = MinSize + MinSizeMinus;
      setSize(s);
    }
    return;
  }
  // After a pinch the remaining finger starts a new drag where it is, or the map would jump.
  if (pinchFlag) catchPos = touchPos;
  pinchFlag = false;
  if (engine::Camera* c = camera.Get()) {
    float z = size_ == 0 ? 1 : size_;
    engine::Vector3 step = touchPos - catchPos;
    // Screen pixels to page units: the game area is 960 pixels for 800 × size units.
    float unitsPerPixel = 1;
    if (int h = engine().screen().height; h > 0) unitsPerPixel = DisplaySizeY / h;
    // Subtracted so that the map follows the finger. At size 1.3 on a screen 960 pixels high, 12
    // pixels move the camera 13 units.
    c->transform().localPosition -= step * (z * unitsPerPixel);
  }
  travel_ += (touchPos - catchPos).Length();
  catchPos = touchPos;
}

// Only the zoom easing back counts frames by itself: the pinch's held frames run while two
// fingers are down, and a held touch keeps the frames coming anyway.
double TouchMove::StepDueIn() const {
  return !pinchFlag && size_ < MinSize ? 0 : kNever;
}

void TouchMove::CheckDisplay() {
  if (!pinchFlag && size_ < MinSize) {
    float step = (MinSize - size_) * Ineritia;
    float s = size_ + step;
    // Each step covers a fifth of the gap (0.65 goes to 0.72), which would never quite close, so a
    // tiny step snaps to MinSize and lets StepDueIn rest.
    if (step < 0.00001f) s = MinSize;
    setSize(s);
  }
  engine::Camera* c = camera.Get();
  if (!c) return;
  float z = size_ == 0 ? 1 : size_;
  engine::Vector3& p = c->transform().localPosition;
  // Half the background left outside the view: 960 units at size 1.3 leave (960 - 624) / 2 = 168
  // each way.
  float bx = (defaultScale.x - DisplaySizeX * z) / 2;
  float by = (defaultScale.y - DisplaySizeY * z) / 2;
  // A background smaller than the view keeps the view centred on it.
  p.x = bx < 0 ? 0 : std::clamp(p.x, -bx, bx);
  p.y = by < 0 ? 0 : std::clamp(p.y, -by, by);
}

void TouchMove::Test() {
  Debug::Log("タッチ！");
}

void TouchMove::BindMethods(engine::MethodTable& t) {
  t.Bind("Test", &TouchMove::Test);
}
