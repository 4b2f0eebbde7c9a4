/*
 * Runs a cat as a state machine over a table of motions. SwitchMotion sets motionType, and Init
 * resets the timers, picks the pose and has SetMoveAction install the motion's step function. For
 * a free cat, Update advances the pose, the movement and the rides; when a motion's time is up,
 * UpdateMotionTime chooses the next, trying the placed furniture before a random one. StepDueIn
 * predicts from the same timers when the next change is due, so a change to the timing has to be
 * made in both places. Create and CloneUnder build new cats, still inactive.
 */
#include "house/CatManager.h"

#include <algorithm>
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/FurnitureManager.h"
#include "house/HouseRandom.h"
#include "house/StationaryMove.h"
#include "shell/MainManager.h"

namespace {
engine::ResetForTests resetTotals([] {
  CatManager::StrokeNum = -1;
  CatManager::EatNum = -1;
  CatManager::LoveMaxNum = 0;
});

void PlayEatSound() {
  if (MainManager* m = MainManager::instance()) m->PlaySound(MainManager::SoundType::EatFood);
}

bool Dragged(const engine::Handle<StationaryMove>& move) {
  StationaryMove* m = move.Get();
  return m && m->catchFlag;
}
}  // namespace

CatManager::CatManager() : catMotion_(Motion::DefaultTable()) {}

void CatManager::BindMethods(engine::MethodTable& t) {
  t.Bind("TouchEventDown", &CatManager::TouchEventDown);
  t.Bind("TouchEventMove", &CatManager::TouchEventMove);
  t.Bind("TouchEventStationary", &CatManager::TouchEventStationary);
  t.Bind("TouchEventUp", &CatManager::TouchEventUp);
  t.Bind("HeartTweenEnd", &CatManager::HeartTweenEnd);
}

std::string CatManager::GetImageName(int catNo, int imageNo) {
  return ImageName + std::to_string(catNo) + "_" + std::to_string(imageNo);
}

std::string CatManager::CurrentSpriteName() const {
  const Motion& row = catMotion_[static_cast<size_t>(motionType)];
  if (row.spriteNameList.empty()) return ImageName + std::to_string(catNo);
  // The modulo keeps an index beyond the row's end within it: index 5 in a row of 3 gives entry 2.
  size_t i = static_cast<size_t>(spriteIndex) % row.spriteNameList.size();
  return ImageName + std::to_string(catNo) + row.spriteNameList[i];
}

void CatManager::Start() {
  // Icon cats skip the set-up; CatIcon::Apply gives them their atlas and scale. A moveIconFlag cat
  // gets the atlas and the walls here but keeps its scale and motion.
  if (!iconFlag) {
    ChangeAtlas(catNo, identityNo);
    if (!moveIconFlag) {
      SetDefaultScale();
      auto type = static_cast<MotionType>(HouseRandom::Range(15, 21));
      SwitchMotion(type);
    }
    InitWall();
    CheckCollisionWall();
  }
  started_ = true;
}

void CatManager::OnEnable() {
  InitOnActivation();
}

void CatManager::OnDisable() {
  InitStationary();
}

void CatManager::Update() {
  if (iconFlag) {
    UpdateMotion();
    return;
  }
  if (catchFlag) {
    UpdateCatch();
    return;
  }
  UpdateMotion();
  UpdateMove();
  UpdateHeart();
  UpdateSlider();
  UpdateSwing();
}

void CatManager::EatEnded() {
  // Cleared before the callback, so a callback that switches the motion does not end the same meal
  // twice through Init.
  eating_ = false;
  if (eatEndAction) eatEndAction();
}

