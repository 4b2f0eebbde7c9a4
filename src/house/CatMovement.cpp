// Where a cat is: walking and running, walking to a called point, the walls that hold it in the
// house, depth by height, size by scale, facing, and the display modes of other screens.
#include <cmath>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/Debug.h"
#include "house/CageManager.h"
#include "house/CatAtlasList.h"
#include "house/CatManager.h"
#include "house/HouseRandom.h"
#include "shell/MainManager.h"

namespace {
using MotionType = CatManager::MotionType;

// Keeps a random speed from being too slow to see: with least 25, a draw of 10 becomes 35 and -10
// becomes -35. An exact 0 stays 0.
float AwayFromZero(float v, float least) {
  if (v > 0) return v + least;
  if (v < 0) return v - least;
  return 0;
}
}  // namespace

void CatManager::SetRandomVelocity(float multiple) {
  float x = AwayFromZero(HouseRandom::Range(-MaxSpeedX, MaxSpeedX), MinSpeedX);
  float y = AwayFromZero(HouseRandom::Range(-MaxSpeedY, MaxSpeedY), MinSpeedY);
  // Speed follows size, so a draw that gives 35 moves a cat of Scale 0.5 at 17.5 units a second
  // when multiple is 1.
  velocity = engine::Vector3{x, y, 0} * (Scale * multiple);
  SetDirection(velocity.x);
}

void CatManager::SetDirection(float velX) {
  // Moving right flips the picture; zero speed counts as not moving right and shows it unflipped.
  if (engine::UISprite* s = catSprite.Get())
    s->flip = velX > 0 ? engine::Flip::Horizontally : engine::Flip::Nothing;
}

void CatManager::UpdateWalkRun() {
  // The step comes before the wall check, so a cat that crosses a wall is put back within the same
  // frame.
  transform().localPosition = transform().localPosition + velocity * engine().time().deltaTime();
  CheckCollisionWall();
  UpdateMotionTime();
}

void CatManager::SetTouchVelocity(engine::Vector3 touchPos) {
  engine::Vector3 from = transform().localPosition;
  // Taking the cat's own z keeps depth out of both the distance and the velocity.
  engine::Vector3 target{touchPos.x, touchPos.y, from.z};
  float distance = (target - from).Length();
  MotionType type = distance > DistanceRun ? MotionType::TouchRun : MotionType::TouchWalk;
  float time = catMotion_[static_cast<size_t>(type)].motionTime;
  // The trip takes the row's motionTime whatever the distance: 450 units is over DistanceRun and
  // is run at 300 a second for 1.5 seconds, while exactly 300 is walked at 200. A row with time 0
  // gives no movement instead of a division by zero.
  velocity = time > 0 ? (target - from) * (1.0f / time) : engine::Vector3{};
  Debug::Log("タッチ位置 = (" + std::to_string(target.x) + ", " + std::to_string(target.y) + ")");
  SetDirection(velocity.x);
  ChangeMotion(type);
}

bool CatManager::CheckDoubleTouchCome() const {
  return !CheckStroke() && motionType != MotionType::Eat && motionType != MotionType::Drink &&
         motionType != MotionType::Sleep;
}

void CatManager::InitWall() {
  if (engine().activeSceneName() != "Cage") return;
  wallX_ = WallX;
  wallY_ = WallY;
  // 141 is WallYTopGap plus the same 16 that the other InitWall adds for a cat below full size.
  wallYTopGap_ = Scale < 1 ? 141 : WallYTopGap;
  wallYUnderGap_ = WallYUnderGap;
  catScaleHalf_ = catDefaultScaleX_ * Scale * 0.5f;
}

void CatManager::InitWall(float wallX, float wallY, float wallYTopGap, float wallYUnderGap) {
  wallX_ = wallX;
  wallY_ = wallY;
  wallYTopGap_ = wallYTopGap;
  wallYUnderGap_ = wallYUnderGap;
  catScaleHalf_ = catDefaultScaleX_ * Scale * 0.5f;
  // A gap of 0 must stay 0, because CheckCollisionWall reads it as having no top gap and then uses
  // another formula.
  if (wallYTopGap_ != 0 && Scale < 1) wallYTopGap_ += 16;
}

// Walls are distances from the parent's origin, and the cat's half width is kept inside them. With
// the house walls and a sprite 100 wide at Scale 1, h is 50, so x stays within -190 to 190 and y
// within -250 to 225.
void CatManager::CheckCollisionWall() {
  if (nonWall) return;
  engine::Vector3& p = transform().localPosition;
  float h = catScaleHalf_;
  if (p.x <= h - wallX_) {
    p.x = h - wallX_;
  } else if (p.x >= wallX_ - h) {
    p.x = wallX_ - h;
  }
  float bottom = h - wallY_ + wallYUnderGap_;
  if (p.y <= bottom) {
    p.y = bottom;
    return;
  }
  // With a gap, the full-size half width is used even for a small cat, so its smaller size does
  // not raise the limit; the larger gap set in InitWall lowers it.
  float top = wallYTopGap_ == 0 ? wallY_ - h : wallY_ - catDefaultScaleX_ * 0.5f - wallYTopGap_;
  if (p.y >= top) p.y = top;
}

bool CatManager::CheckCollisionRect(engine::Vector3 pos1, engine::Vector2 scl1,
                                    engine::Vector3 pos2, engine::Vector2 scl2) {
  // Positions are centres and sizes are full widths and heights: widths 40 and 60 meet up to 50
  // apart, and just touching counts.
  return std::abs(pos1.x - pos2.x) <= (scl1.x + scl2.x) * 0.5f &&
         std::abs(pos1.y - pos2.y) <= (scl1.y + scl2.y) * 0.5f;
}

