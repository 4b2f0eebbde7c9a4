#pragma once
// The tween library: move, scale, rotate, colour, alpha and value tweens of scene objects.
//
//   Tween::MoveTo(sprite, TweenTable{{"y", -305.0f}, {"islocal", true}, {"time", 3.0f},
//                                    {"easetype", "easeOutBounce"}, {"oncomplete", "FallTweenEnd"},
//                                    {"oncompletetarget", bubbleObject}});
//
// A tween without an easing eases out exponentially; one without a duration lasts 1 s; "speed"
// (units per second) decides the duration when given. The start value is taken when the delay
// has passed ("from" tweens jump to their start at once and run back to where the object was).
// Completions, start and update calls go by method name to a target object (the tweened object
// unless another is named) with an optional parameter, after every tween of the frame has moved,
// in the order the tweens were started. A looping tween completes at the end of every cycle.
// A tween does not advance while its object is hidden; a destroyed object drops its tweens
// silently. A new tween of one kind on an object replaces a running one of the same kind
// (value tweens excepted), so only one of the two completes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Easing.h"
#include "engine/MethodTable.h"
#include "engine/TweenTable.h"

namespace engine {

class GameObject;

enum class TweenKind { Move, Scale, Rotate, Color, Alpha, Value };

struct TweenCall {
  std::string method;         // empty: no call
  Handle<GameObject> target;  // none: the tweened object
  MessageArg param;
};

struct TweenParams {
  TweenKind kind = TweenKind::Move;
  bool from = false;              // the given values are the start, the current ones the end
  std::optional<Vector3> vector;  // whole target of move/scale/rotate
  std::optional<float> x, y, z;   // per-axis targets (the other axes keep their values)
  Color color;                    // colour tweens
  float alpha = 1;                // alpha tweens
  bool includeChildren = true;    // colour and alpha reach the children's colourables too
  float valueFrom = 0, valueTo = 1;
  bool isLocal = false;  // move and rotate: local instead of world values
  float time = 1;
  std::optional<float> speed;
  float delay = 0;
  EaseType ease = kDefaultEase;
  LoopType loop = LoopType::none;
  bool ignoreTimeScale = false;
  TweenCall onStart, onUpdate, onComplete;
  std::function<void()> onCompleteCall;  // C++ completion, after the by-name one
  std::function<void(float)> onValue;    // value tweens: the current value each frame
};

using TweenId = uint64_t;

class Tween {
 public:
  // Table forms, with the table's keys.
  static TweenId MoveTo(GameObject* object, const TweenTable& args);
  static TweenId MoveFrom(GameObject* object, const TweenTable& args);
  static TweenId ScaleTo(GameObject* object, const TweenTable& args);
  static TweenId ScaleFrom(GameObject* object, const TweenTable& args);
  static TweenId RotateTo(GameObject* object, const TweenTable& args);
  static TweenId RotateFrom(GameObject* object, const TweenTable& args);
  static TweenId ColorTo(GameObject* object, const TweenTable& args);
  static TweenId FadeTo(GameObject* object, const TweenTable& args);
  // "from", "to", "onupdate" (a float method called with the value each frame).
  static TweenId ValueTo(GameObject* object, const TweenTable& args);

  // Short forms.
  static TweenId MoveTo(GameObject* object, Vector3 to, float time);
  static TweenId ScaleTo(GameObject* object, Vector3 to, float time);

  // The general form; answers 0 (and starts nothing) for a missing object.
  static TweenId Start(GameObject* object, TweenParams params);
  // Parses a table into the parameters of a tween of the given kind (unknown keys are ignored).
  static TweenParams FromTable(TweenKind kind, const TweenTable& args);

  static void Stop(GameObject* object);
  static void Stop(GameObject* object, TweenKind kind);
  static void StopIncludingChildren(GameObject* object);
  static void StopById(TweenId id);
  static int Count(GameObject* object);
};

}  // namespace engine
