#include "blocks/BlockStagePlay.h"

#include <charconv>

#include "engine/Engine.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"
#include "shell/PlayBackKey.h"
#include "shell/SceneManager2.h"

namespace {

int ParseInt(const std::string& text) {
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

std::string Lang(const char* jp, const char* en) {
  return MainManager::GetLanguageIsJapanese(false) ? jp : en;
}

}  // namespace

void BlockStagePlay::TakeBatchScore() {
  if (const BlockManager* b = board.Get()) releaseTotal_ += b->logic.releaseScore;
  scoreDoorsDue_ = true;
}

// A score door opens once the stage's score reaches its mark; asked outside the board's own
// step, since an opened door may release its door cells.
void BlockStagePlay::OpenScoreDoors() {
  if (!scoreDoorsDue_) return;
  scoreDoorsDue_ = false;
  if (BlockManager* b = board.Get())
    b->logic.BreakDoor(-1, score(), blocks::doors::LockDoor::LockType::Score);
}

void BlockStagePlay::Start() {
  SetRestTouch(stage.moves);
  if (engine::GameObject* p = resultPanel.Get()) p->SetActive(false);
}

void BlockStagePlay::SetRestTouch(int value) {
  restTouchValue = value;
  if (auto* l = movesLabel.Get()) l->setText(std::to_string(value));
}

// A move counts only at the normal speed: a swap made in the slow mode is free.
void BlockStagePlay::RestTouchDecrement() {
  if (engine().time().timeScale() <= 0.9f) return;
  SetRestTouch(restTouchValue - 1);
  if (restTouchValue == 5)
    if (BlockManager* b = board.Get()) b->SetMoves5Left();
}

void BlockStagePlay::RestTouchDamage(const std::string& damage) {
  int v = restTouchValue - ParseInt(damage);
  if (v == 5)
    if (BlockManager* b = board.Get()) b->SetMoves5Left();
  SetRestTouch(v < 0 ? 0 : v);
}

void BlockStagePlay::Stalemate(const std::string& text) {
  Finish(Result::GameOver, text);
}

void BlockStagePlay::Update() {
  // The back key asks first: it opens the pause over the stage in play, as on the bubble stage.
  if (engine().input().GetKeyDown(engine::Key::Escape))
    shell::PlayBackKey(
        engine(), result_ != Result::None, paused_, [this] { Pause(); },
        [this] {
          if (MessageWindow* w = pauseWindow.Get()) w->Close();
        });
  BlockManager* b = board.Get();
  if (!b) return;
  if (auto* l = scoreLabel.Get())
    l->setText(std::to_string(score()) + " / " + std::to_string(stage.target));
  if (result_ != Result::None || paused_) return;
  OpenScoreDoors();
  const blocks::BlockBoard& logic = b->logic;
  // The turn is over once nothing moves, no judge is due and the hint search has run.
  if (!logic.Idle() || logic.cantSameCheckFlag) return;
  if (releaseTotal_ >= stage.target) {
    stars_ = blocks::BlockStageStars(stage, restTouchValue);
    bonus_ = restTouchValue > 0 ? restTouchValue * kMoveBonus : 0;
    Finish(Result::Clear, Lang("クリア！", "Clear!"));
  } else if (restTouchValue <= 0) {
    Finish(Result::GameOver, Lang("手数がなくなりました", "No moves left"));
  }
}

void BlockStagePlay::Finish(Result r, const std::string& text) {
  if (result_ != Result::None) return;
  result_ = r;
  if (BlockManager* b = board.Get()) b->logic.swapEndFlag = true;
  std::string stars;
  for (int i = 0; i < stars_; ++i) stars += "★";
  if (auto* l = resultLabel.Get())
    l->setText(text + (stars.empty() ? "" : " " + stars) + "\n" + Lang("スコア ", "Score ") +
               std::to_string(score()));
  if (engine::GameObject* p = resultPanel.Get()) {
    p->SetActive(true);
    // A window over the board (its glowing pieces stay under the result's dim) that goes on
    // only by its buttons.
    shell::BackKeyLayers::PushOwnSteps(p);
  }
}

void BlockStagePlay::Load(const std::string& scene) {
  if (SceneManager2* m = SceneManager2::instance())
    m->Load(scene);
  else
    engine().LoadScene(scene);
}

void BlockStagePlay::Retry() {
  Load("BlockStage");
}

void BlockStagePlay::NextStage() {
  blocks::SetBlockStageNumber(stageNumber % static_cast<int>(blocks::BlockStages().size()) + 1);
  Load("BlockStage");
}

void BlockStagePlay::Back() {
  Load("Title");
}

void BlockStagePlay::Pause() {
  MessageWindow* w = pauseWindow.Get();
  if (paused_ || result_ != Result::None || !w) return;
  paused_ = true;
  if (BlockManager* b = board.Get()) b->setEnabled(false);
  w->Open();
  shell::BackKeyLayers::PushPopup(w);
}

void BlockStagePlay::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (BlockManager* b = board.Get()) b->setEnabled(true);
}

void BlockStagePlay::BindMethods(engine::MethodTable& t) {
  t.Bind("Pause", &BlockStagePlay::Pause);
  t.Bind("Resume", &BlockStagePlay::Resume);
  t.Bind("RestTouchDecrement", &BlockStagePlay::RestTouchDecrement);
  t.Bind("RestTouchDamage", &BlockStagePlay::RestTouchDamage);
  t.Bind("Retry", &BlockStagePlay::Retry);
  t.Bind("NextStage", &BlockStagePlay::NextStage);
  t.Bind("Back", &BlockStagePlay::Back);
}
