/*
 * Decides whether a click should sound by ruling out the silent cases first, then looking for a
 * component that answers "OnClick".
 */
#include "engine/ClickSound.h"

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"

namespace engine {

bool ClickSound::Sounds(const GameObject& o) const {
  if (!play || !o.activeInHierarchy()) return false;
  if (auto* button = o.GetComponent<UIButton>(); button && !button->isEnabled()) return false;
  if (ownSound && ownSound(o)) return false;
  for (const auto& c : o.components()) {
    // Passed over rather than refused: another component beside it can still answer.
    if (dynamic_cast<const UIInput*>(c.get())) continue;
    if (c->Methods().Has("OnClick")) return true;
  }
  return false;
}

}  // namespace engine
