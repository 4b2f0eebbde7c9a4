/*
 * Builds the screen of one block stage and wires its parts together. The head comes first because
 * the board and the play take its labels, then the board, the play that listens to it, and last
 * the result and pause windows, whose buttons call the play by method name. Swaps, releases,
 * run-out count-downs and stalemates travel from the board to the play through the lists and
 * functions filled here. The registered scenes "BlockStageN" store their number before they build,
 * since the builder reads it back.
 */
#include "scenes/BlockStageScene.h"

#include "blocks/BlockSpriteView.h"
#include "blocks/BlockStagePlay.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/SceneRegistry.h"
#include "engine/Tweener.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "scenes/StagePlayParts.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "shell/UiBuilder.h"
#include "stage/HudWidgets.h"

namespace scenes {

namespace {

// The distance between two cells. The clip area, the block offsets and the board effects all take
// it from here, so they stay in step when it changes.
constexpr float kCellPitch = 56;
constexpr float kBoardY = -60;
// The words over the board sit above its pictures, so a piece falling in never covers them.
constexpr int kHeadDepth = 40;
// The result over the board (its filter, frame, words and buttons), the pause window over it.
constexpr int kResultDepth = 90;
// The result uses depths 90 to 92, so the pause window and its contents at 100 to 102 lie over it.
constexpr int kPauseDepth = 100;
// XORed into the board's seed for the sprite view: the view gets a different seed from the board,
// yet the same board seed gives the same view seed again.
constexpr uint64_t kViewSeedMix = 0x9e3779b97f4a7c15ull;
const engine::Color kInk{0.3f, 0.2f, 0.15f, 1};

// The language is read when the text is built, so words already on the screen keep the language
// they were made in.
std::string Lang(const char* jp, const char* en) {
  return MainManager::GetLanguageIsJapanese(false) ? jp : en;
}

}  // namespace

// Pieces fall in from above the board: the board's panel shows them only inside the board and
// the strip of boss gauges over it, never over the moves and the score.
void ClipBoard(engine::GameObject& scale, const blocks::BlockSetup& setup) {
  auto* panel = scale.AddComponent<engine::UIPanel>();
  panel->clipping = true;
  const float height = setup.blockTotalY * kCellPitch;
  const float gauges = 1.15f * kCellPitch;
  // The clip grows upward only. With 8 rows the board is 448 high and the gauge strip 64.4, so the
  // area is 512.4 high with its centre raised by 32.2: its foot stays at -224, the board's own
  // edge, and its top reaches 288.4. The 18 added to the width leaves 9 on each side.
  panel->clipCenter = {0, gauges / 2};
  panel->clipSize = {setup.blockTotalX * kCellPitch + 18, height + gauges};
}

// The pause: the board stops under the window; "Resume" closes it, "Title" leaves the stage.
void BuildPause(const shell::UiBuilder& ui, engine::Transform* rt, engine::GameObject* playObject,
                BlockStagePlay* play) {
  ui.Button(rt, {.name = "PauseButton",
                 .sprite = "menu_gear",
                 .pos = {225, 430, 0},
                 .size = {56, 56},
                 .depth = kHeadDepth,
                 .target = playObject,
                 .method = "Pause"});
  MessageWindow* pause = ui.Popup(rt, {.name = "Pause Window", .depth = kPauseDepth});
  engine::Transform* w = shell::PopupContent(pause);
  ui.Sprite(w, {.name = "PauseFrame",
                .sprite = "dialog_frame",
                .size = {420, 320},
                .depth = kPauseDepth + 1});
  ui.Label(w, {.name = "PauseText",
               .text = Lang("ポーズ", "Pause"),
               .pos = {0, 95, 0},
               .fontSize = 34,
               .width = 380,
               .depth = kPauseDepth + 2});
  // This button targets the window and not the play: it just closes the popup, and the play is
  // told through the window's close list below.
  ui.Button(w, {.name = "PauseResume",
                .sprite = "button_next",
                .pos = {0, 10, 0},
                .size = {220, 64},
                .depth = kPauseDepth + 2,
                .target = &pause->gameObject(),
                .method = "Close",
                .caption = Lang("つづける", "Resume")});
  ui.Button(w, {.name = "PauseTitle",
                .sprite = "button_back",
                .pos = {0, -80, 0},
                .size = {220, 64},
                .depth = kPauseDepth + 2,
                .target = playObject,
                .method = "Back",
                .caption = Lang("タイトルへ", "To title")});
  // Resuming hangs on the closing of the window rather than on one button, so the play does not go
  // on while the popup is still up. The method is found by its name on the play's object.
  pause->closeFinishMethodList.push_back({playObject, "Resume", ""});
  play->pauseWindow = pause;
}

namespace {

// Carries the two labels that change during play from the head's builder to the board, which takes
// the moves, and to the play, which takes both.
struct BlockHead {
  engine::UILabel* moves;
  engine::UILabel* score;
};

// The stage's name, and its moves and score with their captions.
BlockHead BuildBlockHead(const shell::UiBuilder& ui, engine::Transform* rt, int number,
                         const blocks::BlockStage& stage) {
  ui.Label(rt, {.name = "StageName",
                .text = Lang("ブロック ", "Blocks ") + std::to_string(number) + ": " +
                        Lang(stage.nameJa.c_str(), stage.name.c_str()),
                .pos = {-30, 430, 0},
                .fontSize = 30,
                .width = 400,
                .depth = kHeadDepth});
  ui.Label(rt, {.name = "MovesCaption",
                .text = Lang("のこり手数", "Moves"),
                .pos = {-170, 385, 0},
                .fontSize = 22,
                .width = 200,
                .depth = kHeadDepth});
  // Built without text, like the score below: the play receives both labels and has the numbers to
  // put in them.
  engine::UILabel* moves = ui.Label(rt, {.name = "RestTouch",
                                         .pos = {-170, 345, 0},
                                         .fontSize = 44,
                                         .width = 200,
                                         .depth = kHeadDepth});
  ui.Label(rt, {.name = "ScoreCaption",
                .text = Lang("スコア / 目標", "Score / goal"),
                .pos = {130, 385, 0},
                .fontSize = 22,
                .width = 260,
                .depth = kHeadDepth});
  engine::UILabel* score = ui.Label(
      rt,
      {.name = "Score", .pos = {130, 345, 0}, .fontSize = 34, .width = 260, .depth = kHeadDepth});
  return {moves, score};
}

// The slow mode's panel under the board: the logo that fades as a slow mode starts, the gauge
// of the time left (shrinking toward its left end) and sparkles while it runs. Hidden until then.
void BuildSlowPanel(const shell::UiBuilder& ui, engine::Transform* rt, BlockManager* board) {
  engine::GameObject* panel = ui.Node(rt, {.name = "SlowUI", .pos = {0, -420, 0}});
  // The whole panel hides with this one node, so the parts below need no switching of their own.
  // The board gets the node as slowUI.
  panel->SetActive(false);
  engine::Transform* pt = &panel->transform();
  constexpr int kGaugeWidth = 300;
  ui.Sprite(pt, {.name = "SlowGaugeFrame",
                 .sprite = "slow_gauge_frame",
                 .pos = {60, 0, 0},
                 .size = {kGaugeWidth + 6, 24},
                 .depth = kHeadDepth});
  // The node sits at the bar's left end, 60 - 150 = -90, and the bar is set 150 to the right
  // inside it, which brings its centre back to 60. Scaling the node in x therefore shrinks the bar
  // toward its left end; scaling the bar itself would shrink it toward the middle.
  engine::GameObject* gauge =
      ui.Node(pt, {.name = "SlowGauge", .pos = {60 - kGaugeWidth / 2.0f, 0, 0}});
  ui.Sprite(&gauge->transform(), {.name = "SlowGaugeBar",
                                  .sprite = "slow_gauge_bar",
                                  .pos = {kGaugeWidth / 2.0f, 0, 0},
                                  .size = {kGaugeWidth, 18},
                                  .depth = kHeadDepth + 1});
  board->slowTimeLogo = ui.Sprite(pt, {.name = "SlowTimeLogo",
                                       .sprite = "slow_time_logo",
                                       .pos = {-165, 0, 0},
                                       .size = {130, 52},
                                       .depth = kHeadDepth + 2});
  auto* sparkle = ui.Node(pt, {.name = "SlowParticle", .pos = {60, 0, 0}})
                      ->AddComponent<engine::ParticleEmitter>();
  sparkle->material = "particle_slow";
  sparkle->loop = true;
  sparkle->rate = 12;
  sparkle->burstCount = 6;
  sparkle->lifetime = 0.8f;
  sparkle->speed = 40;
  sparkle->spreadDegrees = 180;
  board->slowParticle = sparkle;
  board->slowUI = panel;
  board->slowGauge = gauge;
}

// The stage's time bar: the block stages count moves, not time, so its bar stays hidden; an
// AddTime block's bonus still shows as "+N" beside the moves, fading.
void BuildTimeGauge(const shell::UiBuilder& ui, engine::Transform* rt, BlockManager* board) {
  engine::GameObject* node = ui.Node(rt, {.name = "TimeGauge", .pos = {-80, 345, 0}});
  auto* gauge = node->AddComponent<TimeGauge>();
  // A gauge with no time to count and stopped from the start; it is here for the board's timeGauge
  // and for the bonus label that addTimeFlag goes with.
  gauge->maxTime = 0;
  gauge->speed = 1;
  gauge->stop = true;
  gauge->addTimeFlag = true;
  engine::GameObject* bar = ui.Node(&node->transform(), {.name = "TimeGaugeBar"});
  bar->SetActive(false);
  gauge->timeGaugeTemplate = bar;
  // The label starts with alpha 0, so nothing shows beside the moves before the first bonus.
  gauge->addTimeLabel = ui.Label(&node->transform(), {.name = "AddTime",
                                                      .fontSize = 30,
                                                      .width = 120,
                                                      .depth = kHeadDepth,
                                                      .color = engine::Color{1, 1, 1, 0}});
  board->timeGauge = gauge;
}

// The board, clipped to its frame, with its effects and the moves-left banner.
BlockManager* BuildBlockBoard(const shell::UiBuilder& ui, engine::UIRoot* root,
                              const blocks::BlockSetup& setup, engine::UILabel* moves) {
  engine::Transform* rt = &root->transform();
  engine::GameObject* scale = ui.Node(rt, {.name = "BlockScale", .pos = {0, kBoardY, 0}});
  // The clip goes on the parent node, so what is built under the board's object is cut at the
  // frame. The banner, the slow panel and the time gauge hang from the screen's root instead and
  // stay whole.
  ClipBoard(*scale, setup);
  engine::GameObject* boardObject = ui.Node(&scale->transform(), {.name = "BlockManager"});
  auto* board = boardObject->AddComponent<BlockManager>();
  board->setup = setup;
  board->eyeCamera = root->camera();
  board->SetView(
      std::make_unique<blocks::BlockSpriteView>(*boardObject, setup.seed ^ kViewSeedMix));
  // Four depths above the block view's own, so the effects are drawn over the pieces.
  blocks::AddBoardEffects(*board, static_cast<int>(kCellPitch),
                          blocks::BlockSpriteView::kDepth + 4);
  board->restTouch = &moves->gameObject();
  // The banner reports its end to the board's object, not to the play, by calling FinishMoves5Left
  // there.
  board->Moves5Left = BuildMovesLeftBanner(ui, rt, "Moves5Left", boardObject, "FinishMoves5Left");
  BuildSlowPanel(ui, rt, board);
  BuildTimeGauge(ui, rt, board);
  return board;
}

// The play that runs the stage, fed by the board's swaps, releases and stalemates.
BlockStagePlay* BuildBlockPlay(const shell::UiBuilder& ui, engine::Transform* rt,
                               BlockManager* board, const BlockHead& head, int number,
                               const blocks::BlockStage& stage) {
  engine::GameObject* playObject = ui.Node(rt, {.name = "BlockStagePlay"});
  auto* play = playObject->AddComponent<BlockStagePlay>();
  play->board = board;
  play->stage = stage;
  play->stageNumber = number;
  play->movesLabel = head.moves;
  // These calls look for their method by name on the play's object, so a renamed method has to be
  // renamed here too.
  play->scoreLabel = head.score;
  // A player swap spends a move; a count-down that runs out takes its damage.
  board->swapSuccessCallMethodList.push_back({playObject, "RestTouchDecrement", ""});
  board->restTouchTimeBombCallMethodList.push_back({playObject, "RestTouchDamage", ""});
  // The functions below are kept by the board, so they hold a handle instead of a bare pointer and
  // do nothing once it gives no play.
  engine::Handle<BlockStagePlay> playRef(play);
  board->logic.blockReleaseFuncs.push_back([playRef] {
    if (BlockStagePlay* p = playRef.Get()) p->TakeBatchScore();
  });
  board->openStalemateWindow = [playRef](const std::string& text) {
    if (BlockStagePlay* p = playRef.Get()) p->Stalemate(text);
  };
  return play;
}

void BuildBlockResult(const shell::UiBuilder& ui, engine::Transform* rt,
                      engine::GameObject* playObject, BlockStagePlay* play) {
  // The result: over everything, with a way on from it.
  engine::GameObject* panel = ui.Node(rt, {.name = "Result"});
  engine::Transform* pt = &panel->transform();
  // The filter is switched on at once, so from then on it shows and hides with the result panel
  // around it. At depth 90 it lies over the board's words at 40 and under the result's own
  // buttons.
  ui.Blocker(pt, {.name = "ResultFilter", .depth = kResultDepth, .alpha = 0.35f})->SetActive(true);
  ui.Sprite(pt, {.name = "ResultWindow",
                 .sprite = "result_window",
                 .size = {440, 360},
                 .depth = kResultDepth + 1});
  play->resultLabel = ui.Label(pt, {.name = "ResultText",
                                    .pos = {0, 70, 0},
                                    .fontSize = 34,
                                    .width = 400,
                                    .depth = kResultDepth + 2});
  ui.Button(pt, {.name = "ResultRetry",
                 .sprite = "button_retry",
                 .pos = {-105, -60, 0},
                 .size = {180, 64},
                 .depth = kResultDepth + 2,
                 .target = playObject,
                 .method = "Retry",
                 .caption = Lang("もう一度", "Retry")});
  ui.Button(pt, {.name = "ResultNext",
                 .sprite = "button_next",
                 .pos = {105, -60, 0},
                 .size = {180, 64},
                 .depth = kResultDepth + 2,
                 .target = playObject,
                 .method = "NextStage",
                 .caption = Lang("つぎへ", "Next")});
  ui.Button(pt, {.name = "ResultBack",
                 .sprite = "button_back",
                 .pos = {0, -135, 0},
                 .size = {180, 56},
                 .depth = kResultDepth + 2,
                 .target = playObject,
                 .method = "Back",
                 .caption = Lang("タイトル", "Title")});
  // The play shows the result through this one node, filter and buttons included.
  play->resultPanel = panel;
}

}  // namespace

void BuildBlockStage(engine::Engine& e) {
  // A fresh profile decides its language here as well, before the first words are written.
  MainManager::InitPreferences();
  int number = blocks::BlockStageNumber();
  // A number outside the list falls back to the first stage: with 20 stages, 0 and 21 both open
  // stage 1. This must come before the lookups below, which index the list with number - 1.
  if (number < 1 || number > static_cast<int>(blocks::BlockStages().size())) number = 1;
  blocks::BlockSetup setup = BlockManager::FromStage(number, e.options().seed);
  const blocks::BlockStage& stage = blocks::BlockStages()[static_cast<size_t>(number - 1)];
  // The cells take the same pitch as the clip area. This has to be set before the board is built,
  // as the setup is copied into it there.
  setup.blockOffsetX = setup.blockOffsetY = kCellPitch;

  engine::UIRoot* root = shell::AddScreen(e, {0.99f, 0.93f, 0.84f, 1});
  engine::Transform* rt = &root->transform();
  const shell::UiBuilder ui{e, {.ink = kInk}};
  BlockHead head = BuildBlockHead(ui, rt, number, stage);
  BlockManager* board = BuildBlockBoard(ui, root, setup, head.moves);
  BlockStagePlay* play = BuildBlockPlay(ui, rt, board, head, number, stage);
  // The buttons of the two windows need the play's object as their target, so both are built after
  // the play.
  engine::GameObject* playObject = &play->gameObject();
  BuildBlockResult(ui, rt, playObject, play);
  BuildPause(ui, rt, playObject, play);
}

void RegisterBlockStages() {
  engine::SceneRegistry::Register("BlockStage", BuildBlockStage);
  // The number is captured by value, so each scene keeps its own: "BlockStage3" sets 3 whenever it
  // is opened. The plain "BlockStage" builds whichever number was set last.
  for (int n = 1; n <= static_cast<int>(blocks::BlockStages().size()); ++n)
    engine::SceneRegistry::Register("BlockStage" + std::to_string(n), [n](engine::Engine& e) {
      blocks::SetBlockStageNumber(n);
      BuildBlockStage(e);
    });
}

}  // namespace scenes
