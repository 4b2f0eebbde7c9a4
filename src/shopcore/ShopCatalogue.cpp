// The 51 rows of the diamond catalogue, in the order of BuyDiamondButton::ItemType.
#include "shopcore/BuyDiamondButton.h"

namespace {

using C = ShopCategory;

// Each text pair serves several rows, so an edit shows in all of them: the reflection text, for
// one, is used by the pack of three and by both single rows.
const char* const kContinueJP = "バブルを+8個できる\nチケットです";
const char* const kContinueEN = "It is the ticket to move 8 more times";
const char* const kStarJP = "どんなバブルでも\n破壊できます。";
const char* const kStarEN = "Destroy any bubble";
const char* const kReflectJP = "ターゲットが壁に\n反射するようになります";
const char* const kReflectEN = "Target will be to reflect on the wall";
const char* const kBombJP = "周りのバブルを\n破壊します";
const char* const kBombEN = "Destroy the bubble around";
const char* const kAllJP = "全ての色のバブルと\n同じとして扱います";
const char* const kAllEN = "The same as the bubble of all colors";
const char* const kSameJP = "同じ色のバブルを\n全て破壊します。";
const char* const kSameEN = "Destroy all bubbles of the same color";
const char* const kCapJP = "どうぶつの出せる数が増えます。";
const char* const kCapEN = "Animal will increase.";

// Fills the fields by position, so the list must follow the field order of BuyDiamondButtonItem.
// The lock level is always 0 here. For counter and capacity rows addNum is how many a purchase
// adds.
BuyDiamondButtonItem Normal(const char* titleJP, const char* titleEN, const char* textJP,
                            const char* textEN, const char* sprite, int price, int addNum,
                            C category) {
  return {titleJP, titleEN, textJP, textEN, sprite, "", price, addNum, 0, category};
}

// One more animal place. The rows made here share title, texts and icon and differ only in price;
// buying any of them raises catCapacityCurrent by 1.
BuyDiamondButtonItem Capacity(int price) {
  return Normal("どうぶつ +1", "Animal Plus +1", kCapJP, kCapEN, "cat_face", price, 1,
                C::CatCapacity);
}

// Furniture rows describe themselves in Japanese in both languages.
BuyDiamondButtonItem Furniture(const std::string& titleJP, const std::string& titleEN,
                               const char* textJP, const char* textEN, const std::string& sprite,
                               int price, int itemNo, int lockLevel, C category) {
  // Same field order as Normal, but the amount field holds the item's number within its category
  // and the lock level is set. Grant passes that number on as the item to give, so it must not be
  // read as a count.
  return {titleJP, titleEN, textJP, textEN, sprite, "Shop", price, itemNo, lockLevel, category};
}

// Builds the rows in exactly the order of ShopItemType, since Row uses the enum value as the index
// and no row stores its own type. Moving a row without the same change to the enum would sell a
// different item under the old number. The parts are 17 rows (0 to 16), 11 capacity rows (17 to
// 27), two more rows (28 and 29), 20 furniture rows (30 to 49) and the closing row at 50.
std::vector<BuyDiamondButtonItem> Build() {
  std::vector<BuyDiamondButtonItem> rows = {
      Normal("コンティニューチケット", "ContinueTicket", kContinueJP, kContinueEN, "continue", 10,
             1, C::ContinueTicket),
      Normal("ライフポイントx5", "LifePoint x5", "ステージに挑戦するためのポイントです",
             "It is a point of order to challenge the stage", "life", 10, 5, C::LifeUp),
      Normal("ブレイクバブルx3", "BreakBubble x3", kStarJP, kStarEN, "block_26_1", 18, 3,
             C::StarBubble),
      Normal("反射 x3", "Reflection x3", kReflectJP, kReflectEN, "reflect", 15, 3, C::Reflection),
      Normal("ライフ上限+3", "LifeLimit+3", "ライフ上限が増えます", "Life limit increases",
             "add_life", 150, 3, C::LifeLimitPlus),
      Normal("ボムバブル x3", "BombBubble x3", kBombJP, kBombEN, "block_18_1", 15, 3,
             C::BombBubble),
      Normal("虹バブル x3", "AllColorBubble x3", kAllJP, kAllEN, "block_19_1", 15, 3,
             C::AllColorBubble),
      Normal("同色破壊バブル x3", "SameColorBreakBubble x3", kSameJP, kSameEN, "block_22_1", 15, 3,
             C::SameColorBubble),
      Normal("ステージロック解除", "StageUnlock", "ステージのロックを解除します",
             "I will unlock the stage", "lock", 10, 1, C::StageUnlock),
      Normal("ブレイクバブル", "BreakBubble", kStarJP, kStarEN, "block_26_1", 6, 1, C::StarBubble),
      Normal("反射", "Reflection", kReflectJP, kReflectEN, "reflect", 5, 1, C::Reflection),
      Normal("ボムバブル", "BombBubble", kBombJP, kBombEN, "block_18_1", 5, 1, C::BombBubble),
      Normal("虹バブル", "AllColorBubble", kAllJP, kAllEN, "block_19_1", 5, 1, C::AllColorBubble),
      Normal("同色破壊バブル", "SameColorBreakBubble", kSameJP, kSameEN, "block_22_1", 5, 1,
             C::SameColorBubble),
      Normal("コンティニューチケット", "ContinueTicket", kContinueJP, kContinueEN, "continue", 10,
             1, C::ContinueTicket),
      Normal("反射", "Reflection", kReflectJP, kReflectEN, "reflect", 5, 1, C::Reflection),
      Normal("どうぶつ", "NewAnimal", "新しい動物を増やしますか？",
             "Do you increase the new animal?", "cat_face", 15, 5, C::BuyCat1),
  };
  // Eleven prices for CatCapacity2 to CatCapacity12: index 17 costs 10 and index 27 costs 260.
  // Adding or dropping a price moves every later row, so the enum has to change with it.
  for (int price : {10, 20, 30, 40, 50, 60, 70, 100, 130, 180, 260})
    rows.push_back(Capacity(price));
  rows.push_back(Normal("こども +5", "infant Plus +5", "こどもの上限数が増えます。",
                        "Kitten will increase 5.", "cat_face", 10, 5, C::BabyCatCapacity));
  // An amount of 0 works here, as Grant ends the running mixes without reading it.
  rows.push_back(Normal("時間短縮", "Time crunch", "こどもがすぐ生まれます。",
                        "infant is born immediately.", "cat_face", 10, 0, C::CouplingShortening));

  // One furniture category with four items. The arrays run in parallel, so index i of each belongs
  // to item number i + 1.
  struct Kind {
    const char* titleJP;
    const char* titleEN;
    const char* sprite;
    C category;
    // A price of 0 is still a normal sale: Transact refuses only a price below 0 or above the
    // diamonds held.
    int prices[4];
    int locks[4];
    const char* texts[4];
    // Our own words for English players; the Japanese ones would stand on an English screen.
    const char* textsEN[4];
  };
  const char* darkFloor = "ダークブラウンの床。\n落ち着いた大人の\n雰囲気を演出してくれる。";
  const char* darkFloorEN = "A dark brown floor.\nA calm, grown-up\nlook for the room.";
  // The kinds must stay in the order of the enum: bed, bowl, floor, wall, toy. The toy's icon name
  // is built from "attraction", not from its title.
  const Kind kinds[] = {
      {"ベッド",
       "Bed",
       "bed",
       C::Bed,
       {0, 5, 10, 15},
       {1, 7, 18, 28},
       {"一般的な使いやすいベッド。\n寝心地はまぁそれなり。",
        "初心者にもオススメ！\n周りがもふもふ素材で\nねこちゃんも大喜び！",
        "猫耳を付けたシックなベッド。\nあっという間にセレブ気分。",
        "猫鍋好き必見！\n手軽に猫鍋が出来ちゃう\n特別なベッド。むしろ鍋。"},
       {"An everyday bed, easy to use.\nComfy enough.",
        "Good for beginners!\nFluffy all round:\nthe cats love it!",
        "A chic bed with cat ears.\nFeel like a star\nin no time.",
        "For fans of cats in pots!\nA special bed that is\nreally a pot."}},
      {"エサ入れ",
       "Bowl",
       "bowl",
       C::Bowl,
       {0, 5, 10, 15},
       {1, 9, 20, 30},
       {"一般的な\n使いやすいエサ入れ。", "ガラスの器になり、\nおしゃれ感UP！",
        "猫耳の付いたエサ入れ。\nお顔もついてとてもキュート！",
        "陶器でできたエサ入れ。\n和の雰囲気を感じる一品。"},
       {"An everyday bowl,\neasy to use.", "A glass bowl:\nso stylish!",
        "A bowl with cat ears\nand a face.\nVery cute!", "A china bowl\nwith a Japanese touch."}},
      {"床",
       "Floor",
       "floor",
       C::Floor,
       {0, 5, 10, 15},
       {0, 11, 22, 32},
       {"一般的なフローリング\n多少キズが目立つ", darkFloor, darkFloor, darkFloor},
       {"An everyday wooden floor,\na little scratched.", darkFloorEN, darkFloorEN, darkFloorEN}},
      {"壁紙",
       "Wall",
       "wall",
       C::Wall,
       {0, 5, 10, 15},
       {0, 13, 24, 34},
       {"標準の壁。\n特徴らしい特徴はない。", "ほんのりと黄色っぽい壁。\n明るい気分になれそう。",
        "壁一面に水玉を。\n意外とどんな家具にもマッチ！\nかわいさ重視！",
        "やっぱり自然が一番！\n木のぬくもりが伝わってくる\n高級木目の壁。"},
       {"A standard wall.\nNothing special about it.", "A softly yellow wall.\nA bright mood.",
        "Polka dots all over!\nGoes with any furniture.\nCute first!",
        "Nature is best!\nA fine wood-grain wall\nwith a warm feel."}},
      {"オモチャ",
       "Toy",
       "attraction",
       C::Toy,
       {5, 10, 15, 20},
       {5, 15, 26, 36},
       {"一般的なオモチャ。\nスタンドとセットで\n使用できる。",
        "やわらかい布で出来た\nオモチャ。\nつかみやすい。",
        "あの憎きネズミ型の\nオモチャ。\nネコちゃんも夢中！",
        "鮮やかな毬のオモチャ。\n思わずけりけり\nしたくなる逸品！"},
       {"An everyday toy.\nUsed with its stand.", "A toy of soft cloth.\nEasy to grab.",
        "A toy shaped like\nthat hated mouse.\nThe cats go wild!",
        "A bright ball toy.\nToo good not\nto kick around!"}},
  };
  for (const auto& kind : kinds) {
    for (int i = 0; i < 4; ++i) {
      // Numbers start at 1: i = 2 of the bed gives "Bed3", icon "shop_icon_bed_3", price 10, item
      // number 3 and lock level 18.
      std::string n = std::to_string(i + 1);
      rows.push_back(Furniture(kind.titleJP + n, kind.titleEN + n, kind.texts[i], kind.textsEN[i],
                               std::string("shop_icon_") + kind.sprite + "_" + n, kind.prices[i],
                               i + 1, kind.locks[i], kind.category));
    }
  }
  // Must stay last, because Row returns the last row for an index out of range. It cannot be
  // bought, since IsSellable refuses ItemType::Max and everything above.
  rows.push_back(Normal("MAX", "MAX", "ダミー", "ダミー", "diamond", 100, 1, C::None));
  return rows;
}

}  // namespace

// Filled during static initialisation, so a static initialiser in another file must not count on
// the rows being there yet.
const std::vector<BuyDiamondButtonItem> BuyDiamondButton::itemList = Build();
