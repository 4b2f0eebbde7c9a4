#pragma once
// What a reward popup says was granted: the reward's name and amount in the player's language,
// so no popup shows an icon alone (or a sprite name).
#include <string>

#include "shopcore/ShopVocabulary.h"

namespace reward {

std::string Name(ShopCategory category, bool japanese);
// "Diamond x5" / "ダイヤモンド x5"; a stage unlock or a cat names itself without a count.
std::string GrantedText(ShopCategory category, int itemNum, bool japanese);

}  // namespace reward
