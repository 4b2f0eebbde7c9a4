// Which cat a play can award (the stage's own cat, a rare cat rolled at the start or at the
// continue offer, or the old event map's treasure), the award at the clear and its
// announcement, the treasure hand-out, and the clear logo of the stage cat.
#include <numeric>

#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "stage/MapRewards.h"
#include "stage/StageModeManager.h"
#include "stage/StageUi.h"
#include "stage/UnlockManager.h"

using namespace stageui;

namespace {

bool MasterLoaded() {
  SaveData* s = SaveData::instance;
  return s && s->oRMAccessMst && s->oRMAccessMst->dbManager();
}

// Also the null guard for InitMstCat and InitSpecialCat: once it has passed, they use
// SaveData::instance and oRMAccessMst without testing them.
bool CatPlay() {
  return stage::CatFlag() &&
         (WorldManager::worldMode == WorldManager::Mode::Normal || StageData::OldMapEventFlag()) &&
         !StageData::EndlessEventFlag() && MasterLoaded();
}

// Owned: a cat row with that picture number and identity number 0.
bool Owns(int catNo) {
  SaveData* s = SaveData::instance;
  return s && s->oRMAccess && s->oRMAccess->GetDataItemOne(ORMAccess::Cat, catNo, 0).has_value();
}

}  // namespace

// On the old event map the cat can come only from a treasure of category 41, and any other
// treasure clears `cat`; elsewhere the stage number picks the row. When CatPlay fails, `cat` keeps
// what it held.
void StageModeManager::InitMstCat(std::optional<Mst_Cat>& cat, int stageNumber) {
  if (!CatPlay()) return;
  ORMAccessMst* mst = SaveData::instance->oRMAccessMst;
  if (StageData::OldMapEventFlag()) {
    if (stageTreasureItem && stageTreasureItem->category == 41) {
      cat = mst->GetMstCat(stageTreasureItem->itemId);
      stageTreasureItem.reset();  // the cat takes the treasure's place
    } else {
      cat.reset();
    }
    return;
  }
  cat = mst->GetMstCatStageCondition(stageNumber);
}

// Rolls for at most one rare cat, and only while mst_cat is empty. The cats of both conditions
// share one pool; the first unowned one drawn is the only one to take the stage and percentage
// test, so a failed roll is not repeated with another cat.
void StageModeManager::InitSpecialCat() {
  if (!CatPlay() || mst_cat) return;
  ORMAccessMst* mst = SaveData::instance->oRMAccessMst;
  std::vector<SpecialCat> candidates;
  std::vector<Mst_Cat> rows;
  // Rows under condition -4 are for the start of the play, those under -5 for the continue offer.
  // `candidates` and `rows` are filled in step, so one index serves both.
  for (auto [no, cont] : {std::pair{-4, false}, std::pair{-5, true}}) {
    for (const Mst_Cat& c : mst->GetMstCatStageConditionAll(no)) {
      candidates.emplace_back(c.image_id, cont, c.condition_patterns1, c.condition_patterns1_value);
      rows.push_back(c);
    }
  }
  std::vector<int> left(candidates.size());
  std::iota(left.begin(), left.end(), 0);
  int chosen = -1;
  // Draws without putting back: each pass removes an index, so the loop ends even when every cat
  // is owned, leaving `chosen` at -1.
  while (!left.empty()) {
    int k = engine().random().Range(0, static_cast<int>(left.size()));
    int i = left[k];
    left.erase(left.begin() + k);
    if (!Owns(rows[i].image_id)) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) return;
  const SpecialCat& c = candidates[chosen];
  // r runs from 0 to 99, so a percentage of 30 passes for 0 to 29, which is 30 rolls in 100.
  int r = engine().random().Range(0, 100);
  if (stageNo < c.stageNo || r >= c.percentage || c.catNo < 1 || c.catNo > 31) return;
  SetSprite(specialCatIcon, stage::RewardSpriteName(static_cast<int>(ShopCategory::Cat), c.catNo));
  // A continue cat is only kept aside in mst_catContinue until ShowContinueSpecialCat makes it the
  // play's cat; a start cat takes mst_cat and opens its popup at once.
  if (c.continueCatFlag) {
    continueSpecialCatFlag = true;
    mst_catContinue = rows[chosen];
  } else {
    specialCatFlag = true;
    mst_cat = rows[chosen];
    stage::OpenPopup(specialCatWindow);
    Stop();
  }
  SetText(specialCatTitle, stage::Lang(false, "レアどうぶつ発見", "Rare cat found"));
  SetText(
      specialCatDes,
      stage::Lang(false,
                  "[000000]今回に限り、[FF0000]ステージクリア[000000]で\n[FF0000]レアどうぶつ["
                  "000000]ゲット！",
                  "[000000]Only now, get [FF0000]rare cats [000000]by [FF0000]clearing stages!"));
}

