// Touching a cat: the stroke and what it costs, carrying, counting strokes and eats with the
// achievements they reach, love, and the heart over a stroked cat.
#include <algorithm>
#include <string>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "foundation/Debug.h"
#include "house/AchieveManager.h"
#include "house/CageManager.h"
#include "house/CatIcon.h"
#include "house/CatManager.h"
#include "house/CatSelectWindow.h"
#include "shell/MainManager.h"
#include "stage/UnlockManager.h"

namespace {

using MotionType = CatManager::MotionType;

SaveData* Save() {
  return SaveData::instance;
}

// Gives null unless the save, its oRMAccess and that one's dbManager are all there, so callers
// need one check before writing.
ORMAccess* UserDatabase() {
  SaveData* s = Save();
  return s && s->oRMAccess && s->oRMAccess->dbManager() ? s->oRMAccess : nullptr;
}

}  // namespace

// The three motions a new touch may not interrupt; a press, a drag and a release are ignored while
// one of them plays.
bool CatManager::CheckStroke() const {
  return motionType == MotionType::Stroke || motionType == MotionType::WakeUp ||
         motionType == MotionType::Angry;
}

bool CatManager::TutorialObjectActive() const {
  CageManager* house = House();
  engine::GameObject* t = house ? house->tutorialobj.Get() : nullptr;
  return t && t->activeInHierarchy();
}

bool CatManager::WindowOpen() const {
  CageManager* house = House();
  return house && house->CheckWindowOpen();
}

bool CatManager::FloorDragged() const {
  CageManager* house = House();
  return house && house->CheckEmptyCollisionCatch();
}

// Wider than FloorDragged: a caught item counts as well. Moving and holding use this one, pressing
// and releasing the narrower one.
bool CatManager::ItemDragged() const {
  CageManager* house = House();
  return house && (house->CheckEmptyCollisionCatch() || house->CheckItemCatch());
}

void CatManager::SetSpriteAlpha(float a) {
  if (engine::UISprite* s = catSprite.Get()) s->setAlpha(a);
}

// A press strokes at once, without waiting to see whether it becomes a hold. An open window blocks
// cats in the house but not icons, which are drawn inside one.
void CatManager::TouchEventDown() {
  if (CheckStroke() || !House() || FloorDragged() || (WindowOpen() && !iconFlag)) return;
  count_ = 0;
  if (!iconFlag) SetStroke();
}

void CatManager::TouchEventMove() {
  if (CheckCatchAll() || CheckStroke() || !House() || ItemDragged() || (WindowOpen() && !iconFlag))
    return;
  count_ = 0;
  if (!iconFlag) SetStroke();
}

// Does not ask CheckStroke, so a hold that began as a stroke can still turn into a catch. Whatever
// blocks the hold also sets the count back to zero, so the full CatchLimit has to pass again.
void CatManager::TouchEventStationary() {
  if (catchFlag || CheckCatchAll() || !House() || ItemDragged() || (WindowOpen() && !iconFlag) ||
      dangleToyFlag) {
    count_ = 0;
    return;
  }
  count_ += engine().time().deltaTime();
  if (count_ >= CatchLimit) SetStationary();
}

void CatManager::TouchEventUp() {
  if (CheckStroke() || !House() || FloorDragged() || WindowOpen()) return;
  InitStationary();
}

void CatManager::CancelStationary() {
  count_ = 0;
  if (!iconFlag) SetStroke();
}

