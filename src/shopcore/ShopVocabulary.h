#pragma once
// The reward vocabulary every grant speaks (category, item id, amount) and the index of the
// diamond catalogue. Both travel as plain integers to and from the server, so their values are
// fixed.
#include <cstdint>
#include <string>

enum class ShopCategory : int32_t {
  None = -1,
  AdFree = 0,
  Coin = 1,
  Cash = 2,
  ContinueTicket = 3,
  GachaTicket = 4,
  LifeUp = 5,
  StarBubble = 11,
  Reflection = 12,
  LifeLimitPlus = 13,
  BombBubble = 14,
  AllColorBubble = 15,
  SameColorBubble = 16,
  StagePlayUnlock = 17,
  CatCapacity = 18,
  BabyCatCapacity = 19,
  ItemPack = 20,
  Diamond = 21,
  Diamond_2 = 22,
  Diamond_3 = 23,
  Diamond_4 = 24,
  Diamond_5 = 25,
  Diamond_6 = 26,
  StageUnlock = 31,
  DifficultStageUnlock = 32,
  EventContinueTicket = 33,
  BuyCat1 = 34,
  AdsContinueTicket = 35,
  Cat = 41,
  Bed = 42,
  Bowl = 43,
  Board = 44,
  Floor = 45,
  Food = 47,
  Wall = 48,
  Window = 49,
  Dangle = 51,
  Toy = 52,
  FurnitureMax = 69,
  CouplingShortening = 71,
};

// The owned-item category of the user database that a cat or furniture category names.
constexpr int kHouseCategoryOffset = 40;
constexpr bool IsHouseCategory(ShopCategory c) {
  int v = static_cast<int>(c);
  return v >= 41 && v <= 52 && v != 46 && v != 50;
}

enum class ShopItemType : int32_t {
  ContinueTicket = 0,
  LifeUp,
  StarBubble,
  Reflection,
  LifeLimitPlus,
  BombBubble,
  AllColorBubble,
  SameColorBubble,
  StagePlayUnlock,
  StarBubbleOne,
  ReflectionOne,
  BombBubbleOne,
  AllColorBubbleOne,
  SameColorBubbleOne,
  ContinueTicket2,
  ReflectionOne2,
  BuyCat1,
  CatCapacity2,
  CatCapacity3,
  CatCapacity4,
  CatCapacity5,
  CatCapacity6,
  CatCapacity7,
  CatCapacity8,
  CatCapacity9,
  CatCapacity10,
  CatCapacity11,
  CatCapacity12,
  BabyCapacity,
  CouplingShortening,
  Bed1,
  Bed2,
  Bed3,
  Bed4,
  Bowl1,
  Bowl2,
  Bowl3,
  Bowl4,
  Floor1,
  Floor2,
  Floor3,
  Floor4,
  Wall1,
  Wall2,
  Wall3,
  Wall4,
  Toy1,
  Toy2,
  Toy3,
  Toy4,
  Max,
};

constexpr int kShopItemCount = static_cast<int>(ShopItemType::Max) + 1;

// The icon atlases (CatAtlasList): one cat atlas per eight kinds, the shop atlas, the atlas of
// the normal item icons.
struct ShopAtlases {
  static constexpr const char* kShopAtlas = "Shop";
  static constexpr const char* kNormalAtlas = "Normal";
  static std::string CatAtlas(int catNo) {
    int index = catNo >= 1 ? (catNo - 1) / 8 : 0;
    return "Cat" + std::to_string(index);
  }
};
