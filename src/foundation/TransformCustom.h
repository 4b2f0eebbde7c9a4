/*
 * Offers named one-line setters and adders over a small core. In the older class each one names a
 * Property and passes through Put or PutAxis, so the difference between world and local values is
 * settled in one place. An adder reads the current value first and writes back the sum; a setter
 * of all three components writes without reading. The newer class bypasses this core and assigns
 * the transform's local fields directly. Neither class holds state, so every effect is on the
 * transform passed in.
 */
#pragma once
// Placement helpers: change one part of an object's position, scale or rotation without reading,
// changing and writing back the whole vector by hand. The older set covers world and local
// position, local scale and world and local angles; the newer set writes local values only.
#include "engine/Transform.h"

namespace Zorvan {

class TransformCustom {
 public:
  // Position and EulerAngles are world values that depend on the parents; the other three are the
  // transform's own local fields. Scale exists only in its local form.
  enum class Property { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };

  // Returns a copy, so changing the result moves nothing until it is handed to Put.
  static engine::Vector3 Get(const engine::Transform& t, Property p);
  // Writes all three components. World values are converted for the current parent at the time of
  // the call; a later change of parent or of its placement is not followed up here.
  static void Put(engine::Transform& t, Property p, engine::Vector3 v);
  // axis 0, 1, 2 is x, y, z; `add` adds to the current component instead of replacing it.
  static void PutAxis(engine::Transform& t, Property p, int axis, float value, bool add);

