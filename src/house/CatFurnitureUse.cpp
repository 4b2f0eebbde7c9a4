// The cat's tries at the placed furniture when it has stood long enough, and the two rides.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/FurnitureManager.h"
#include "house/HouseRandom.h"
#include "shell/MainManager.h"

namespace {

using MotionType = CatManager::MotionType;

// A chance of n in 100, drawn from the house's stream.
bool Chance(int n) {
  return HouseRandom::Range(0, 100) < n;
}

// Where a sprite's centre is in the cat's parent space, and its size.
struct Piece {
  engine::Vector3 pos;
  engine::Vector2 size;
};

// Overlap tests need both pieces in one space, and a cat's localPosition is in its parent's, so
// the sprite's world centre is brought there; for a cat without a parent that is world space.
Piece PieceOf(const engine::UISprite& sprite, const engine::Transform& catParentSpace) {
  engine::Vector3 world = sprite.transform().position();
  const engine::Transform* parent = catParentSpace.parent();
  engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  engine::Vector3 scale = sprite.transform().lossyScale();
  engine::Vector3 parentScale = parent ? parent->lossyScale() : engine::Vector3::One();
  // Width and height are in the sprite's own units, so they are scaled by the ratio of the two
  // world scales: width 100 at 0.5 under a parent at 0.25 becomes 200. A zero parent scale cannot
  // be divided by and takes the ratio 1; abs keeps a mirrored sprite's size positive.
  float sx = parentScale.x != 0 ? scale.x / parentScale.x : 1;
  float sy = parentScale.y != 0 ? scale.y / parentScale.y : 1;
  return {local, {sprite.width * std::abs(sx), sprite.height * std::abs(sy)}};
}

// The whole parent chain counts, so a piece under a hidden parent is not usable either.
bool SpriteActive(const engine::UISprite* s) {
  return s && s->gameObject().activeInHierarchy();
}

}  // namespace

// UpdateMotionTime tries this first of the five pieces when a random motion is due. Each refusal
// returns before the cat is changed; true means the motion is already switched and the caller must
// not choose another.
bool CatManager::CheckEat() {
  CageManager* house = House();
  if (!house || CheckStroke() || motionType == MotionType::Eat || motionType == MotionType::Drink ||
      motionType == MotionType::Sleep)
    return false;
  BowlManager* b = house->bowl.Get();
  engine::UISprite* bowlSprite = b ? b->bowlSprite.Get() : nullptr;
  engine::UISprite* cat = catSprite.Get();
  if (!b || !b->CanEat() || !SpriteActive(bowlSprite) || !cat) return false;
  Piece p = PieceOf(*bowlSprite, transform());
  engine::Vector2 catSize{static_cast<float>(cat->width), static_cast<float>(cat->height)};
  if (!CheckCollisionRect(transform().localPosition, catSize, p.pos, p.size)) return false;
  // In this tutorial step a cat that overlaps the bowl eats without a roll; the short circuit also
  // leaves the random stream undrawn.
  bool watched = house->tutorialNum == 4;
  if (!watched && !Chance(EatPercentage)) return false;
  if (MainManager* m = MainManager::instance()) m->PlaySound(MainManager::SoundType::EatFood);
  SetDirection(p.pos.x - transform().localPosition.x);
  SwitchMotion(MotionType::Eat);
  b->EatFood();
  if (!TutorialObjectActive()) CountEat();
  return true;
}

// Gives a spot over the bowl in the cat's parent space, keeping the cat's z, or nothing when
// either sprite is missing. It does not ask whether the bowl is visible or can be eaten from, as
// CheckEat does.
std::optional<engine::Vector3> CatManager::BowlPlace(float above) const {
  CageManager* house = House();
  BowlManager* b = house ? house->bowl.Get() : nullptr;
  engine::UISprite* bowlSprite = b ? b->bowlSprite.Get() : nullptr;
  engine::UISprite* cat = catSprite.Get();
  if (!bowlSprite || !cat) return std::nullopt;
  Piece p = PieceOf(*bowlSprite, transform());
  // Still well inside the reach of the eating check (CheckCollisionRect).
  float reach = (static_cast<float>(cat->height) + p.size.y) * 0.5f * 0.75f;
  // With a cat 120 high and a bowl 80 high, reach is (120 + 80) * 0.5 * 0.75 = 75, so an above of
  // 90 is cut to 75 and one of 30 is kept.
  return engine::Vector3{p.pos.x, p.pos.y + std::min(above, reach), transform().localPosition.z};
}

