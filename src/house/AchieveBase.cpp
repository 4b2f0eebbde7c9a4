/*
 * Refreshes the frame's row through its manager and turns the claim button into a Claim, with
 * getItem blocking repeats until a refusal or another row.
 */
#include "house/AchieveBase.h"
#include "engine/GameObject.h"

void AchieveBase::BindMethods(engine::MethodTable& t) {
  t.Bind("GetItem", &AchieveBase::GetItem);
}

void AchieveBase::Update() {
  AchieveManager* m = achieveManager.Get();
  if (m && hasRow) m->SetAchieveFrameContents(*this, achieve);
}

void AchieveBase::GetItem() {
  if (getItem || !hasRow) return;
  getItem = true;
  AchieveManager* m = achieveManager.Get();
  if (!m || !m->Claim(achieve)) getItem = false;
}
