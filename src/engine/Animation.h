#pragma once
// Keyframe clips: values over time (a position, an angle, a frame number), played on an object
// by the frame clock. Each curve writes its value to a property bound under its name; the
// object's own transform is bound as "localPosition.x", "localPosition.y" and
// "localEulerAngles.z". A clip that does not loop writes its last values when its time is up and
// stops; a looping clip starts over. Values between keys are linear, or held until the next key
// when the curve is stepped (frame numbers).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
};

struct AnimationCurve {
  std::string property;
  std::vector<Keyframe> keys;  // ascending times
  bool stepped = false;
  float Evaluate(float t) const;
  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
};

struct AnimationClip {
  std::string name;
  float length = 0;  // 0: the time of the last key of any curve
  bool loop = false;
  std::vector<AnimationCurve> curves;
  float Length() const;
};

class Animation : public Behaviour<Animation> {
 public:
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(const std::string& name) const;
  // A property a curve can drive; replaces an earlier binding of that name.
  void Bind(const std::string& property, std::function<void(float)> setter);
  // Starts a clip from its beginning (its first values are written at once); false when the
  // clip is unknown.
  bool Play(const std::string& clip);
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& clip) const;
  float time() const { return time_; }
  // Advances the playing clip by the scaled frame time and writes its values.
  void Step(float dt);

  void Awake() override;
  void Update() override;
  double StepDueIn() const override { return playing_ ? 0 : kNever; }

 private:
  void Apply(float t);
  std::vector<AnimationClip> clips_;
  std::map<std::string, std::function<void(float)>> bindings_;
  const AnimationClip* playing_ = nullptr;
  float time_ = 0;
};

}  // namespace engine
