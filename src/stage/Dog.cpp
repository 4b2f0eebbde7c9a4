/*
 * Runs the mascot as two layers of member-function steps: sceneUpdate moves it about the scene,
 * then the current action's step animates its sprite and layer. Start fills the step tables and
 * picks the scene; SetActionType is the way from one action to another, and each entry step
 * prepares what the matching update step reads. All timed actions share animationTimer. StepDueIn
 * reads the same state, including the last movePosition, to tell how soon the next update matters.
 */
#include "stage/Dog.h"

#include <cmath>
#include <numbers>

#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Paced.h"
#include "engine/Tween.h"

namespace {
// Stage icons are looked up by a name of at least three digits: 7 gives "007", 1234 stays as it
// is.
std::string Digits3(int n) {
  std::string s = std::to_string(n);
  while (s.size() < 3) s.insert(s.begin(), '0');
  return s;
}
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// The breath is a swell of a few pixels: 30 pictures a second show it as smoothly as 60, and a
// map left alone runs half the frames.
constexpr float kBreathSteps = 30;
}  // namespace

void Dog::Awake() {
  instance = this;
}

// Both tables are indexed by the numeric value of ActionType, so their order must follow the enum.
// They must be filled before SetActionType is called, as an empty entry is skipped without a sign.
void Dog::InitActionType() {
  actionRunList = {&Dog::RunNone, &Dog::RunNeutral, &Dog::RunStageSelectNeutral, &Dog::RunWalk,
                   &Dog::RunComboAction};
  actionUpdateList = {&Dog::ActionDummy, &Dog::UpdateNeutral, &Dog::UpdateStageSelectNeutral,
                      &Dog::UpdateWalk, &Dog::UpdateComboAction};
}

void Dog::Start() {
  InitActionType();
  // In a scene not named here sceneUpdate stays null and the action stays at its initial Neutral,
  // so the mascot only breathes.
  const std::string& scene = engine().activeSceneName();
  if (scene == "StageSelect000")
    InitStageSelect();
  else if (scene == "Stage" || scene == "Endress" || scene == "Classic")
    InitGame();
}

void Dog::Update() {
  if (sceneUpdate) (this->*sceneUpdate)();
  Step step = actionUpdateList[static_cast<int>(actionTypeValue)];
  if (step) (this->*step)();
}

double Dog::StepDueIn() const {
  // On the map it closes a tenth of the way to its icon each frame: every frame counts until
  // what is left is well under a pixel.
  if (sceneUpdate == &Dog::UpdateStageSelect && !(movePosition.Length() < 0.00002f * unitScale))
    return 0;
  switch (actionTypeValue) {
    case ActionType::None:
      return kNever;  // hidden: nothing of it shows
    case ActionType::Neutral:
    case ActionType::StageSelectNeutral:
      return engine::PacedDueIn(animationTimer, kBreathSteps);
    // The walk timer runs at double speed, so the time to the next picture is halved: at 0.2 the
    // change at 0.5 is (0.5 - 0.2) / 2 = 0.15 seconds away.
    case ActionType::Walk:
      // Come to rest by its icon it only changes its step picture, twice a second.
      if (sceneUpdate == &Dog::UpdateStageSelect)
        return ((animationTimer > 0.5f ? 1.0f : 0.5f) - animationTimer) / 2;
      return 0;
    default:
      return 0;  // playing its combo
  }
}

void Dog::SetLayerScale(engine::Vector3 s) {
  if (engine::GameObject* l = animationLayer.Get()) l->transform().localScale = s;
}

void Dog::SetSprite(const char* name) {
  if (engine::UISprite* s = sprite.Get()) s->spriteName = name;
}

// Alpha and layer scale are put back before the entry step runs, so nothing of a fade or breath
// carries over. The order matters for None, whose entry step shrinks the layer again.
void Dog::SetActionType(ActionType t) {
  actionTypeValue = t;
  if (engine::UISprite* s = sprite.Get()) s->setAlpha(1);
  SetLayerScale({1, 1, 1});
  Step run = actionRunList[static_cast<int>(t)];
  if (run) (this->*run)();
}

void Dog::InitStageSelect() {
  sceneUpdate = &Dog::UpdateStageSelect;
  SetActionType(ActionType::StageSelectNeutral);
  // The walk begins at the middle of the camera's view. Only x and y are taken from the camera;
  // without one the mascot starts where it stands.
  if (engine::Camera* c = stageIconCamera.Get()) {
    engine::Vector3 p = transform().position();
    engine::Vector3 cam = c->transform().position();
    transform().setPosition({cam.x, cam.y, p.z});
  }
  transform().localPosition.z = 0;
}

void Dog::InitGame() {
  sceneUpdate = &Dog::UpdateGame;
  SetActionType(ActionType::None);
}

void Dog::RunNone() {
  SetSprite("dog_1");
  // Hidden by shrinking the layer, not by switching the object off, so a later action can show it
  // again through SetActionType.
  SetLayerScale({0.00001f, 0.00001f, 0.00001f});
}

