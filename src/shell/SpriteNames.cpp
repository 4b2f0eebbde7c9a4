/*
 * Gathers pointers into the live sprites, so a caller can rewrite names in place while those
 * sprites exist.
 */
#include "shell/SpriteNames.h"

#include "engine/Engine.h"
#include "engine/UISprite.h"

namespace shell {

std::vector<std::string*> LoadedSpriteNames(engine::Engine& engine) {
  std::vector<std::string*> names;
  for (engine::UISprite* s : engine.FindObjectsOfType<engine::UISprite>(true))
    names.push_back(&s->spriteName);
  return names;
}

}  // namespace shell