// Seconds until this cat next needs an Update: 0 means every frame, kNever that nothing is due.
// The smallest of the timers that apply wins: with changeTimer at 0.25 of 1 and motionTimer at 2
// of 2.5, a plain motion gives 0.5.
double CatManager::StepDueIn() const {
  // Held, walking, fading a heart or riding the slide: something moves every frame.
  if ((catchFlag && !iconFlag) || heartFlag_ || sliderFlag_) return 0;
  if (animeFlag_) return kNever;  // a clip of its own moves the cat meanwhile
  auto left = [](float timer, float end) { return timer < end ? double(end - timer) : 0.0; };
  const Motion& row = catMotion_[static_cast<size_t>(motionType)];
  double due = kNever;
  if (changeTimer < row.changeTime) due = left(changeTimer, row.changeTime);  // the next pose
  if (iconFlag) return due;
  if (swingFlag_ && motionType == MotionType::Swing)
    due = std::min(due, left(changeTimer, row.motionTime));
  if (!row.MoveAction) return due;
  due = std::min(due, left(motionTimer, motionTime));  // the next motion
  switch (motionType) {
    case MotionType::TouchWalk:
    case MotionType::TouchRun:
    case MotionType::Walk:
    case MotionType::Run:
      return 0;
    case MotionType::Look:
      return std::min(due, left(motionDeltaTimer, motionTime / LookNum));  // the next turn
    case MotionType::Eat:
    case MotionType::Drink:
      return std::min(due, left(motionDeltaTimer, 0.6f));  // the next sound
    default:
      return due;
  }
}

void CatManager::SwitchMotion(MotionType type) {
  bool different = type != motionType;
  motionType = type;
  Init(different);
}

// motionType must already hold the new motion. Without differentMotion the pose index and its
// timer run on, while motionTimer and the step function are set up again.
void CatManager::Init(bool differentMotion) {
  // An eat cut short (a stroke, the bowl carried away, the cat picked up) ends as well.
  if (eating_ && motionType != MotionType::Eat) EatEnded();
  eating_ = motionType == MotionType::Eat;
  motionTimer = 0;
  if (differentMotion) {
    spriteIndex = 0;
    changeTimer = 0;
  }
  ChangeSprite();
  SetMoveAction();
}

void CatManager::ChangeMotion(MotionType type) {
  SwitchMotion(type);
}

void CatManager::ChangeMotion() {
  motionTimer = 0;
  ChangeSprite();
  SetMoveAction();
}

void CatManager::ChangeMotionRandom() {
  ChangeMotion(static_cast<MotionType>(HouseRandom::Range(15, 21)));
}

void CatManager::ChangeMotionNext() {
  int next = static_cast<int>(motionType) + 1;
  ChangeMotion(next > static_cast<int>(MotionType::Licking) ? MotionType::None
                                                            : static_cast<MotionType>(next));
}

void CatManager::ChangeSprite() {
  if (engine::UISprite* s = catSprite.Get()) {
    std::string name = CurrentSpriteName();
    if (s->spriteName != name) s->spriteName = std::move(name);
  }
}

void CatManager::SetMoveAction() {
  Motion& row = catMotion_[static_cast<size_t>(motionType)];
  motionTime = row.motionTime;
  // The time ends up between the row's motionTime and 1 + RandomMotionTimeRatio times that.
  if (row.motionTimeRandom)
    motionTime += HouseRandom::Range(0.0f, row.motionTime * RandomMotionTimeRatio);
  boardNailFlag = motionType == MotionType::Drink;
  if (bedSleepFlag && motionType != MotionType::WakeUp && motionType != MotionType::Sleep)
    bedSleepFlag = false;
  switch (motionType) {
    case MotionType::Stroke:
      HeartTweenStart();
      row.MoveAction = [this] { UpdateMotionTime(); };
      break;
    case MotionType::Eat:
      row.MoveAction = [this] { UpdateEat(); };
      break;
    case MotionType::Drink:
      row.MoveAction = [this] { UpdateBoardNail(); };
      break;
    case MotionType::TouchWalk:
    case MotionType::TouchRun:
      row.MoveAction = [this] { UpdateWalkRun(); };
      break;
    case MotionType::Walk:
      // Walk and Run draw a fresh velocity, Run with 4 against 1; the two touch motions above keep
      // the one already set.
      SetRandomVelocity(1);
      row.MoveAction = [this] { UpdateWalkRun(); };
      break;
    case MotionType::Run:
      SetRandomVelocity(4);
      row.MoveAction = [this] { UpdateWalkRun(); };
      break;
    case MotionType::Look:
      row.MoveAction = [this] { UpdateLook(); };
      break;
    case MotionType::Slider:
    case MotionType::Swing:
    case MotionType::Catch:
      // The rides are ended by UpdateSlider and UpdateSwing; the empty action also tells StepDueIn
      // to leave motionTimer out.
      row.MoveAction = nullptr;
      break;
    default:
      row.MoveAction = [this] { UpdateMotionTime(); };
      break;
  }
}