void Dog::RunNeutral() {
  animationTimer = 0;
  SetSprite("dog_1");
}

void Dog::RunStageSelectNeutral() {
  animationTimer = 0;
  SetSprite("frame_6_9");
}

void Dog::RunWalk() {
  animationTimer = 0;
  SetSprite("dog_7");
}

void Dog::UpdateNeutral() {
  animationTimer += engine().time().deltaTime();
  const float shown = engine::PacedTime(animationTimer, kBreathSteps);
  // The absolute sine makes six swells a second, each up to 1.05 of the height.
  SetLayerScale({1, 1 + 0.05f * std::abs(std::sin(shown * kTwoPi * 3)), 1});
}

void Dog::UpdateStageSelectNeutral() {
  animationTimer += engine().time().deltaTime();
  // The swell is back at zero after a whole second, so taking 1 off the timer causes no jump.
  if (animationTimer > 1) animationTimer -= 1;
  const float shown = engine::PacedTime(animationTimer, kBreathSteps);
  SetLayerScale({1, 1 + 0.05f * std::abs(std::sin(shown * kTwoPi)), 1});
}

void Dog::UpdateWalk() {
  // At double speed each of the two pictures shows for a quarter of a second.
  animationTimer += 2 * engine().time().deltaTime();
  if (animationTimer > 1) animationTimer -= 1;
  SetSprite(animationTimer > 0.5f ? "dog_3" : "dog_7");
}

void Dog::RunComboAction() {
  animationTimer = 0;
  engine::UISprite* s = sprite.Get();
  // The picture now shown tells how far the combo has come: dog_1, dog_2, dog_4, dog_6, then a
  // random one. RunNone leaves dog_1, so the first combo after hiding is the one that slides in.
  std::string current = s ? s->spriteName : "";
  if (current == "dog_1") {
    SetSprite("dog_2");
    engine::TweenParams in;
    in.kind = engine::TweenKind::Move;
    in.from = true;
    in.isLocal = true;
    in.vector = transform().localPosition + engine::Vector3{200, -200, 0};
    in.time = 0.7f;
    in.ease = engine::EaseType::easeInOutBack;
    engine::Tween::Start(&gameObject(), in);
  } else if (current == "dog_2") {
    SetSprite("dog_4");
  } else if (current == "dog_4") {
    SetSprite("dog_6");
  } else if (s) {
    s->spriteName = "dog_" + std::to_string(engine().random().Range(1, 8));
  }
  engine::TweenParams pop;
  pop.kind = engine::TweenKind::Scale;
  pop.from = true;
  pop.vector = engine::Vector3{1.1f, 1.1f, 1};
  pop.time = 0.3f;
  pop.ease = engine::EaseType::easeInOutBack;
  engine::Tween::Start(&gameObject(), pop);
}

void Dog::UpdateComboAction() {
  animationTimer += engine().time().deltaTime();
  // The picture holds for two seconds, then loses alpha at 2 per second, so a full one is gone in
  // half a second.
  if (animationTimer <= 2) return;
  engine::UISprite* s = sprite.Get();
  if (!s) return;
  s->setAlpha(s->alpha() - 2 * engine().time().deltaTime());
  if (s->alpha() <= 0) SetActionType(ActionType::None);
}

void Dog::UpdateStageSelect() {
  int stage = WorldManager::GetStageNumber();
  // The icon is searched for only when the stage number changes; the initial -1 forces the first
  // search. If none is found, the mascot stays put until another stage is selected.
  if (stage != currentStage) {
    currentStage = stage;
    currentStageIcon = engine().Find(Digits3(stage));
  }
  engine::GameObject* icon = currentStageIcon.Get();
  if (!icon) return;
  engine::Vector3 iconPos = icon->transform().position();
  engine::Vector3 rest = iconPos + engine::Vector3{0.15f, 0.15f, 0} * unitScale;
  engine::Vector3 here = transform().position();
  // A tenth of the gap, at most 0.1 × unitScale: at 400 a gap of 300 gives a step of 30, while a
  // gap of 1000 would give 100 and is cut to 40.
  movePosition = (rest - here) * 0.1f;
  movePosition.z = 0;
  float limit = 0.1f * unitScale;
  if (float len = movePosition.Length(); len > limit) movePosition = movePosition * (limit / len);
  transform().setPosition(here + movePosition);
  // Arrival is measured to the icon itself, not to the resting place, which lies about 0.21 ×
  // unitScale away. At rest there the mascot therefore keeps its walking pictures.
  engine::Vector3 d = iconPos - transform().position();
  d.z = 0;
  float dist = d.Length();
  if (actionTypeValue == ActionType::StageSelectNeutral && dist > 0.01f * unitScale)
    SetActionType(ActionType::Walk);
  else if (actionTypeValue == ActionType::Walk && dist <= 0.01f * unitScale)
    SetActionType(ActionType::StageSelectNeutral);
}
