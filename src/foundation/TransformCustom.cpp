/*
 * Reads and writes one chosen placement property of a transform. PutAxis builds on Get and Put: it
 * reads the whole vector, changes one component and writes the vector back. World angles are
 * computed on reading and turned back into local ones on writing.
 */
#include "foundation/TransformCustom.h"

namespace Zorvan {
namespace {
float& Axis(engine::Vector3& v, int axis) {
  // Any axis other than 0 or 1 selects z.
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
}  // namespace

engine::Vector3 TransformCustom::WorldEulerAngles(const engine::Transform& t) {
  engine::Vector3 sum = t.localEulerAngles;
  // A local 10 under a parent with 30 gives 40; the sum is not wrapped at 360.
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) sum += p->localEulerAngles;
  return sum;
}

engine::Vector3 TransformCustom::Get(const engine::Transform& t, Property p) {
  switch (p) {
    case Property::Position:
      return t.position();
    case Property::LocalPosition:
      return t.localPosition;
    case Property::LocalScale:
      return t.localScale;
    case Property::EulerAngles:
      return WorldEulerAngles(t);
    case Property::LocalEulerAngles:
      return t.localEulerAngles;
  }
  return {};
}

void TransformCustom::Put(engine::Transform& t, Property p, engine::Vector3 v) {
  switch (p) {
    case Property::Position:
      t.setPosition(v);
      break;
    case Property::LocalPosition:
      t.localPosition = v;
      break;
    case Property::LocalScale:
      t.localScale = v;
      break;
    case Property::EulerAngles:
      // Subtracting the parent's sum is the inverse of WorldEulerAngles: asking for 40 under a
      // parent sum of 30 stores 10, which reads back as 40.
      t.localEulerAngles = t.parent() ? v - WorldEulerAngles(*t.parent()) : v;
      break;
    case Property::LocalEulerAngles:
      t.localEulerAngles = v;
      break;
  }
}

void TransformCustom::PutAxis(engine::Transform& t, Property p, int axis, float value, bool add) {
  engine::Vector3 v = Get(t, p);
  float& c = Axis(v, axis);
  c = add ? c + value : value;
  Put(t, p, v);
}

}  // namespace Zorvan
