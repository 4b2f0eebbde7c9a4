/*
 * Looks the component up on the icon and adds it on a miss, so localPosition is read once, before
 * the caller shifts it.
 */
#include "shopcore/RewardIconBase.h"

#include "engine/GameObject.h"

engine::Vector3 RewardIconBase::BaseOf(engine::GameObject& icon) {
  if (auto* base = icon.GetComponent<RewardIconBase>()) return base->basePosition;
  auto* base = icon.AddComponent<RewardIconBase>();
  base->basePosition = icon.transform().localPosition;
  return base->basePosition;
}