// Works once per play object, as continueSpecialCatWindowFlag is not lowered here. Raising
// specialCatFlag lets AwardCat skip the cat's table conditions.
void StageModeManager::ShowContinueSpecialCat() {
  if (continueSpecialCatWindowFlag || !continueSpecialCatFlag || !mst_catContinue) return;
  continueSpecialCatWindowFlag = true;
  specialCatFlag = true;
  mst_cat = mst_catContinue;
  stage::OpenPopup(specialCatWindow);
  Stop();
}

// Pattern 2 compares the list's second entry: with a value of 2, {5, 2} passes while {5, 1} and
// the one-entry {5} fail. Patterns other than 1 and 2 fail.
bool StageModeManager::CheckCondition(int pattern, int value, const std::vector<int>& list) {
  if (pattern == 1) return true;
  if (pattern == 2) return list.size() > 1 && list[1] >= value;
  return false;
}

// All set conditions must hold. The first is required, so a 0 there fails, while a 0 in the second
// ends the test as passed without looking at the third.
bool StageModeManager::CheckConditionAll(const Mst_Cat& c, const std::vector<int>& list) {
  if (!CheckCondition(c.condition_patterns1, c.condition_patterns1_value, list)) return false;
  // A pattern of 0 (none set in the table) is no further condition, as one below 0 is.
  if (c.condition_patterns2 <= 0) return true;
  if (!CheckCondition(c.condition_patterns2, c.condition_patterns2_value, list)) return false;
  if (c.condition_patterns3 <= 0) return true;
  return CheckCondition(c.condition_patterns3, c.condition_patterns3_value, list);
}

// Stores the cat during the clear, while GetCat announces it later, when the result sequence ends.
// newCat is raised only after the insert succeeds, so an owned cat or a failed insert is not
// announced.
void StageModeManager::AwardCat() {
  if (!MasterLoaded() || !mst_cat) return;
  if (StageData::NotUpdateFlag && !StageData::OldMapEventFlag() && !IsDifficult()) return;
  SaveData* s = SaveData::instance;
  if (!s->oRMAccess) return;
  // The cat is inserted by the number its ownership is tested by.
  int catNo = mst_cat->image_id;
  if (Owns(catNo)) return;
  // Rare cats and the old event map's cats skip the conditions; only a normal stage cat has to
  // meet them.
  if (!CheckConditionAll(*mst_cat, GetComparedList()) && !specialCatFlag &&
      !StageData::OldMapEventFlag())
    return;
  if (s->oRMAccess->InsertDataItem(ORMAccess::Cat, catNo, 0, 0, 0, 0, 0, ORMAccess::Waiting) < 0)
    return;
  s->LoadUserCat();
  // The report goes out with any earlier row still waiting for the server.
  s->CheckSendGetCatData();
  newCat = true;
}

void StageModeManager::GetCat() {
  // Lowered before anything else, so a second call neither plays the sound nor unlocks again.
  if (!newCat) return;
  newCat = false;
  StageNeeds::Get().playSound(stage::SoundType::GetNewCat);
  if (!mst_cat) return;
  if (UnlockManager* u = unlockManager.Get()) u->UnlockCat(mst_cat->image_id);
}

