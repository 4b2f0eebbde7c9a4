/*
 * Keeps the bowl's portion count and draws bowl and food to match it. Taps and bites only change
 * the count and then go through ChangeFoodSprite, which brings it back into 0 to FoodMax before
 * choosing the picture. Start reads the placed bowl and food from the database, with -1 standing
 * for none.
 */
#include "house/BowlManager.h"
#include "engine/GameObject.h"

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "house/CageManager.h"

namespace {
int PlacedItem(int category) {
  SaveData* save = SaveData::instance;
  if (!save || !save->oRMAccess || !save->oRMAccess->dbManager()) return -1;
  return save->oRMAccess->GetDataItemOneId(category, ORMAccess::Cage1);
}
}  // namespace

void BowlManager::BindMethods(engine::MethodTable& t) {
  t.Bind("TouchEventDown", &BowlManager::TouchEventDown);
}

void BowlManager::Start() {
  itemNo_ = PlacedItem(ORMAccess::Bowl);
  foodNo_ = PlacedItem(ORMAccess::Food);
  ChangeSprite(itemNo_);
}

void BowlManager::ChangeSprite(int itemNo) {
  itemNo_ = itemNo;
  if (engine::GameObject* o = bowlObject.Get()) o->SetActive(itemNo != -1);
  if (engine::UISprite* s = bowlSprite.Get()) {
    s->spriteName = "bowl_" + std::to_string(itemNo);
    s->MakePixelPerfect();
  }
  ChangeFoodSprite(foodNo_);
}

void BowlManager::ChangeFoodSprite(int foodNo) {
  foodNo_ = foodNo;
  engine::UISprite* s = foodSprite.Get();
  if (foodCount_ <= 0) {
    foodCount_ = 0;
    if (s) s->setAlpha(0);
    return;
  }
  if (foodCount_ > FoodMax) foodCount_ = FoodMax;
  if (!s) return;
  // Without placed food there is nothing to show, whatever the bowl holds.
  s->setAlpha(foodNo_ == -1 ? 0 : 1);
  // The picture number runs against the count: 3 portions show "_1", a single one "_3".
  s->spriteName = "food_" + std::to_string(foodNo_) + "_" + std::to_string(4 - foodCount_);
  s->MakePixelPerfect();
}

void BowlManager::TouchEventDown() {
  CageManager* house = cageManager.Get();
  if (house && house->CheckWindowOpen()) return;
  foodCount_ += 2;
  // Runs before the count is capped, so the callback can see up to 5 portions.
  if (tutorialFood) tutorialFood();
  ChangeFoodSprite(foodNo_);
}

void BowlManager::EatFood() {
  --foodCount_;
  ChangeFoodSprite(foodNo_);
}
