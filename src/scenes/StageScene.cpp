#include "scenes/StageScene.h"

#include <charconv>
#include <optional>

#include "bubble/BoardDisplay.h"
#include "bubble/BubbleManager.h"
#include "bubble/StarterStages.h"
#include "data/StageData.h"
#include "data/StagePlayStatus.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "engine/Tweener.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "scenes/StagePlayBuilder.h"
#include "scenes/StagePlayParts.h"
#include "shell/MainManager.h"
#include "shop/video/VideoAdButtonStage.h"
#include "stage/StageModeManager.h"

namespace scenes {

namespace {

std::optional<bubble::BoardSetup>& PendingSetup() {
  static std::optional<bubble::BoardSetup> setup;
  return setup;
}

bool& DisplayOn() {
  static bool on = true;
  return on;
}

engine::ResetForTests resetStageScene([] {
  PendingSetup().reset();
  DisplayOn() = true;
});

// The presentation's own seed, apart from the board's.
constexpr uint64_t kDisplaySeedMix = 0x9e3779b97f4a7c15ull;
constexpr float kStockTouchSize = 76;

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

void ClearStageBoardSetup() {
  PendingSetup().reset();
}

void SetStageDisplay(bool on) {
  DisplayOn() = on;
}

bubble::BoardSetup StageBoardSetup() {
  if (PendingSetup()) return *PendingSetup();
  // The chosen stage of the current world; the starter stages where a world has no data.
  bubble::BoardSetup s;
  s.worldMode = WorldManager::worldMode;
  s.stageNumber = WorldManager::GetStageNumber();
  if (s.stageNumber <= 0) s.stageNumber = 19;
  s.serverStageNumber = WorldManager::GetStageNumberAsServer();
  s.layout = WorldManager::GetStageData(s.stageNumber - 1, StageData::Blocks);
  std::string moves = WorldManager::GetStageData(s.stageNumber - 1, StageData::TouchTotal);
  if (!s.layout.empty()) {
    std::from_chars(moves.data(), moves.data() + moves.size(), s.moves);
    return s;
  }
  auto data = bubble::LoadStageData(bubble::StarterStagesFile());
  if (!bubble::StageEntry(data, 1, s.moves, s.layout)) s.layout.assign(165, '-');
  return s;
}

void BuildStage(engine::Engine& e) {
  bubble::BoardSetup setup = StageBoardSetup();
  if (setup.seed == 1) setup.seed = e.options().seed;

  engine::UIRoot* ui = engine::UIRoot::Create(e);
  engine::GameObject* back = e.CreateObject("StageBack", &ui->transform());
  back->layer = "UI";
  auto* backSprite = back->AddComponent<engine::UISprite>();
  backSprite->spriteName = "stage_bg";
  // Only the strip above the roof: the board's own back covers the rest, and every full-screen
  // layer costs a software frame a blend of half a million pixels.
  const float top = engine::UIRoot::kManualHeight / 2.0f, roof = bubble::metrics::kRoofY;
  back->transform().localPosition = {0, (top + roof) / 2, 0};
  backSprite->SetDimensions(engine::UIRoot::kManualWidth, static_cast<int>(top - roof) + 8);
  backSprite->depth = -10;

  // The board is of the stage's screen: drawn and touched by its camera, under its windows.
  engine::GameObject* boardObject = e.CreateObject("BubbleManager", &ui->transform());
  boardObject->layer = "UI";
  Child(e, "Wall_Left", boardObject, {-bubble::metrics::kWallX, 0}, "Wall");
  Child(e, "Wall_Right", boardObject, {bubble::metrics::kWallX, 0}, "Wall");
  Child(e, "Roof", boardObject, {0, bubble::metrics::kRoofY}, "Wall");
  Child(e, "Archery", boardObject, bubble::metrics::kNextBubblePos);
  engine::GameObject* stock = Child(e, "Stock", boardObject, bubble::metrics::kNextNextBubblePos);
  Child(e, "RayBubbles", boardObject, {}, "RayBubble");

  engine::GameObject* managerObject = e.CreateObject("StageModeManager");
  managerObject->layer = "UI";

  auto* board = boardObject->AddComponent<BubbleManager>();
  board->setup = setup;
  board->camera = ui->camera();
  board->Bubble5Left = BuildMovesLeftBanner(shell::UiBuilder{e, kStageStyle}, &ui->transform(),
                                            "Bubble5Left", boardObject, "FinishBubble5Left");
  if (DisplayOn())
    board->SetView(
        std::make_unique<bubble::BoardDisplay>(*boardObject, setup.seed ^ kDisplaySeedMix));
  // A tap on the stock bubble trades it with the loaded one.
  auto* touch = stock->AddComponent<engine::UIBoxCollider>();
  touch->size = {kStockTouchSize, kStockTouchSize, 0};
  stock->AddComponent<engine::UIButton>()->onClick.push_back({boardObject, "SwapNextBubble"});
  std::optional<int> moves;
  if (PendingSetup()) moves = setup.moves;
  StageModeManager* play = BuildStagePlay(e, &ui->transform(), managerObject, board, moves);
  // Times each play for the stage statistics; leaving the scene mid-play reports it cut off.
  play->playStatus =
      e.CreateObject("StagePlayStatus")->AddComponent<Zorvan::WebService::StagePlayStatusPuzzle>();
  BuildStageGuides(e, *ui, play, board);
  shop::AddVideoAdButtonStage(e, play);
}

}  // namespace scenes