bool CatManager::CheckSwing() {
  CageManager* house = House();
  if (!house || CheckStroke() || motionType == MotionType::Eat || motionType == MotionType::Drink ||
      motionType == MotionType::Sleep || CheckSwingCat())
    return false;
  FurnitureManager* toy = house->toy.Get();
  engine::UISprite* toySprite = toy ? toy->itemSprite.Get() : nullptr;
  engine::UISprite* cat = catSprite.Get();
  if (!toy || !toy->IsSwing() || !SpriteActive(toySprite) || !cat) return false;
  Piece p = PieceOf(*toySprite, transform());
  engine::Vector2 catSize{static_cast<float>(cat->width), static_cast<float>(cat->height)};
  // The cat has to stand to the right of the swing's centre. The chance is tested last, so the
  // random stream is drawn from only when everything else allows the ride.
  if (!(p.pos.x < transform().localPosition.x) ||
      !CheckCollisionRect(transform().localPosition, catSize, p.pos, p.size) ||
      !Chance(SwingPercentage))
    return false;
  PlaceAt(p.pos.x, p.pos.y + 1);
  SetDirection(-1);
  SwitchMotion(MotionType::Swing);
  PlaySwingAnimation();
  return true;
}

bool CatManager::CheckSlider() {
  CageManager* house = House();
  if (!house || CheckStroke() || motionType == MotionType::Eat || motionType == MotionType::Drink ||
      motionType == MotionType::Sleep || CheckSliderCat())
    return false;
  FurnitureManager* toy = house->toy.Get();
  engine::UISprite* toySprite = toy ? toy->itemSprite.Get() : nullptr;
  engine::UISprite* cat = catSprite.Get();
  if (!toy || !toy->IsSlide() || !SpriteActive(toySprite) || !cat) return false;
  Piece p = PieceOf(*toySprite, transform());
  engine::Vector2 catSize{static_cast<float>(cat->width), static_cast<float>(cat->height)};
  if (!(p.pos.x < transform().localPosition.x) ||
      !CheckCollisionRect(transform().localPosition, catSize, p.pos, p.size) ||
      !Chance(SliderPercentage))
    return false;
  // PlaySliderAnimation builds its path from the position left here, so the placing has to come
  // first.
  PlaceAt(p.pos.x, p.pos.y + 1);
  SetDirection(-1);
  SwitchMotion(MotionType::Slider);
  PlaySliderAnimation();
  return true;
}

bool CatManager::CheckSleep() {
  CageManager* house = House();
  if (!house || CheckStroke() || motionType == MotionType::Eat || motionType == MotionType::Drink ||
      motionType == MotionType::Sleep)
    return false;
  FurnitureManager* bed = house->bed.Get();
  engine::UISprite* bedSprite = bed ? bed->itemSprite.Get() : nullptr;
  engine::UISprite* cat = catSprite.Get();
  if (!SpriteActive(bedSprite) || !cat) return false;
  Piece p = PieceOf(*bedSprite, transform());
  engine::Vector2 catSize{static_cast<float>(cat->width), static_cast<float>(cat->height)};
  // The bed counts at three quarters of its size, so the cat must be further in than for the other
  // pieces: a bed of 200 by 80 is tested as 150 by 60.
  if (!CheckCollisionRect(transform().localPosition, catSize, p.pos,
                          {p.size.x * 0.75f, p.size.y * 0.75f}) ||
      !Chance(SleepPercentage))
    return false;
  float x = p.pos.x, y = p.pos.y;
  if (CheckBedSleepCat()) {
    x += static_cast<float>(HouseRandom::Range(SleepDisplacePosXMin, SleepDisplacePosXMax));
    y += static_cast<float>(HouseRandom::Range(SleepDisplacePosYMin, SleepDisplacePosYMax));
  }
  PlaceAt(x, y);
  SwitchMotion(MotionType::Sleep);
  // Stays set through Sleep and WakeUp; SetMoveAction clears it on a change to another motion.
  bedSleepFlag = true;
  return true;
}

bool CatManager::CheckNail() {
  CageManager* house = House();
  if (!house || CheckStroke() || motionType == MotionType::Eat || motionType == MotionType::Drink ||
      motionType == MotionType::Sleep || CheckBoardNailCat())
    return false;
  FurnitureManager* board = house->board.Get();
  engine::UISprite* boardSprite = board ? board->itemSprite.Get() : nullptr;
  engine::UISprite* cat = catSprite.Get();
  if (!SpriteActive(boardSprite) || !cat) return false;
  Piece p = PieceOf(*boardSprite, transform());
  engine::Vector2 catSize{static_cast<float>(cat->width), static_cast<float>(cat->height)};
  if (!CheckCollisionRect(transform().localPosition, catSize, p.pos, p.size) ||
      !Chance(NailPercentage))
    return false;
  PlaceAt(p.pos.x + NailCenterX, p.pos.y + NailCenterY - 0.25f * GetScaleGap());
  SetDirection(-1);
  // Drink is the motion used at the board: SetMoveAction raises boardNailFlag for it and runs
  // UpdateBoardNail.
  SwitchMotion(MotionType::Drink);
  return true;
}

// The wall check may move the cat again, so read localPosition afterwards rather than relying on x
// and y. The z is kept.
void CatManager::PlaceAt(float x, float y) {
  transform().localPosition.x = x;
  transform().localPosition.y = y;
  // A piece near a wall does not take the cat through it.
  CheckCollisionWall();
}