void CatManager::UpdateMotion() {
  if (animeFlag_) return;
  const Motion& row = catMotion_[static_cast<size_t>(motionType)];
  // A timer parked at changeTime marks a finished motion that does not loop, and a changeTime of 0
  // a still pose; both stop here.
  if (changeTimer >= row.changeTime) return;
  changeTimer += engine().time().deltaTime();
  if (changeTimer >= row.changeTime) {
    changeTimer = 0;
    ++spriteIndex;
    // In a row of 3 poses, index 3 goes back to 0 when looping and otherwise to 2, the last.
    if (spriteIndex >= static_cast<int>(row.spriteNameList.size())) {
      if (row.loop) {
        spriteIndex = 0;
      } else {
        spriteIndex = std::max(0, static_cast<int>(row.spriteNameList.size()) - 1);
        changeTimer = row.changeTime;
      }
    }
  }
  ChangeSprite();
}

void CatManager::UpdateMotionTime() {
  if (motionTimer < motionTime) return;
  CageManager* house = House();
  // While tutorialNadeFlag is set the cat falls back to None, so no furniture try or random motion
  // starts from here.
  if (house && house->tutorialNadeFlag) {
    if (motionType == MotionType::Stroke && strokeEndAction) strokeEndAction();
    bool different = motionType != MotionType::None;
    motionType = MotionType::None;
    Init(different);
    return;
  }
  // Ends the meal before the next motion is chosen; eating_ is then clear, so Init does not end it
  // again.
  if (motionType == MotionType::Eat) EatEnded();
  const Motion& row = catMotion_[static_cast<size_t>(motionType)];
  MotionType next = row.nextMotionType;
  if (next == MotionType::RandomType) {
    // The first try that succeeds has already switched the motion, so going on would overwrite it.
    // None of the five starts straight after Eat, Drink or Sleep, which they all refuse.
    if (CheckEat() || CheckSwing() || CheckSlider() || CheckSleep() || CheckNail()) return;
    // While the tutorial waits for a meal, a cat that missed the bowl goes back to it instead of
    // wandering off: the wait ends with a meal, not with chance.
    if (house && house->SendToBowl(*this)) return;
    next = static_cast<MotionType>(HouseRandom::Range(15, 21));
  }
  SwitchMotion(next);
}

void CatManager::UpdateLook() {
  motionDeltaTimer += engine().time().deltaTime();
  // StepDueIn computes the same share of motionTime; if the two differ, the cat may turn late.
  if (motionDeltaTimer >= motionTime / LookNum) {
    if (engine::UISprite* s = catSprite.Get())
      s->flip = s->mirroredX() ? engine::Flip::Nothing : engine::Flip::Horizontally;
    motionDeltaTimer = 0;
  }
  UpdateMotionTime();
}

