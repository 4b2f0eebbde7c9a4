/*
 * Composes the tile's picture name and either shows that picture or switches the whole object off.
 * The three-argument Set places and sizes the tile first, then ends in the plain Set, which Start
 * also runs when init is on.
 */
#include "stage/BackgroundLoader.h"

#include "engine/ArtRules.h"
#include "engine/GameObject.h"
#include "engine/UISprite.h"

bool BackgroundLoader::HasResource(const std::string& name) {
  return engine::ArtRules::Shared().Resolve(name).shape != engine::ArtShape::Unknown;
}

void BackgroundLoader::Start() {
  if (!init) return;
  init = false;
  Set();
}

void BackgroundLoader::Set(int bgNoValue, int indexNoValue, float e) {
  bgNo = bgNoValue;
  indexNo = indexNoValue;
  engine::Transform& t = transform();
  t.localScale += engine::Vector3{e, e, 0};
  // The growth is shifted by half its size, inwards or outwards by tile number: with e = 0.02,
  // tile 1 moves +0.01 in x and -0.01 in y. Scale and position are added to, so each further call
  // moves the tile again.
  t.localPosition.x += (indexNo % 2 == 1) ? e / 2 : -e / 2;
  t.localPosition.y += (indexNo <= 2) ? -e / 2 : e / 2;
  Set();
}

void BackgroundLoader::Set() {
  std::string name = ResourceName();
  if (!HasResource(name)) {
    gameObject().SetActive(false);
    return;
  }
  auto* sprite = gameObject().GetComponent<engine::UISprite>();
  if (!sprite) {
    sprite = gameObject().AddComponent<engine::UISprite>();
    sprite->SetDimensions(1, 1);
  }
  sprite->spriteName = name;
  gameObject().SetActive(true);
}