  static void SetPosition(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::Position, {x, y, z});
  }
  // The offset is added to the world position: from (1, 2, 0), adding (3, 0, 0) gives (4, 2, 0).
  static void AddPosition(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::Position, Get(t, Property::Position) + engine::Vector3{x, y, z});
  }
  // Works on the world x: the full world position is read, x replaced and the whole written back,
  // which is not the same as assigning localPosition.x when there is a parent.
  static void SetPositionX(engine::Transform& t, float v) {
    PutAxis(t, Property::Position, 0, v, false);
  }
  static void SetPositionY(engine::Transform& t, float v) {
    PutAxis(t, Property::Position, 1, v, false);
  }
  static void SetPositionZ(engine::Transform& t, float v) {
    PutAxis(t, Property::Position, 2, v, false);
  }
  // Each call adds again, so an adder called every frame moves by v per frame, not per second.
  static void AddPositionX(engine::Transform& t, float v) {
    PutAxis(t, Property::Position, 0, v, true);
  }
  static void AddPositionY(engine::Transform& t, float v) {
    PutAxis(t, Property::Position, 1, v, true);
  }
  static void AddPositionZ(engine::Transform& t, float v) {
    PutAxis(t, Property::Position, 2, v, true);
  }

  // Relative to the parent and written straight to the field, with no conversion through the
  // chain.
  static void SetLocalPosition(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::LocalPosition, {x, y, z});
  }
  static void AddLocalPosition(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::LocalPosition, Get(t, Property::LocalPosition) + engine::Vector3{x, y, z});
  }
  // The other two components are written back with the values just read, so they stay as they
  // were.
  static void SetLocalPositionX(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalPosition, 0, v, false);
  }
  static void SetLocalPositionY(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalPosition, 1, v, false);
  }
  static void SetLocalPositionZ(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalPosition, 2, v, false);
  }
  static void AddLocalPositionX(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalPosition, 0, v, true);
  }
  static void AddLocalPositionY(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalPosition, 1, v, true);
  }
  static void AddLocalPositionZ(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalPosition, 2, v, true);
  }

  static void SetLocalScale(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::LocalScale, {x, y, z});
  }
  // The amounts are added, not multiplied: (2, 2, 1) with (1, 0, 0) becomes (3, 2, 1), and zeros
  // leave the scale as it is.
  static void AddLocalScale(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::LocalScale, Get(t, Property::LocalScale) + engine::Vector3{x, y, z});
  }
  static void SetLocalScaleX(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalScale, 0, v, false);
  }
  static void SetLocalScaleY(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalScale, 1, v, false);
  }
  static void SetLocalScaleZ(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalScale, 2, v, false);
  }
  // A fixed step rather than a factor: 0.5 takes a scale of 1 to 1.5 and a scale of 2 to 2.5. A
  // negative step can carry it through zero.
  static void AddLocalScaleX(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalScale, 0, v, true);
  }
  static void AddLocalScaleY(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalScale, 1, v, true);
  }
  static void AddLocalScaleZ(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalScale, 2, v, true);
  }

  // The angles are the wanted world sums; Put stores what remains after the parents' share is
  // taken off.
  static void SetEulerAngles(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::EulerAngles, {x, y, z});
  }
  // The parents' sum is added on reading and taken off on writing, so the local angles grow by the
  // given amounts: parent 30, local 10 and 5 more give 45 in the world and 15 locally.
  static void AddEulerAngles(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::EulerAngles, Get(t, Property::EulerAngles) + engine::Vector3{x, y, z});
  }
  static void SetEulerAnglesX(engine::Transform& t, float v) {
    PutAxis(t, Property::EulerAngles, 0, v, false);
  }
  static void SetEulerAnglesY(engine::Transform& t, float v) {
    PutAxis(t, Property::EulerAngles, 1, v, false);
  }
  // Under a parent whose z sum is 90, setting 0 stores a local z of -90, which cancels the
  // parent's turn.
  static void SetEulerAnglesZ(engine::Transform& t, float v) {
    PutAxis(t, Property::EulerAngles, 2, v, false);
  }
  static void AddEulerAnglesX(engine::Transform& t, float v) {
    PutAxis(t, Property::EulerAngles, 0, v, true);
  }
  static void AddEulerAnglesY(engine::Transform& t, float v) {
    PutAxis(t, Property::EulerAngles, 1, v, true);
  }
  // Nothing here wraps the result: a world angle of 350 plus 20 is written as 370.
  static void AddEulerAnglesZ(engine::Transform& t, float v) {
    PutAxis(t, Property::EulerAngles, 2, v, true);
  }

  // Ignores the parents, so the angle seen in the world is this one plus theirs.
  static void SetLocalEulerAngles(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::LocalEulerAngles, {x, y, z});
  }
  static void AddLocalEulerAngles(engine::Transform& t, float x, float y, float z) {
    Put(t, Property::LocalEulerAngles,
        Get(t, Property::LocalEulerAngles) + engine::Vector3{x, y, z});
  }
  static void SetLocalEulerAnglesX(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalEulerAngles, 0, v, false);
  }
  static void SetLocalEulerAnglesY(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalEulerAngles, 1, v, false);
  }
  static void SetLocalEulerAnglesZ(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalEulerAngles, 2, v, false);
  }
  // Equal in effect to the world adder, since the parents' share cancels there, but without
  // walking up the chain.
  static void AddLocalEulerAnglesX(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalEulerAngles, 0, v, true);
  }
  static void AddLocalEulerAnglesY(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalEulerAngles, 1, v, true);
  }
  static void AddLocalEulerAnglesZ(engine::Transform& t, float v) {
    PutAxis(t, Property::LocalEulerAngles, 2, v, true);
  }

  // World angles: the game is 2D, so each angle is the sum of the local angles up the chain.
  static engine::Vector3 WorldEulerAngles(const engine::Transform& t);
};

}  // namespace Zorvan

namespace Velmora::Basic {

// Shares its name with engine::Transform, which is why the parameters spell out the namespace.
// SetPosition and its axis forms write the local position here, whereas the same names in
// TransformCustom write the world position; the two sets are interchangeable only for a transform
// whose local and world positions agree.
class Transform {
 public:
  static void SetPosition(engine::Transform& t, float x, float y, float z) {
    t.localPosition = {x, y, z};
  }
  static void SetPositionX(engine::Transform& t, float x) { t.localPosition.x = x; }
  static void SetPositionY(engine::Transform& t, float y) { t.localPosition.y = y; }
  static void SetPositionZ(engine::Transform& t, float z) { t.localPosition.z = z; }
  // Assigns one field and leaves the other two untouched, with no read of the whole vector.
  static void SetScaleX(engine::Transform& t, float x) { t.localScale.x = x; }
  static void SetScaleY(engine::Transform& t, float y) { t.localScale.y = y; }
  static void SetScaleZ(engine::Transform& t, float z) { t.localScale.z = z; }
  static void ScaleZero(engine::Transform& t) { t.localScale = {0, 0, 0}; }
  // Places the object at its parent's origin, which is the world origin only when it has no
  // parent.
  static void SetPositionZero(engine::Transform& t) { t.localPosition = {0, 0, 0}; }
};

}  // namespace Velmora::Basic