void CatManager::UpdateEat() {
  motionDeltaTimer += engine().time().deltaTime();
  // StepDueIn uses the same 0.6 s to foresee the next sound.
  if (motionDeltaTimer >= 0.6f) {
    PlayEatSound();
    motionDeltaTimer = 0;
  }
  CageManager* house = House();
  BowlManager* b = house ? house->bowl.Get() : nullptr;
  if (b && Dragged(b->stationaryMove)) {
    // Init sees the motion leave Eat and ends the meal, so eatEndAction runs on this path too.
    SwitchMotion(MotionType::Angry);
    return;
  }
  UpdateMotionTime();
}

void CatManager::UpdateBoardNail() {
  motionDeltaTimer += engine().time().deltaTime();
  if (motionDeltaTimer >= 0.6f) {
    PlayEatSound();
    motionDeltaTimer = 0;
  }
  CageManager* house = House();
  FurnitureManager* f = house ? house->board.Get() : nullptr;
  if (f && Dragged(f->stationaryMove)) {
    SwitchMotion(MotionType::Angry);
    return;
  }
  UpdateMotionTime();
}

CageManager* CatManager::House() const {
  return cageManager.Get();
}

CatManager* CatManager::HouseCat() const {
  CageManager* house = House();
  return house ? house->HouseCat() : nullptr;
}

// Builds the cat inactive and returns it so: the caller sets its handles and flags, then activates
// it. A size of 120 gives a heart of 40 and a touch box of 96.
CatManager* CatManager::Create(engine::Engine& engine, engine::Transform* parent,
                               const std::string& name, int size, int depth) {
  engine::GameObject* object = engine.CreateObject(name, parent);
  if (parent) object->layer = parent->gameObject().layer;
  object->SetActive(false);
  auto* cat = object->AddComponent<CatManager>();
  engine::GameObject* spriteObject = engine.CreateObject("Sprite", &object->transform());
  spriteObject->layer = object->layer;
  auto* sprite = spriteObject->AddComponent<engine::UISprite>();
  sprite->spriteName = GetImageName(cat->catNo, 1);
  sprite->SetDimensions(size, size);
  sprite->depth = depth;
  engine::GameObject* heartObject = engine.CreateObject("Heart", &object->transform());
  heartObject->layer = object->layer;
  auto* heart = heartObject->AddComponent<engine::UISprite>();
  heart->spriteName = "heart";
  heart->SetDimensions(size / 3, size / 3);
  heart->depth = depth + 2;
  heart->setAlpha(0);
  auto* box = object->AddComponent<engine::UIBoxCollider>();
  box->size = {static_cast<float>(size) * 0.8f, static_cast<float>(size) * 0.8f, 0};
  cat->catSprite = sprite;
  cat->heartSprite = heart;
  cat->boxCollider = box;
  cat->sliderAnimation = object->AddComponent<engine::Animation>();
  return cat;
}

// Copies the set-up, not the running state: motion, timers, ride flags and end actions are those
// of a new cat, which comes back inactive.
CatManager* CatManager::CloneUnder(engine::Transform* parent, const std::string& name) const {
  engine::UISprite* s = catSprite.Get();
  // Create makes a square sprite, so the width stands for both sides; 120 and depth 0 apply
  // without a sprite.
  CatManager* c = Create(engine(), parent, name, s ? s->width : 120, s ? s->depth : 0);
  c->cageManager = cageManager;
  c->camera = camera;
  c->swingAnimation = swingAnimation;
  c->swingobj = swingobj;
  // Start reads these flags and catNo, so they have to be set before the clone is activated.
  c->iconFlag = iconFlag;
  c->moveIconFlag = moveIconFlag;
  c->nonWall = nonWall;
  c->catNo = catNo;
  c->identityNo = identityNo;
  c->Scale = Scale;
  c->gameObject().layer = gameObject().layer;
  if (engine::UIBoxCollider* from = boxCollider.Get()) {
    c->boxCollider->size = from->size;
    c->boxCollider->center = from->center;
  }
  if (engine::UISprite* heart = heartSprite.Get())
    c->heartSprite->SetDimensions(heart->width, heart->height);
  c->transform().localPosition = transform().localPosition;
  return c;
}
