/*
 * Activates the object, then resets each tweener found on it and sets it playing forward.
 */
#include "engine/TweenerReplay.h"

#include "engine/GameObject.h"
#include "engine/Tweener.h"

namespace engine {

void ReplayTweeners(GameObject& object) {
  object.SetActive(true);
  for (Tweener* t : object.GetComponents<Tweener>()) {
    t->ResetToBeginning();
    t->PlayForward();
  }
}

}  // namespace engine
