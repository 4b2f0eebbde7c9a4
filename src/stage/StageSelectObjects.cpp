/*
 * Picks the sprite names of two clouds from the world mode at start; modes other than Normal and
 * Difficult keep the "_3" pair.
 */
#include "stage/StageSelectObjects.h"

#include "data/WorldManager.h"

void StageSelectObjects::Start() {
  const char* a = "object_1_3";
  const char* b = "object_2_3";
  if (WorldManager::worldMode == WorldManager::Mode::Normal) {
    a = "object_1";
    b = "object_2";
  } else if (WorldManager::worldMode == WorldManager::Mode::Difficult) {
    a = "object_1_2";
    b = "object_2_2";
  }
  if (engine::UISprite* s = cloud1.Get()) s->spriteName = a;
  if (engine::UISprite* s = cloud2.Get()) s->spriteName = b;
}
