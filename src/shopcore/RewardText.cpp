/*
 * Turns a reward category and an amount into the words a popup shows. Name settles the
 * individually named categories in a switch and the cat and furniture ones by number, and
 * GrantedText adds the amount where one makes sense. Neither keeps state, and the caller chooses
 * the language.
 */
#include "shopcore/RewardText.h"

namespace reward {

std::string Name(ShopCategory category, bool japanese) {
  using C = ShopCategory;
  auto pick = [japanese](const char* jp, const char* en) {
    return std::string(japanese ? jp : en);
  };
  switch (category) {
    case C::ContinueTicket:
      return pick("コンティニューチケット", "Continue ticket");
    case C::LifeUp:
      return pick("ライフ", "Life");
    case C::StarBubble:
      return pick("スターバブル", "Star bubble");
    case C::Reflection:
      return pick("リフレクション", "Reflection");
    case C::LifeLimitPlus:
      return pick("ライフ上限アップ", "Life limit up");
    case C::BombBubble:
      return pick("ボムバブル", "Bomb bubble");
    case C::AllColorBubble:
      return pick("レインボーバブル", "Rainbow bubble");
    case C::SameColorBubble:
      return pick("おなじ色バブル", "Same-colour bubble");
    case C::Diamond:
      return pick("ダイヤモンド", "Diamond");
    case C::StageUnlock:
      return pick("ステージ解放", "Stage unlock");
    case C::DifficultStageUnlock:
      return pick("むずかしいステージ解放", "Hard stage unlock");
    default:
      break;
  }
  // Reached just for categories the switch does not name: 41 is the cat, 42 to 52 share one
  // furniture name, and other values read as unsupported.
  int c = static_cast<int>(category);
  if (c == 41) return pick("ねこ", "Cat");
  if (c > 41 && c <= 52) return pick("家具", "Furniture");
  return pick("バージョン未対応", "Version not supported");
}

std::string GrantedText(ShopCategory category, int itemNum, bool japanese) {
  int c = static_cast<int>(category);
  std::string name = Name(category, japanese);
  // Both ends are exclusive: 31 to 69 return the bare name, while 30 and 70 would still get their
  // count.
  if (c > 30 && c < 70) return name;
  return name + " x" + std::to_string(itemNum);
}

}  // namespace reward
