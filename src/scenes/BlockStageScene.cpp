#include "scenes/BlockStageScene.h"

#include "blocks/BlockSpriteView.h"
#include "blocks/BlockStagePlay.h"
#include "engine/Engine.h"
#include "engine/SceneRegistry.h"
#include "engine/Tweener.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "shell/MainManager.h"
#include "shell/SceneChrome.h"
#include "shell/UiParts.h"

namespace scenes {

namespace {

namespace ui = shell::ui;

constexpr float kCellPitch = 56;
constexpr float kBoardY = -60;
constexpr uint64_t kViewSeedMix = 0x9e3779b97f4a7c15ull;
const engine::Color kInk{0.3f, 0.2f, 0.15f, 1};

std::string Lang(const char* jp, const char* en) {
  return MainManager::GetLanguageIsJapanese(false) ? jp : en;
}

// The five-moves-left notice: it bounces in, stays a moment and fades, and its fade's end hides
// it through the board.
engine::GameObject* BuildMoves5Left(engine::Engine& e, engine::Transform* root,
                                    engine::GameObject* board) {
  engine::UILabel* label = ui::Label(e, root, "Moves5Left", {0, 40, 0}, 64, {1, 0.45f, 0.3f, 1},
                                     Lang("あと5手！", "5 moves left!"), 440, 60);
  engine::GameObject* o = &label->gameObject();
  auto* scale = o->AddComponent<engine::TweenScale>();
  scale->from = {2, 2, 1};
  scale->duration = 0.6f;
  scale->ease = engine::EaseType::easeOutBounce;
  auto* fade = o->AddComponent<engine::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->startDelay = 1.2f;
  fade->duration = 0.4f;
  fade->onFinished = {"FinishMoves5Left", board, {}};
  o->SetActive(false);
  return o;
}

}  // namespace

void BuildBlockStage(engine::Engine& e) {
  int number = blocks::BlockStageNumber();
  blocks::BlockSetup setup;
  if (!blocks::BlockStageSetup(number, e.options().seed, setup)) {
    number = 1;
    blocks::BlockStageSetup(number, e.options().seed, setup);
  }
  const blocks::BlockStage& stage = blocks::BlockStages()[static_cast<size_t>(number - 1)];
  setup.blockOffsetX = setup.blockOffsetY = kCellPitch;

  engine::UIRoot* root = shell::AddScreen(e, {0.99f, 0.93f, 0.84f, 1});
  engine::Transform* rt = &root->transform();
  ui::Label(e, rt, "StageName", {0, 430, 0}, 30, kInk,
            Lang("ブロック ", "Blocks ") + std::to_string(number) + ": " + stage.name);
  ui::Label(e, rt, "MovesCaption", {-170, 385, 0}, 22, kInk, Lang("のこり手数", "Moves"), 200);
  engine::UILabel* moves = ui::Label(e, rt, "RestTouch", {-170, 345, 0}, 44, kInk, "", 200);
  ui::Label(e, rt, "ScoreCaption", {130, 385, 0}, 22, kInk, Lang("スコア / 目標", "Score / goal"),
            260);
  engine::UILabel* score = ui::Label(e, rt, "Score", {130, 345, 0}, 34, kInk, "", 260);

  engine::GameObject* scale = ui::Node(e, rt, "BlockScale", {0, kBoardY, 0});
  engine::GameObject* boardObject = ui::Node(e, &scale->transform(), "BlockManager");
  auto* board = boardObject->AddComponent<BlockManager>();
  board->setup = setup;
  board->eyeCamera = root->camera();
  board->SetView(
      std::make_unique<blocks::BlockSpriteView>(*boardObject, setup.seed ^ kViewSeedMix));
  board->Moves5Left = BuildMoves5Left(e, rt, boardObject);

  engine::GameObject* playObject = ui::Node(e, rt, "BlockStagePlay");
  auto* play = playObject->AddComponent<BlockStagePlay>();
  play->board = board;
  play->stage = stage;
  play->stageNumber = number;
  play->movesLabel = moves;
  play->scoreLabel = score;
  // A player swap spends a move; a count-down that runs out takes its damage.
  board->swapSuccessCallMethodList.push_back({playObject, "RestTouchDecrement", ""});
  board->restTouchTimeBombCallMethodList.push_back({playObject, "RestTouchDamage", ""});
  engine::Handle<BlockStagePlay> playRef(play);
  board->logic.blockReleaseFuncs.push_back([playRef] {
    if (BlockStagePlay* p = playRef.Get()) p->TakeBatchScore();
  });
  board->openStalemateWindow = [playRef](const std::string& text) {
    if (BlockStagePlay* p = playRef.Get()) p->Stalemate(text);
  };

  // The result: over everything, with a way on from it.
  engine::GameObject* panel = ui::Node(e, rt, "Result");
  engine::GameObject* blocker = ui::Blocker(e, &panel->transform(), "ResultFilter", 90, 0.35f);
  blocker->SetActive(true);
  ui::Sprite(e, &panel->transform(), "ResultWindow", "result_window", {0, 0, 0}, 440, 360, 91);
  play->resultLabel =
      ui::Label(e, &panel->transform(), "ResultText", {0, 70, 0}, 34, kInk, "", 400, 92);
  ui::Button(e, &panel->transform(), "ResultRetry", "button_retry", {-105, -60, 0}, 180, 64, 92,
             playObject, "Retry", Lang("もう一度", "Retry"));
  ui::Button(e, &panel->transform(), "ResultNext", "button_next", {105, -60, 0}, 180, 64, 92,
             playObject, "NextStage", Lang("つぎへ", "Next"));
  ui::Button(e, &panel->transform(), "ResultBack", "button_back", {0, -135, 0}, 180, 56, 92,
             playObject, "Back", Lang("タイトル", "Title"));
  play->resultPanel = panel;
  shell::AddBackKey(e);
}

void RegisterBlockStages() {
  engine::SceneRegistry::Register("BlockStage", BuildBlockStage);
  for (int n = 1; n <= static_cast<int>(blocks::BlockStages().size()); ++n)
    engine::SceneRegistry::Register("BlockStage" + std::to_string(n), [n](engine::Engine& e) {
      blocks::SetBlockStageNumber(n);
      BuildBlockStage(e);
    });
}

}  // namespace scenes