// ---- the swing: the cat sits on the swing's own picture, which swings for the ride's 5 s.

void CatManager::PlaySwingAnimation() {
  swingFlag_ = true;
  // UpdateSwing uses changeTimer as the ride's clock, so it starts from zero.
  changeTimer = 0;
  engine::GameObject* ride = swingAnimation.Get();
  if (!ride) return;  // no ride picture: the cat sits in its swing frame for the ride's time
  if (auto* rider = ride->GetComponentInChildren<engine::UISprite>(true))
    rider->spriteName = GetImageName(catNo, 24);
  ride->SetActive(true);
  if (auto* clip = ride->GetComponent<engine::Animation>()) clip->Play("Swing");
  if (engine::GameObject* seat = swingobj.Get()) seat->SetActive(false);
  // Create puts the sprite on a child object, so for such a cat hiding it leaves this component
  // updating and UpdateSwing can still end the ride.
  if (engine::UISprite* s = catSprite.Get()) s->gameObject().SetActive(false);
  animeFlag_ = true;
}

void CatManager::UpdateSwing() {
  if (!swingFlag_ || motionType != MotionType::Swing) return;
  // The table's time is used, without the random extra that SetMoveAction may add to the member
  // motionTime.
  float ride = catMotion_[static_cast<size_t>(MotionType::Swing)].motionTime;
  if (changeTimer < ride) changeTimer += engine().time().deltaTime();
  if (changeTimer >= ride) {
    changeTimer = 0;
    motionType = MotionType::Stroke;
    // The Stroke pose is set before StopSwingAnimation shows the cat, so it reappears already in
    // that pose.
    Init(true);
    StopSwingAnimation();
  }
}

void CatManager::StopSwingAnimation() {
  if (engine::GameObject* ride = swingAnimation.Get()) {
    if (auto* clip = ride->GetComponent<engine::Animation>()) clip->Stop();
    ride->SetActive(false);
  }
  if (engine::GameObject* seat = swingobj.Get()) seat->SetActive(true);
  if (engine::UISprite* s = catSprite.Get()) {
    s->gameObject().SetActive(true);
    s->transform().localEulerAngles = {};
  }
  swingFlag_ = false;
  animeFlag_ = false;
}

// ---- the slide: up the ladder on the right, down the slope to the left, driven by the clip.

void CatManager::PlaySliderAnimation() {
  engine::Animation* clip = sliderAnimation.Get();
  if (!clip) {
    // Without the clip there is no ride: the cat stands up again.
    SwitchMotion(MotionType::Stroke);
    return;
  }
  // The clip's keys are absolute positions around this point, so the clip is built anew for each
  // ride. From x 100 the cat starts at 145, is at 125 after 0.8 s and ends at 25 after 1.6 s.
  engine::Vector3 at = transform().localPosition;
  engine::AnimationClip slide;
  slide.name = "Slider";
  slide.curves = {
      {"localPosition.x",
       {{0, at.x + 45}, {0.6f, at.x + 45}, {0.8f, at.x + 25}, {1.6f, at.x - 75}}},
      {"localPosition.y",
       {{0, at.y - 35}, {0.6f, at.y + 40}, {0.8f, at.y + 48}, {1.6f, at.y - 42}}},
      {"localEulerAngles.z", {{0, 0}, {0.8f, 0}, {0.9f, 28}, {1.5f, 28}, {1.6f, 0}}},
      {"SpriteNum",
       {{0, 2}, {0.2f, 3}, {0.4f, 2}, {0.6f, 3}, {0.8f, 6}, {1.2f, 7}, {1.6f, 1}},
       true},
  };
  // The binding keeps this, so the Animation must not outlive the cat; Create puts both on the
  // same object.
  clip->Bind("SpriteNum", [this](float v) { SpriteNum = v; });
  clip->AddClip(std::move(slide));
  clip->Play("Slider");
  animeFlag_ = true;
  sliderFlag_ = true;
}

void CatManager::UpdateSlider() {
  engine::Animation* clip = sliderAnimation.Get();
  if (!sliderFlag_ || !clip) return;
  if (clip->IsPlaying("Slider")) {
    if (engine::UISprite* s = catSprite.Get())
      s->spriteName = GetImageName(catNo, static_cast<int>(SpriteNum));
    return;
  }
  // The clip left the cat at the foot of the slide.
  bool different = motionType != MotionType::Stroke;
  motionType = MotionType::Stroke;
  // If the cat was already switched to Stroke during the ride, its pose index and changeTimer go
  // on instead of restarting.
  Init(different);
  StopSliderAnimation();
}

void CatManager::StopSliderAnimation() {
  if (engine::Animation* clip = sliderAnimation.Get()) clip->Stop();
  // Stopping partway down the slope would otherwise leave the cat tilted by the clip's 28 degrees.
  transform().localEulerAngles = {};
  if (engine::UISprite* s = catSprite.Get()) s->transform().localEulerAngles = {};
  animeFlag_ = false;
  sliderFlag_ = false;
}
