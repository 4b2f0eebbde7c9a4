#pragma once
// What the map reads of the player record for its items and rewards, and the pictures of the
// rewards.
#include <string>

#include "shopcore/ShopVocabulary.h"

namespace stage {

// The picture of a reward (BuyDiamondWindow::SetSpriteName): fixed names for the items, the cat's
// picture for a cat, "" for an unknown category.
std::string RewardSpriteName(int category, int itemId);
// The player record's stock of an item type (none for other types or without a save model).
int* ItemCounter(ShopItemType type);
// Whether the player owns the cat with that picture number.
bool OwnsCat(int catNo);

}  // namespace stage
