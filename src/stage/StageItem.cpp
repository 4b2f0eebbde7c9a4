#include "stage/StageItem.h"

#include "data/SaveData.h"
#include "engine/GameObject.h"

int StageItem::OwnedCount(mapnb::ItemType type) {
  if (!SaveData::instance) return 0;
  const auto& d = SaveData::instance->data;
  using T = mapnb::ItemType;
  switch (type) {
    case T::Reflection:
    case T::ReflectionOne:
      return d.reflectionPoint;
    case T::BombBubble:
    case T::BombBubbleOne:
      return d.bombBubblePoint;
    case T::AllColorBubble:
    case T::AllColorBubbleOne:
      return d.allColorBubblePoint;
    case T::SameColorBubble:
    case T::SameColorBubbleOne:
      return d.sameColorBubblePoint;
    default:
      return 0;
  }
}

bool StageItem::checked() const {
  engine::UISprite* c = checkSprite.Get();
  return c && c->gameObject().activeSelf();
}

void StageItem::SetChecked(bool on) {
  if (engine::UISprite* c = checkSprite.Get()) c->gameObject().SetActive(on);
}

bool StageItem::locked() const {
  engine::UISprite* l = lockSprite.Get();
  return l && l->gameObject().activeSelf();
}

void StageItem::Update() {
  Refresh();
}

void StageItem::Refresh() {
  if (!update || itemType == mapnb::ItemType::Max) return;
  int count = OwnedCount(itemType);
  if (engine::UILabel* n = numLabel.Get()) {
    n->setText("x" + std::to_string(count));
    n->gameObject().SetActive(count > 0 && !locked());
  }
  if (engine::GameObject* p = price.Get()) p->SetActive(count <= 0 || locked());
  if (engine::UILabel* l = priceLabel.Get())
    l->setText("x" + std::to_string(mapnb::Current().price(itemType)));
}
