#include "shell/DescriptionItem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

const std::array<std::string_view, DescriptionItemManager::kCount>
    DescriptionItemManager::spriteNames = {
        "block_15_1", "block_16_1", "block_17_1", "block_16_1", "block_18_1", "block_19_1",
        "block_20_1", "block_21_1", "block_27_1", "block_18_1", "block_22_1", "block_23_1",
        "block_24_1", "block_1_1",  "block_23_1", "block_28_1", "block_31_1", "block_32_1",
        "block_28_1", "block_29_1", "block_30_1"};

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

namespace {

bool HasQuestionMark(int i) {
  return i == 3 || i == 13 || i == 14;
}

bool HasCountdown(int i) {
  return i == 9 || i == 15 || i == 16;
}

}  // namespace

void DescriptionItemManager::Start() {
  DescriptionItem* tpl = itemBace.Get();
  if (!tpl || !copyItem) return;
  engine::Vector3 at = tpl->transform().localPosition;
  for (int i = 0; i < kCount; ++i) {
    DescriptionItem* item = copyItem(&transform());
    if (!item) continue;
    item->transform().localPosition = {at.x + offsetX * static_cast<float>(i % 3),
                                       at.y + offsetY * static_cast<float>(i / 3), 100};
    item->transform().localScale = engine::Vector3::One();
    if (engine::UISprite* s = item->bubbleSprite.Get()) s->spriteName = std::string(spriteNames[i]);
    item->bubbleType = static_cast<Type>(i);
    engine::UISprite* mark = item->bubbleForward.Get();
    if (mark && (HasQuestionMark(i) || HasCountdown(i))) {
      mark->spriteName = std::string(HasQuestionMark(i) ? questionSpriteName : numberSpriteName);
      float scale = HasCountdown(i) ? 0.6f : 1.0f;
      mark->transform().localScale = {scale, scale, 1};
      mark->gameObject().SetActive(true);
    }
    items[i] = item;
  }
  tpl->gameObject().SetActive(false);
}

void DescriptionItem::BindMethods(engine::MethodTable& t) {
  t.Bind("ClickEvent", &DescriptionItem::ClickEvent);
}

void DescriptionItem::ClickEvent() {
  int type = static_cast<int>(bubbleType);
  if (engine::UILabel* l = descriptionLabel.Get())
    l->setText(type >= 0 && type < DescriptionItemManager::kCount
                   ? std::string(itemButtonText[type])
                   : std::string());
  // The pictures of the item shown before go first, so each item shows a clean picture.
  if (DescriptionBubbleManager* m = bubbleManager.Get()) {
    m->Uninit();
    m->Init(type);
  }
}
