#pragma once
// A price in diamonds reads as one: the diamond picture stands just before the printed price,
// on its line, clear of its letters.
#include <cmath>
#include <string>

#include "engine/Object.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

namespace testsupport {

// "" when a shown diamond stands before the label's printed text under the same parent (centre
// labels and sprites, as the layouts build them); else what is wrong.
inline std::string DiamondBeforePrice(const engine::UILabel& price) {
  const engine::Transform* parent = price.transform().parent();
  if (!parent) return "no parent";
  const engine::Vector3 at = price.transform().localPosition;
  const float textLeft = at.x - price.printedSize().x / 2;
  for (int i = 0; i < parent->childCount(); ++i) {
    auto* s = parent->GetChild(i)->gameObject().GetComponent<engine::UISprite>();
    if (!s || s->spriteName != "icon_diamond" || !s->gameObject().activeInHierarchy()) continue;
    const engine::Vector3 p = s->transform().localPosition;
    const float right = p.x + s->width / 2.0f;
    if (std::fabs(p.y - at.y) < 4 && right <= textLeft && right >= textLeft - 24) return "";
  }
  return "no diamond just before \"" + price.text() + "\"";
}

}  // namespace testsupport
