#include "scenes/StageScene.h"

#include <charconv>
#include <optional>

#include "bubble/BubbleManager.h"
#include "bubble/StarterStages.h"
#include "engine/Engine.h"

namespace scenes {

namespace {

std::optional<bubble::BoardSetup>& PendingSetup() {
  static std::optional<bubble::BoardSetup> setup;
  return setup;
}

engine::GameObject* Child(engine::Engine& e, const char* name, engine::GameObject* parent,
                          engine::Vector2 pos, const char* layer = "Default") {
  engine::GameObject* o = e.CreateObject(name, &parent->transform());
  o->transform().localPosition = {pos.x, pos.y, 0};
  o->layer = layer;
  return o;
}

}  // namespace

void SetStageBoardSetup(const bubble::BoardSetup& setup) {
  PendingSetup() = setup;
}

bubble::BoardSetup StageBoardSetup() {
  if (PendingSetup()) return *PendingSetup();
  bubble::BoardSetup s;
  auto data = bubble::LoadStageData(bubble::StarterStagesFile());
  if (!bubble::StageEntry(data, 1, s.moves, s.layout)) s.layout.assign(165, '-');
  return s;
}

void StagePlaySeam::RestTouchDamage(const std::string& damage) {
  int n = 0;
  std::from_chars(damage.data(), damage.data() + damage.size(), n);
  rules.RestTouchDamage(n);
}

BubbleManager* StagePlaySeam::Board() const {
  engine::GameObject* b = board.Get();
  return b ? b->GetComponent<BubbleManager>() : nullptr;
}

void StagePlaySeam::Halt() {
  if (BubbleManager* b = Board()) b->logic.stopFlag = true;
}

void StagePlaySeam::CheckClear() {
  BubbleManager* b = Board();
  if (b && rules.CheckClear(b->logic.diamondNum)) Halt();
}

void StagePlaySeam::CheckGameOver() {
  BubbleManager* b = Board();
  if (b && rules.CheckGameOver(b->logic.ballUnderMaxFlag)) Halt();
}

void StagePlaySeam::Stalemate() {
  rules.Stalemate();
  Halt();
}

void StagePlaySeam::BubbleReleaseBonus() {
  if (BubbleManager* b = Board()) score += b->addScoreValue;
}

void StagePlaySeam::BindMethods(engine::MethodTable& t) {
  t.Bind("RestTouchDecrement", &StagePlaySeam::RestTouchDecrement);
  t.Bind("RestTouchDamage", &StagePlaySeam::RestTouchDamage);
  t.Bind("CheckClear", &StagePlaySeam::CheckClear);
  t.Bind("CheckGameOver", &StagePlaySeam::CheckGameOver);
  t.Bind("Stalemate", &StagePlaySeam::Stalemate);
}

void BuildStage(engine::Engine& e) {
  bubble::BoardSetup setup = StageBoardSetup();
  if (setup.seed == 1) setup.seed = e.options().seed;

  engine::GameObject* boardObject = e.CreateObject("BubbleManager");
  Child(e, "Wall_Left", boardObject, {-bubble::metrics::kWallX, 0}, "Wall");
  Child(e, "Wall_Right", boardObject, {bubble::metrics::kWallX, 0}, "Wall");
  Child(e, "Roof", boardObject, {0, bubble::metrics::kRoofY}, "Wall");
  Child(e, "Archery", boardObject, bubble::metrics::kNextBubblePos);
  Child(e, "Stock", boardObject, bubble::metrics::kNextNextBubblePos);
  Child(e, "RayBubbles", boardObject, {}, "RayBubble");

  engine::GameObject* managerObject = e.CreateObject("StageModeManager");
  auto* seam = managerObject->AddComponent<StagePlaySeam>();
  seam->board = boardObject;
  seam->rules.Start(setup.moves);

  auto* board = boardObject->AddComponent<BubbleManager>();
  board->setup = setup;
  board->shootSuccessCallMethodList.push_back({managerObject, "RestTouchDecrement", ""});
  // The clear test goes first: a shot that clears with its last move is a clear.
  board->diamondEndCallMethodList.push_back({managerObject, "CheckClear", ""});
  board->diamondEndCallMethodList.push_back({managerObject, "CheckGameOver", ""});
  engine::Handle<StagePlaySeam> seamHandle(seam);
  board->bubbleReleaseFuncs.push_back([seamHandle]() {
    if (StagePlaySeam* s = seamHandle.Get()) s->BubbleReleaseBonus();
  });
}

}  // namespace scenes
