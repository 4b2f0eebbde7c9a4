/*
 * Turns a cat number into the name of its atlas, through an instance's own list or the default
 * one.
 */
#include "house/CatAtlasList.h"
#include "engine/GameObject.h"

std::string CatAtlasList::GetAtlas(int catNo) const {
  if (catAtlasList.empty()) return {};
  // Cat 8 gives 7 / 8 = 0 and cat 9 gives 1; cat 0 gives -1 / 8 = 0.
  int index = (catNo - 1) / AtlasInCatNum;  // truncated toward zero, as the game's division
  if (index < 0 || index >= static_cast<int>(catAtlasList.size())) index = 0;
  return catAtlasList[static_cast<size_t>(index)];
}

std::string CatAtlasList::AtlasName(int catNo) {
  static const CatAtlasList defaults;
  return defaults.GetAtlas(catNo);
}
