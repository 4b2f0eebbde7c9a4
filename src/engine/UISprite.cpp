/*
 * Sizes a sprite to the natural size ArtRules gives its name.
 */
#include "engine/UISprite.h"

#include "engine/ArtRules.h"

namespace engine {

void UISprite::MakePixelPerfect() {
  auto size = ArtRules::Shared().NaturalSize(spriteName);
  SetDimensions(size.first, size.second);
}

}  // namespace engine
