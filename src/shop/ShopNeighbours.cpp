#include "shop/ShopNeighbours.h"

#include "engine/Engine.h"

bool ShopNeighbours::IsJapanese(bool buttonCheckFlag) {
  if (isJapanese) return isJapanese(buttonCheckFlag);
  auto* engine = engine::Engine::CurrentOrNull();
  if (!engine) return true;
  const char* key = buttonCheckFlag ? "Setting_Language_Button_Key" : "Setting_Language_Key";
  return engine->preferences().GetInt(key, 0) == 0;
}

std::string ShopNeighbours::CatAtlas(int catNo) {
  int index = catNo >= 1 ? (catNo - 1) / 8 : 0;
  return "Cat" + std::to_string(index);
}
