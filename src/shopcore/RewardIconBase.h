#pragma once
// Remembers where a reward icon sat before it was first dressed as a cat or furniture icon, so
// dressing it again (a list row reused for another reward) sets the same offset instead of
// adding another one.
#include "engine/Component.h"
#include "engine/Math.h"

class RewardIconBase : public engine::Behaviour<RewardIconBase> {
 public:
  engine::Vector3 basePosition;

  // The base of this object's icon, recorded at the first call.
  static engine::Vector3 BaseOf(engine::GameObject& icon);
};
