#pragma once
// Placement helpers: change one part of an object's position, scale or rotation without reading,
// changing and writing back the whole vector by hand. The older set covers world and local
// position, local scale and world and local angles; the newer set writes local values only.
#include "engine/Transform.h"

namespace Zorvan {

class TransformCustom {
 public:
  enum class Property { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };

  static engine::Vector3 Get(const engine::Transform& t, Property p);
  static void Put(engine::Transform& t, Property p, engine::Vector3 v);
  // axis 0, 1, 2 is x, y, z; `add` adds to the current component instead of replacing it.
  static void PutAxis(engine::Transform& t, Property p, int axis, float value, bool add);

#define ZORVAN_TRANSFORM_HELPERS(Word)                                         \
  static void Set##Word(engine::Transform& t, float x, float y, float z) {     \
    Put(t, Property::Word, {x, y, z});                                         \
  }                                                                            \
  static void Add##Word(engine::Transform& t, float x, float y, float z) {     \
    Put(t, Property::Word, Get(t, Property::Word) + engine::Vector3{x, y, z}); \
  }                                                                            \
  static void Set##Word##X(engine::Transform& t, float v) {                    \
    PutAxis(t, Property::Word, 0, v, false);                                   \
  }                                                                            \
  static void Set##Word##Y(engine::Transform& t, float v) {                    \
    PutAxis(t, Property::Word, 1, v, false);                                   \
  }                                                                            \
  static void Set##Word##Z(engine::Transform& t, float v) {                    \
    PutAxis(t, Property::Word, 2, v, false);                                   \
  }                                                                            \
  static void Add##Word##X(engine::Transform& t, float v) {                    \
    PutAxis(t, Property::Word, 0, v, true);                                    \
  }                                                                            \
  static void Add##Word##Y(engine::Transform& t, float v) {                    \
    PutAxis(t, Property::Word, 1, v, true);                                    \
  }                                                                            \
  static void Add##Word##Z(engine::Transform& t, float v) {                    \
    PutAxis(t, Property::Word, 2, v, true);                                    \
  }

  ZORVAN_TRANSFORM_HELPERS(Position)
  ZORVAN_TRANSFORM_HELPERS(LocalPosition)
  ZORVAN_TRANSFORM_HELPERS(LocalScale)
  ZORVAN_TRANSFORM_HELPERS(EulerAngles)
  ZORVAN_TRANSFORM_HELPERS(LocalEulerAngles)
#undef ZORVAN_TRANSFORM_HELPERS

  // World angles: the game is 2D, so each angle is the sum of the local angles up the chain.
  static engine::Vector3 WorldEulerAngles(const engine::Transform& t);
};

}  // namespace Zorvan

namespace Velmora::Basic {

class Transform {
 public:
  static void SetPosition(engine::Transform& t, float x, float y, float z) {
    t.localPosition = {x, y, z};
  }
  static void SetPositionX(engine::Transform& t, float x) { t.localPosition.x = x; }
  static void SetPositionY(engine::Transform& t, float y) { t.localPosition.y = y; }
  static void SetPositionZ(engine::Transform& t, float z) { t.localPosition.z = z; }
  static void SetScaleX(engine::Transform& t, float x) { t.localScale.x = x; }
  static void SetScaleY(engine::Transform& t, float y) { t.localScale.y = y; }
  static void SetScaleZ(engine::Transform& t, float z) { t.localScale.z = z; }
  static void ScaleZero(engine::Transform& t) { t.localScale = {0, 0, 0}; }
  static void SetPositionZero(engine::Transform& t) { t.localPosition = {0, 0, 0}; }
};

}  // namespace Velmora::Basic