void CatManager::UpdateMove() {
  // While this flag is set, neither the motion timer nor the depth is advanced here.
  if (animeFlag_) return;
  Motion& row = catMotion_[static_cast<size_t>(motionType)];
  if (row.MoveAction) {
    motionTimer += engine().time().deltaTime();
    // The action may replace the row's action (a new motion starts); keep it alive meanwhile.
    auto action = row.MoveAction;
    action();
  }
  if (!moveIconFlag) {
    engine::Vector3& p = transform().localPosition;
    // Height decides depth: y 400 gives catPosZ_ itself, 0 gives 50 less and -400 gives 100 less.
    p.z = catPosZ_ + (p.y - WallY) / (WallY * 2) * DepthMax;
  }
}

void CatManager::SetDefaultScale() {
  engine::UISprite* s = catSprite.Get();
  // The sprite width is taken once, while the stored value is still 0, so repeated scale changes
  // start from the same full size.
  if (catDefaultScaleX_ == 0 && s) catDefaultScaleX_ = static_cast<float>(s->width);
  catScaleX_ = catDefaultScaleX_;
  transform().localScale = {Scale, Scale, Scale};
  catScaleHalf_ = catDefaultScaleX_ * Scale * 0.5f;
  // Dividing by Scale cancels the transform's scale: a 100 wide icon at 0.5 gets a box of 200,
  // which again covers 100. A Scale of 0 is kept out of the division.
  if (iconFlag && Scale > 0) {
    if (engine::UIBoxCollider* box = boxCollider.Get())
      box->size = {catDefaultScaleX_ / Scale, catDefaultScaleX_ / Scale, 0};
  }
}

float CatManager::GetScaleGap() const {
  // This is how far each edge has drawn in from full size: 25 for a 100 wide cat shown at 0.5.
  return (catDefaultScaleX_ - catDefaultScaleX_ * transform().localScale.x) * 0.5f;
}

void CatManager::SetDefaultPosZ() {
  CageManager* house = House();
  CatManager* base = house ? house->catBase.Get() : nullptr;
  // UpdateMove rewrites this cat's z with the depth added, so the template's z serves as the
  // steady base when there is a house.
  catPosZ_ = base ? base->transform().localPosition.z : transform().localPosition.z;
}

void CatManager::InitOnActivation() {
  if (iconFlag) {
    ChangeAtlas(catNo, identityNo);
    if (!moveIconFlag) {
      SetDefaultScale();
      // The upper bound is exclusive, so this draws one of the motions None to Licking, 15 to 20.
      ChangeMotion(static_cast<MotionType>(HouseRandom::Range(15, 21)));
    }
  } else if (!moveIconFlag) {
    InitStationary();
  }
  SetDefaultPosZ();
}

void CatManager::ChangeAtlas(int no, int identity) {
  catNo = no;
  identityNo = identity;
  if (engine::UISprite* s = catSprite.Get()) {
    MainManager* m = MainManager::instance();
    const CatAtlasList* atlases = m ? m->catAtlasList.Get() : nullptr;
    s->atlas = atlases ? atlases->GetAtlas(no) : CatAtlasList::AtlasName(no);
  }
  // Must follow the new catNo, since the picture name contains it.
  ChangeSprite();
}

void CatManager::ChangeCatCage() {
  std::vector<Tbl_User_Item> rows = CageManager::GetCageCats(0);
  if (rows.empty()) {
    ChangeAtlas(1, 0);
    return;
  }
  // The exclusive upper bound makes every draw a valid index, and the empty list has been dealt
  // with above.
  const Tbl_User_Item& row =
      rows[static_cast<size_t>(HouseRandom::Range(0, static_cast<int>(rows.size())))];
  // A stored 60 becomes Scale 0.6; 0 means no size is stored and leaves the present Scale alone.
  if (row.state04 > 0) {
    Scale = row.state04 / 100.0f;
    SetDefaultScale();
  }
  ChangeAtlas(row.item_id, row.state03);
}

void CatManager::SetItemPos(engine::Vector3 movePos) {
  transform().localPosition = transform().localPosition + movePos;
}

namespace {
// The checks below ask about the house's cat, not the one they are called on. They answer false
// when cageManager is unset or that cat is missing or inactive, and the flag is read last, once
// the pointer is known to be good.
template <class Flag>
bool HouseCatHas(const CatManager& self, CatManager* first, Flag flag) {
  return self.cageManager && first && first->gameObject().activeInHierarchy() && flag(*first);
}
}  // namespace

bool CatManager::CheckCatchAll() const {
  return HouseCatHas(*this, HouseCat(), [](const CatManager& c) { return c.catchFlag; });
}
bool CatManager::CheckBedSleepCat() const {
  return HouseCatHas(*this, HouseCat(), [](const CatManager& c) { return c.bedSleepFlag; });
}
bool CatManager::CheckBoardNailCat() const {
  return HouseCatHas(*this, HouseCat(), [](const CatManager& c) { return c.boardNailFlag; });
}
bool CatManager::CheckDangleToyCat() const {
  return HouseCatHas(*this, HouseCat(), [](const CatManager& c) { return c.dangleToyFlag; });
}
bool CatManager::CheckSliderCat() const {
  return HouseCatHas(*this, HouseCat(), [](const CatManager& c) { return c.sliderFlag(); });
}
bool CatManager::CheckSwingCat() const {
  return HouseCatHas(*this, HouseCat(), [](const CatManager& c) { return c.swingFlag(); });
}
