/*
 * Fills the encyclopedia with one button per gimmick and answers a press with that gimmick's text
 * and pictures. Start copies the template item once per type, and the loop index serves at once as
 * type number, sprite index and place in the grid. The number is kept in the copy's bubbleType,
 * from which ClickEvent later picks the text and tells the picture manager what to build. The
 * sprite table, both text tables and the two mark tests therefore all depend on the order of
 * DescriptionItemManager::Type.
 */
#include "shell/DescriptionItem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/MainManager.h"

// Indexed by type. Four pictures serve two types each: 1 and 3, 4 and 9, 11 and 14, 15 and 18. In
// each pair just one type gets a mark in Start, and that mark is what tells the two buttons apart.
const std::array<std::string_view, DescriptionItemManager::kCount>
    DescriptionItemManager::spriteNames = {
        "block_15_1", "block_16_1", "block_17_1", "block_16_1", "block_18_1", "block_19_1",
        "block_20_1", "block_21_1", "block_27_1", "block_18_1", "block_22_1", "block_23_1",
        "block_24_1", "block_1_1",  "block_23_1", "block_28_1", "block_31_1", "block_32_1",
        "block_28_1", "block_29_1", "block_30_1"};

// One text per type, in enum order. The array's size is fixed by kCount, so a forgotten entry does
// not stop the build: the later texts move up one type and the last one is empty. The line breaks
// are set by hand.
const std::array<std::string_view, DescriptionItemManager::kCount> DescriptionItem::itemButtonText =
    {"隣接するバブルが消滅した際に\nその色に変身するバブルです。",
     "衝突したバブルと\n同じ色になりますただ、色が変わったターンには\n3つ揃っていても\n消えることは"
     "ありません。",
     "ぶつかったバブルを\nその場にとどまらせるバブルです。",
     "当たるとランダムで色が変わります。",
     "隣接するバブルが消滅した際に\n自分の周りにいるバブルを壊します。",
     "全ての色の判定を持っている\nオールマイティーバブルです。",
     "隣接するバブルが消滅した際に\n横一列のバブルを全て壊します。",
     "隣接するバブルが消滅した際に\n縦一列のバブルを全て壊します。",
     "中からランダムでバブルが出てきます。",
     "一定ターンで爆発し\n周りのバブルを壊します。",
     "隣接するバブルが消滅した際に\nその色と同じ色のバブルを\n全て壊します。",
     "衝突したバブルを\n自分と同じバブルに変えてしまいます。",
     "衝突したバブルの両サイドに\nランダムに色バブルを生成します。",
     "バブルがどこかに当たる毎に\n自分の色をランダムに変えます。",
     "バブルがどこかに当たる毎に\n自分をランダムにお邪魔バブルに変えます。",
     "一定ターンが経つと\nゲームオーバーになってしまいます。\nゲームオーバーになる前に落としましょ"
     "う。",
     "一定ターンで隣接した場所に\nランダムでお邪魔バブルを\n生成します。\nこのバブルは落ちません。",
     "毎ターン隣接した場所にバブルを生成します。\nこのバブルは落ちません。",
     "触るとゲームオーバーになってしまいます。",
     "衝突すると横一列に\nバブルを生成します。",
     "衝突すると縦一列に\nバブルを生成します。"};

// Our own words for English players (the gimmicks' texts were written in Japanese only).
const std::array<std::string_view, DescriptionItemManager::kCount>
    DescriptionItem::itemButtonTextEn = {
        "Turns into the colour of a\nneighbouring bubble that pops.",
        "Takes the colour of the bubble\nthat hits it. In the turn it\nchanged, it does not "
        "pop\neven in a match of three.",
        "Makes the bubble that hits it\nstay where it is.",
        "Changes to a random colour\nwhen hit.",
        "Breaks the bubbles around it\nwhen a neighbour pops.",
        "An all-round bubble that\nmatches every colour.",
        "Breaks its whole row\nwhen a neighbour pops.",
        "Breaks its whole column\nwhen a neighbour pops.",
        "Random bubbles come\nout of it.",
        "Explodes after some turns and\nbreaks the bubbles around it.",
        "Breaks every bubble of its\ncolour when a neighbour pops.",
        "Turns the bubble that hits it\ninto one like itself.",
        "Makes random coloured bubbles\non both sides of the bubble\nthat hits it.",
        "Changes its colour at random\neach time a bubble lands.",
        "Turns into a blocker bubble at\nrandom each time a bubble lands.",
        "After some turns the game\nis over.\nDrop it before then.",
        "After some turns it makes\nblocker bubbles next to it.\nThis bubble does not fall.",
        "Makes a bubble next to it\nevery turn.\nThis bubble does not fall.",
        "Touch it and the game is over.",
        "Makes a row of bubbles\nwhen hit.",
        "Makes a column of bubbles\nwhen hit."};