void StageModeManager::GoCage() {
  // The first clear is used up here, so a repeated call does not ask for the map's next-stage
  // motion again.
  if (firstClearFlag) {
    firstClearFlag = false;
    stage::MapFlags::SetNextStageMotion();
  }
  stage::MapFlags::ReadyWindowStartOpen = false;
  if (UnlockManager* u = unlockManager.Get()) u->GoCage();
}

void StageModeManager::GetTreasure() {
  if (!getItem) return;
  getItem = false;
  if (!stageTreasureItem) return;
  // A copy, because stageTreasureItem is reset before GetItem hands the item out.
  StageTreasureItem t = *stageTreasureItem;
  StageNeeds::Get().playSound(stage::SoundType::GetDiamond);
  OpenItemGetWindow("", stage::Lang(false, "イベント報酬", "Event reward"),
                    stage::Lang(false, "アイテムゲット！", "Get Item!"), t.itemNum);
  BuyDiamondWindow::SetSpriteName(getItemSprite.Get(),
                                  static_cast<BuyDiamondWindow::Category>(t.category), t.itemId);
  stageTreasureItem.reset();
  BuyDiamondWindow::GetItem(static_cast<BuyDiamondWindow::Category>(t.category), t.itemId,
                            t.itemNum, 0, true);
}

void StageModeManager::CatAnimation() {
  clearAnimeFlag = true;
  Show(catObject, true);
  if (engine::GameObject* cat = catIcon.Get()) StageNeeds::Get().moveStageCat(cat, catTarget);
}

// Without a cat the run counts as ended, so a caller waiting for it is not held up.
bool StageModeManager::CheckCatEatEnd() const {
  engine::GameObject* cat = catIcon.Get();
  return !cat || !StageNeeds::Get().stageCatBusy(cat);
}

void StageModeManager::SetUpStageCat() {
  // Has to come first: it picks the catClearMotion that setUpStageCat is given below.
  SetExplosionAnime();
  engine::GameObject* cat = catIcon.Get();
  if (!cat) return;
  StageNeeds::Get().setUpStageCat(cat, catClearMotion);
  // Half the time the cat comes in from the other side.
  if (engine().random().Range(0, 2) == 1) {
    // Start and target are mirrored together to keep the path's shape: from -300 to 100 becomes
    // from 300 to -100.
    cat->transform().localPosition.x = -cat->transform().localPosition.x;
    catTarget.x = -catTarget.x;
  }
}

void StageModeManager::SetClearLogo() {
  // A second pass would halve the logo's already changed scale, so the flag lets only the first
  // through.
  if (clearLogoFlag) return;
  clearLogoFlag = true;
  auto* logo = catClearLogo.Get();
  if (!logo) return;
  engine::GameObject& o = logo->gameObject();
  o.SetActive(true);
  engine::Vector3 half = o.transform().localScale * 0.5f;
  o.transform().localScale = half;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  // The factor applies to the halved scale, so the logo ends at 1.25 times its original size: 1
  // drops to 0.5 and grows to 1.25.
  p.x = half.x * 2.5f;
  p.y = half.y * 2.5f;
  p.isLocal = true;
  p.time = 0.8f;
  p.ease = engine::EaseType::easeOutBounce;
  // The tween finds its callback by this string, so renaming ClearLogoTweenEnd means changing it
  // here too.
  p.onComplete.method = "ClearLogoTweenEnd";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(&o, p);
}

void StageModeManager::ClearLogoTweenEnd() {
  ShowW(catClearLogo, false);
}

void StageModeManager::SetExplosionAnime() {
  // The cat motions Eat, Stroke and Sleep for 3, 2 and 1.
  switch (explosionNum) {
    case 3:
      catClearMotion = 1;
      break;
    case 2:
      catClearMotion = 0;
      break;
    case 1:
      catClearMotion = 19;
      break;
    // Any other count leaves catClearMotion as it was.
    default:
      break;
  }
}
