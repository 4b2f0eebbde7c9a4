// What the floor, the furniture and the cats ask the house: is something carried, call the cat.
#include <vector>

#include "engine/GameObject.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/EmptyCollision.h"
#include "house/HouseRandom.h"
#include "house/StationaryMove.h"

// Picks one cat at random among the active ones that agree to come and sends it to the touched
// place. The questions below it only read state: a lost handle counts as nothing carried, and
// furniture counts only while its object is active. The call considers the whole of catList, the
// carry question only the house cat.
void CageManager::DoubleTouch(engine::Vector3 touchPos) {
  std::vector<CatManager*> candidates;
  for (auto& h : catList) {
    CatManager* cat = h.Get();
    if (cat && cat->gameObject().activeInHierarchy() && cat->CheckDoubleTouchCome())
      candidates.push_back(cat);
  }
  if (candidates.empty()) return;
  // The pick is an index, so the upper bound has to be exclusive: two candidates ask for Range(0,
  // 2) and may get 0 or 1.
  int pick =
      candidates.size() == 1 ? 0 : HouseRandom::Range(0, static_cast<int>(candidates.size()));
  candidates[static_cast<size_t>(pick)]->SetTouchVelocity(touchPos);
}

bool CageManager::CheckEmptyCollisionCatch() const {
  EmptyCollision* floorTouch = emptyCollision.Get();
  return floorTouch && floorTouch->catchFlag;
}

bool CageManager::CheckCatsCatch() const {
  CatManager* cat = HouseCat();
  return cat && cat->CheckCatchAll();
}

bool CageManager::CheckItemCatch() const {
  for (auto& h : moveItemList) {
    StationaryMove* m = h.Get();
    if (m && m->gameObject().activeInHierarchy() && m->catchFlag) return true;
  }
  return false;
}

void CageManager::InitStationaryNotCat() {
  if (EmptyCollision* floorTouch = emptyCollision.Get()) floorTouch->InitStationary();
}