// The range check lets a caller pass a number that is no kind, such as -1 or 21, and get an empty
// text instead of reading outside the tables. The views point at string literals, so they stay
// valid for the whole run.
std::string_view DescriptionItem::Text(int type) {
  if (type < 0 || type >= DescriptionItemManager::kCount) return {};
  return MainManager::GetLanguageIsJapanese(false) ? itemButtonText[type] : itemButtonTextEn[type];
}

namespace {

// CloudRand, Rand and HindranceRand, the kinds whose texts speak of a random change. The numbers
// are written out, so they must be changed along with the enum.
bool HasQuestionMark(int i) {
  return i == 3 || i == 13 || i == 14;
}

// TimeBomb, TimeSkull and TimeHindrance, which act after a number of turns. TiemBase (17) acts
// every turn and so has no count.
bool HasCountdown(int i) {
  return i == 9 || i == 15 || i == 16;
}

}  // namespace

// Needs itemBace and copyItem to be set beforehand; without either one no buttons are made and the
// template stays as it was.
void DescriptionItemManager::Start() {
  DescriptionItem* tpl = itemBace.Get();
  if (!tpl || !copyItem) return;
  engine::Vector3 at = tpl->transform().localPosition;
  for (int i = 0; i < kCount; ++i) {
    DescriptionItem* item = copyItem(&transform());
    if (!item) continue;
    // Column is i % 3 and row is i / 3, counted from the template's own place. With the default
    // offsets type 7 lands in column 1, row 2: 110 to the right and 124 down, since offsetY is
    // negative.
    item->transform().localPosition = {at.x + offsetX * static_cast<float>(i % 3),
                                       at.y + offsetY * static_cast<float>(i / 3), 100};
    item->transform().localScale = engine::Vector3::One();
    if (engine::UISprite* s = item->bubbleSprite.Get()) s->spriteName = std::string(spriteNames[i]);
    item->bubbleType = static_cast<Type>(i);
    engine::UISprite* mark = item->bubbleForward.Get();
    // Types with neither mark keep theirs as the copy brought it.
    if (mark && (HasQuestionMark(i) || HasCountdown(i))) {
      mark->spriteName = std::string(HasQuestionMark(i) ? questionSpriteName : numberSpriteName);
      float scale = HasCountdown(i) ? 0.6f : 1.0f;
      mark->transform().localScale = {scale, scale, 1};
      // A count sits in the bubble's lower corner, clear of the name the bubble's picture bears.
      if (HasCountdown(i)) mark->transform().localPosition = CountCorner(item->bubbleSprite.Get());
      mark->gameObject().SetActive(true);
    }
    // The index stays equal to the type even when a copy failed; that entry is then just an empty
    // handle.
    items[i] = item;
  }
  // Hidden only after the loop, so the template is still active while the copies are made. Its
  // place is taken by the copy of type 0.
  tpl->gameObject().SetActive(false);
}

void DescriptionItem::BindMethods(engine::MethodTable& t) {
  t.Bind("ClickEvent", &DescriptionItem::ClickEvent);
}

// The label and the picture manager are checked separately, so a button lacking one still updates
// the other.
void DescriptionItem::ClickEvent() {
  int type = static_cast<int>(bubbleType);
  if (engine::UILabel* l = descriptionLabel.Get()) l->setText(std::string(Text(type)));
  // The pictures of the item shown before go first, so each item shows a clean picture.
  if (DescriptionBubbleManager* m = bubbleManager.Get()) {
    m->Uninit();
    // Init expects this list's numbering, not DescriptionBubbleManager::Type, which begins with
    // the plain colours: ColorBomb is 0 here and 3 there.
    m->Init(type);
  }
}