// Ends a catch if there was one, then strokes. A stroke already playing returns early, so it is
// neither restarted nor counted twice.
void CatManager::SetStroke() {
  if (animeFlag_) return;
  CageManager* house = House();
  if (house) house->InitStationaryNotCat();
  catchFlag = false;
  SetSpriteAlpha(1);
  if (motionType == MotionType::Stroke) return;
  // A cat disturbed while eating turns angry and a sleeping one wakes up; neither counts as a
  // stroke or costs anything.
  if (motionType == MotionType::Eat || motionType == MotionType::Sleep) {
    motionType = motionType == MotionType::Eat ? MotionType::Angry : MotionType::WakeUp;
    Init(true);
    return;
  }
  SaveData* save = Save();
  // Taken before the stroke is paid for, so the stroke that uses up the last point still shows its
  // heart. Without a point the motion and sound play, but nothing is counted.
  userLife_ = save && save->data.chancePoint > 0;
  SwitchMotion(MotionType::Stroke);
  if (MainManager* m = MainManager::instance()) m->PlaySound(MainManager::SoundType::Stroke);
  if (!userLife_) {
    if (house) house->OpenUserTiredMaxWindow();
    return;
  }
  if (!house || TutorialObjectActive()) return;
  ORMAccess* db = UserDatabase();
  // AddDataState gives the row's new count, or a negative number when nothing was stored; a
  // missing database is treated the same way.
  int written = db ? db->AddDataState(ORMAccess::Cat, catNo, identityNo, ORMAccess::Stroke, 1) : -1;
  if (written < 0) {
    // The stroke did not reach the cat's row: nothing is counted, so the totals, the tiredness
    // and the achievements stay with what is stored.
    Debug::LogError("stroke of cat " + std::to_string(catNo) + "/" + std::to_string(identityNo) +
                    " not stored; the count stays " + std::to_string(thisStrokeNum));
    return;
  }
  thisStrokeNum = written;
  ++StrokeNum;
  // Reached gets the totals before and after, for example 99 and 100, to find an achievement
  // passed by this very stroke.
  const AchieveRow* reached =
      AchieveManager::Reached(AchieveType::Stroke, StrokeNum - 1, StrokeNum);
  ++save->loginStrokeNum;
  Debug::Log("猫ちゃんの撫で総数" + std::to_string(StrokeNum));
  CheckAchieve(reached);
  CheckLove();
  CheckUserStroke();
  house->strokeNumDispTimer = CageManager::StrokeNumDispTime;
}

void CatManager::CheckUserStroke() {
  SaveData* save = Save();
  if (!save) return;
  // The counter is lowered by StrokeTiredNum rather than cleared, so strokes beyond the limit
  // carry over to the next point.
  if (++save->data.strokeNum < StrokeTiredNum) return;
  save->data.strokeNum -= StrokeTiredNum;
  --save->data.chancePoint;
  // The life is gone for good: the record is saved now, not at some later save.
  save->Save();
  if (CageManager* house = House()) house->OpenUserTiredWindow();
}

// Works like the counting part of SetStroke: the row is written first and memory follows only if
// that succeeded. Eating costs no chancePoint.
void CatManager::CountEat() {
  SaveData* save = Save();
  ORMAccess* db = UserDatabase();
  int written = db ? db->AddDataState(ORMAccess::Cat, catNo, identityNo, ORMAccess::Eat, 1) : -1;
  if (written < 0 || !save) {
    Debug::LogError("eat of cat " + std::to_string(catNo) + "/" + std::to_string(identityNo) +
                    " not stored; the count stays " + std::to_string(thisEatNum));
    return;
  }
  thisEatNum = written;
  ++EatNum;
  const AchieveRow* reached = AchieveManager::Reached(AchieveType::Eat, EatNum - 1, EatNum);
  ++save->loginEatNum;
  Debug::Log("猫ちゃんの食事総数" + std::to_string(EatNum));
  CheckAchieve(reached);
  CheckLove();
}

// Null is the usual case, when no achievement was reached. A row with an itemNum of zero or less
// unlocks nothing.
void CatManager::CheckAchieve(const AchieveRow* achieve) {
  CageManager* house = House();
  if (!achieve || achieve->itemNum <= 0 || !house) return;
  if (UnlockManager* u = house->unlockManager.Get())
    u->UnlockAchieve(static_cast<int>(achieve->itemCategory), achieve->itemId, achieve->itemNum);
}

// Call it after thisStrokeNum or thisEatNum has changed. Once loveMax is true it returns at once,
// so a cat adds to LoveMaxNum a single time.
void CatManager::CheckLove() {
  if (loveMax) return;
  loveMax = CheckLoveMax(thisStrokeNum, thisEatNum);
  if (!loveMax) return;
  Debug::Log("愛情度がMAXになった！ " + std::to_string(LoveMaxNum) + " → " +
             std::to_string(LoveMaxNum + 1));
  ++LoveMaxNum;
  CheckAchieve(AchieveManager::Reached(AchieveType::Love, LoveMaxNum - 1, LoveMaxNum));
  // The selection's icon of this cat wears its love mark at once, not after the next reload.
  CageManager* house = House();
  CatSelectWindow* select = house ? house->catSelectWindow.Get() : nullptr;
  if (!select) return;
  for (const auto& handle : select->catIconList) {
    CatIcon* icon = handle.Get();
    CatManager* drawn = icon ? icon->catManager.Get() : nullptr;
    if (drawn && !icon->locked() && drawn->catNo == catNo && drawn->identityNo == identityNo)
      icon->SetLove(true);
  }
}

