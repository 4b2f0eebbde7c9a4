/*
 * Shows the placed decoration and its toy and swings the toy's pivot when shaken. Start reads both
 * item numbers from the save, then ChangeSprite applies them, passing the kept toy number on to
 * ChangeToySprite. Shake only arms the timer and flags; Update does the moving and clears the flag
 * once the time is up.
 */
#include "house/DangleToyManager.h"
#include "engine/GameObject.h"

#include <cmath>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {
constexpr float kPi = 3.14159265f;

// Gives -1 when the save or its database is not there, which the callers treat as nothing placed
// and hide.
int PlacedItem(int category) {
  SaveData* save = SaveData::instance;
  if (!save || !save->oRMAccess || !save->oRMAccess->dbManager()) return -1;
  return save->oRMAccess->GetDataItemOneId(category, ORMAccess::Cage1);
}
}  // namespace

void DangleToyManager::BindMethods(engine::MethodTable& t) {
  t.Bind("TouchEventDown", &DangleToyManager::TouchEventDown);
}

void DangleToyManager::Start() {
  itemNo_ = PlacedItem(ORMAccess::Dangle);
  toyNo_ = PlacedItem(ORMAccess::Toy);
  ChangeSprite(itemNo_);
}

void DangleToyManager::ChangeSprite(int itemNo) {
  itemNo_ = itemNo;
  if (engine::GameObject* o = dangleToyObject.Get()) o->SetActive(itemNo != -1);
  if (engine::UISprite* s = dangleSprite.Get())
    s->spriteName = BuyDiamondWindow::GetItemSpriteName(ShopCategory::Dangle, itemNo);
  ChangeToySprite(toyNo_);
}

void DangleToyManager::ChangeToySprite(int toyNo) {
  toyNo_ = toyNo;
  if (engine::UISprite* s = toySprite.Get()) s->gameObject().SetActive(toyNo != -1);
}

void DangleToyManager::Shake(bool jump) {
  // A shake under way is left to finish, so repeated taps do not restart the swing.
  if (shakeFlag) return;
  shakeTimer = 0;
  shakeFlag = true;
  jumpFlag = jump;
}

void DangleToyManager::Update() {
  if (!shakeFlag) return;
  shakeTimer += engine().time().deltaTime();
  if (shakeTimer >= shakeTime) {
    shakeTimer = shakeTime;
    shakeFlag = false;
  }
  // With jump set the swing first waits half a swing's length: 3 / 4 * 0.5 = 0.375 s by default.
  // The timer then restarts from zero, so the full swing time still follows.
  if (jumpFlag) {
    if (shakeTimer <= shakeTime / shakeNum * 0.5f) return;
    shakeTimer = 0;
    jumpFlag = false;
  }
  if (engine::GameObject* pivot = rotCenterObject.Get()) {
    // The negated absolute sine keeps the angle between 0 and -rotAmplitude, so the toy swings to
    // one side only. By default that is four swings of 0.75 s, the first reaching -30 degrees at
    // 0.375 s. The timer is held at shakeTime on the last step, so a whole shakeNum ends at about
    // 0.
    float angle = -std::abs(std::sin(shakeTimer / shakeTime * shakeNum * kPi) * rotAmplitude);
    pivot->transform().localEulerAngles = {0, 0, angle};
  }
}
