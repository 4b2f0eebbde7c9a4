/*
 * Samples keyframe curves and hands each value to a setter looked up by property name. Update
 * passes the frame time to Step, which moves the clock and lets Apply evaluate the playing clip's
 * curves. The playing clip is a pointer into the clip list, so whatever changes that list must
 * find the clip again.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two returns above leave t strictly between the first and last key, so the key found and
  // the one before it both exist. With keys (0, 10) and (2, 20), t = 0.5 gives u = 0.25 and the
  // value 12.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (stepped || b.time <= a.time) return a.value;
  float u = (t - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * u;
}

float AnimationClip::Length() const {
  if (length > 0) return length;
  float end = 0;
  for (const auto& c : curves) end = std::max(end, c.EndTime());
  return end;
}

void Animation::Awake() {
  Transform* t = &transform();
  Bind("localPosition.x", [t](float v) { t->localPosition.x = v; });
  Bind("localPosition.y", [t](float v) { t->localPosition.y = v; });
  Bind("localEulerAngles.z", [t](float v) { t->localEulerAngles.z = v; });
}

void Animation::AddClip(AnimationClip clip) {
  // Copied before the list changes, because replacing or growing it can leave playing_ pointing at
  // the wrong clip or at freed memory.
  std::string playingName = playing_ ? playing_->name : "";
  auto same = [&](const AnimationClip& c) { return c.name == clip.name; };
  if (auto it = std::find_if(clips_.begin(), clips_.end(), same); it != clips_.end()) {
    *it = std::move(clip);
  } else {
    clips_.push_back(std::move(clip));
  }
  // The vector may have moved: find the playing clip again by its name.
  playing_ = playingName.empty() ? nullptr : GetClip(playingName);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  for (const auto& c : clips_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

void Animation::Bind(const std::string& property, std::function<void(float)> setter) {
  bindings_[property] = std::move(setter);
}

bool Animation::Play(const std::string& clip) {
  playing_ = GetClip(clip);
  time_ = 0;
  if (!playing_) return false;
  Apply(0);
  return true;
}

void Animation::Stop() {
  playing_ = nullptr;
}

bool Animation::IsPlaying(const std::string& clip) const {
  return playing_ && playing_->name == clip;
}

// Needs a playing clip, which Play and Step check first. Curves whose property has no setter are
// skipped.
void Animation::Apply(float t) {
  for (const auto& curve : playing_->curves) {
    auto it = bindings_.find(curve.property);
    if (it != bindings_.end() && it->second) it->second(curve.Evaluate(t));
  }
}

void Animation::Step(float dt) {
  if (!playing_) return;
  float length = playing_->Length();
  time_ += dt;
  if (time_ < length) {
    Apply(time_);
    return;
  }
  // The length test keeps an empty looping clip from subtracting zero forever.
  if (playing_->loop && length > 0) {
    while (time_ >= length) time_ -= length;
    Apply(time_);
    return;
  }
  // Pins the clock to the end, so a long frame still writes the exact last values.
  time_ = length;
  Apply(length);
  playing_ = nullptr;
}

void Animation::Update() {
  Step(engine().time().deltaTime());
}

}  // namespace engine
