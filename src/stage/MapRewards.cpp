/*
 * Finds the counter of a shop item, the picture name of a reward and whether a cat is owned.
 * Without a save model the counter is null and no cat is owned, while picture names are still
 * given.
 */
#include "stage/MapRewards.h"

#include "data/SaveData.h"

namespace stage {

// Callers must check for null before using the result, and an increment through it changes the
// player's stock directly.
int* ItemCounter(ShopItemType t) {
  if (!SaveData::instance) return nullptr;
  auto& d = SaveData::instance->data;
  switch (t) {
    case ShopItemType::Reflection:
    case ShopItemType::ReflectionOne:
      return &d.reflectionPoint;
    case ShopItemType::BombBubble:
    case ShopItemType::BombBubbleOne:
      return &d.bombBubblePoint;
    case ShopItemType::AllColorBubble:
    case ShopItemType::AllColorBubbleOne:
      return &d.allColorBubblePoint;
    case ShopItemType::SameColorBubble:
    case ShopItemType::SameColorBubbleOne:
      return &d.sameColorBubblePoint;
    default:
      return nullptr;
  }
}

std::string RewardSpriteName(int category, int itemId) {
  switch (category) {
    case 3:
      return "continue";
    case 5:
      return "life";
    case 11:
      return "block_26_1";
    case 12:
      return "reflect";
    case 13:
      return "add_life";
    case 14:
      return "block_18_1";
    case 15:
      return "block_19_1";
    case 16:
      return "block_22_1";
    case 21:
      return "diamond";
    case 41:
      // The upper bound is inclusive because cat numbers begin at 1; a list of 8 cats accepts 8
      // and turns 9 into "".
      if (SaveData::instance &&
          (itemId < 1 || itemId > static_cast<int>(SaveData::instance->mst_catList.size())))
        return "";
      return "cat" + std::to_string(itemId) + "_1";
    default:
      return "";
  }
}

bool OwnsCat(int catNo) {
  if (!SaveData::instance) return false;
  for (const auto& row : SaveData::instance->tbl_user_catList) {
    if (row.item_id == catNo) return true;
  }
  return false;
}

}  // namespace stage
