#pragma once
// The sprite atlases of the cats (eight kinds per atlas), the shop atlas and the atlas of the
// normal item icons. Atlases are names here; the stand-in art draws any sprite of any atlas.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UISprite.h"

class CatAtlasList : public engine::Behaviour<CatAtlasList> {
 public:
  static constexpr int AtlasInCatNum = 8;
  // Atlas k holds the cats 8k + 1 to 8k + 8.
  std::vector<std::string> catAtlasList{"Cat0", "Cat1", "Cat2", "Cat3"};
  std::string shopAtlas = "Shop";
  engine::Handle<engine::UISprite> normalSprite;

  // The atlas of a cat: index (catNo - 1) / 8, the first atlas when that is out of range; none
  // (empty) when the list is empty.
  std::string GetAtlas(int catNo) const;
  // The same from the default list.
  static std::string AtlasName(int catNo);
};