// Works out loveMax from loaded counts without touching LoveMaxNum; otherwise a cat already full
// would be counted again at its next stroke.
void CatManager::ChangeInfo(int strokeNum, int eatNum) {
  thisStrokeNum = strokeNum;
  thisEatNum = eatNum;
  loveMax = CheckLoveMax(strokeNum, eatNum);
}

// The one love rule: strokes and eats each fill half, and love is full only when both are.
float CatManager::CheckLoveFillAmount(int strokeNum, int eatNum) {
  // Clamping keeps a surplus on one side from making up for the other: twice StrokeLoveNum with
  // half of EatLoveNum gives 0.5 + 0.25 = 0.75.
  float s = static_cast<float>(std::clamp(strokeNum, 0, StrokeLoveNum)) / StrokeLoveNum;
  float e = static_cast<float>(std::clamp(eatNum, 0, EatLoveNum)) / EatLoveNum;
  return s * 0.5f + e * 0.5f;
}

bool CatManager::CheckLoveMax(int strokeNum, int eatNum) {
  return CheckLoveFillAmount(strokeNum, eatNum) >= 1;
}

void CatManager::SetTotals(const Totals& t) {
  StrokeNum = t.strokes;
  EatNum = t.eats;
  LoveMaxNum = t.loveMax;
}

// The hold has lasted CatchLimit: a cat in the house is picked up and drawn half transparent,
// while an icon stays where it is.
void CatManager::SetStationary() {
  if (animeFlag_) return;
  count_ = 0;
  if (!iconFlag) {
    catchFlag = true;
    if (chachStartAction) chachStartAction();
    SetSpriteAlpha(0.5f);
    SwitchMotion(MotionType::Catch);
  }
  // A long press on an icon of the selection opens that cat's profile.
  if (iconFlag && !moveIconFlag) {
    if (CageManager* house = House()) house->OpenCatStatusWindow(catNo, identityNo, Scale);
  }
}

// Follows the first touch for as long as one exists; when none is left the cat is put down here,
// even if no release event came.
void CatManager::UpdateCatch() {
  if (animeFlag_) return;
  const auto& touches = engine().input().touches();
  if (touches.empty()) {
    InitStationary();
  } else {
    touch_ = touches.front();
    if (engine::Camera* cam = camera.Get()) {
      engine::Vector2 p = touch_.position;
      transform().setPosition(cam->ScreenToWorldPoint({p.x, p.y, 0}));
    }
    // Set after setPosition, which has just overwritten z with the camera's result.
    transform().localPosition.z = 2 * catPosZ_;
  }
  CheckCollisionWall();
}

void CatManager::InitStationary() {
  count_ = 0;
  if (iconFlag) return;
  catchFlag = false;
  // Asked before ChangeMotion replaces Catch, so the end action runs only for a cat that was
  // really carried.
  if (motionType == MotionType::Catch && chachEndAction) chachEndAction();
  SetSpriteAlpha(1);
  ChangeMotion(MotionType::None);
}

// A heart still rising is left alone, and a stroke made without a chancePoint gets none.
void CatManager::HeartTweenStart() {
  if (heartFlag_ || !userLife_) return;
  engine::UISprite* heart = heartSprite.Get();
  if (!heart) return;
  heartFlag_ = true;
  heartTimer_ = 0;
  heart->setAlpha(1);
  engine::Transform& t = heart->transform();
  t.localPosition = {0, catScaleX_ * 0.5f, t.localPosition.z};
  engine::TweenParams p;
  p.kind = engine::TweenKind::Move;
  p.isLocal = true;
  p.y = t.localPosition.y + HeartMoveY;
  p.time = HeartTime;
  p.ease = engine::EaseType::easeOutBack;
  p.onComplete.method = "HeartTweenEnd";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(&heart->gameObject(), p);
}

void CatManager::UpdateHeart() {
  if (!heartFlag_) return;
  heartTimer_ += engine().time().deltaTime();
  // Fades evenly with time: halfway through HeartTime the alpha has dropped by half of
  // HeartAlphaMinus.
  percentage_ = HeartAlphaInit - HeartAlphaMinus * heartTimer_ / HeartTime;
  if (engine::UISprite* heart = heartSprite.Get()) heart->setAlpha(percentage_);
}

// Clearing the flag stops UpdateHeart and lets the next stroke raise a new heart.
void CatManager::HeartTweenEnd() {
  heartFlag_ = false;
  if (engine::UISprite* heart = heartSprite.Get()) heart->setAlpha(0);
}
