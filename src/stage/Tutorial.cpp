/*
 * Teaches the first two stages with a hint window, a dim and bubbles lifted above it. Init opens
 * the lesson that fits the current stage and hooks methods into the board's and the stage's call
 * lists; those calls and Update then move step_ along until it is back at Dummy. A lesson that is
 * completed is stored in the preferences and not taught again, while Leave ends it without
 * storing. Lifting is done by sprite depth, with the original depths kept in baseDepth_.
 */
#include "stage/Tutorial.h"

#include "bubble/BoardDisplay.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleManager.h"
#include "data/StageData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/Global.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StageServices.h"

namespace {

bool NormalWorld() {
  return WorldManager::worldMode == WorldManager::Mode::Normal;
}

int NormalStars() {
  const std::vector<int>* stars = WorldManager::GetStageStars(WorldManager::Mode::Normal);
  return stars ? static_cast<int>(stars->size()) : 0;
}

void AddOnce(std::vector<CallMethod>& list, engine::GameObject* target, const char* method) {
  // Init may run again on the same board, and a second entry would make the method run twice per
  // event.
  for (const CallMethod& c : list)
    if (c.target.Get() == target && c.methodName == method) return;
  list.push_back({target, method, ""});
}

// Null when there is no board or its view is of another kind, so callers check before lifting
// anything.
bubble::BoardDisplay* Display(BubbleManager* board) {
  return board ? dynamic_cast<bubble::BoardDisplay*>(board->view()) : nullptr;
}

std::string FinishedKey(int stage) {
  return std::string(Tutorial::FinishedKeyPrefix) + std::to_string(stage);
}

}  // namespace

void Tutorial::BindMethods(engine::MethodTable& t) {
  t.Bind("Init", &Tutorial::Init);
  t.Bind("InitTutorial001", &Tutorial::InitTutorial001);
  t.Bind("ComboFinishStage001", &Tutorial::ComboFinishStage001);
  t.Bind("InitTutorial002", &Tutorial::InitTutorial002);
  t.Bind("FinishStage001", &Tutorial::FinishStage001);
  t.Bind("FinishStage002", &Tutorial::FinishStage002);
  t.Bind("JudgeTimingStage001", &Tutorial::JudgeTimingStage001);
  t.Bind("Leave", &Tutorial::Leave);
}

bool Tutorial::Finished(int stage) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Only a stored 1 counts as finished; a missing key, or no engine, reads as not finished.
  return e && e->preferences().GetInt(FinishedKey(stage), 0) == 1;
}

void Tutorial::MarkFinished(int stage) {
  engine().preferences().SetInt(FinishedKey(stage), 1);
}

bool Tutorial::hintShown() {
  MessageWindow* w = messageWindow.Get();
  return w && w->openFlag();
}

bool Tutorial::Playable(int stage) const {
  return NormalWorld() && !StageData::EndlessEventFlag() && WorldManager::GetStageNumber() == stage;
}

void Tutorial::Init() {
  step_ = Step::Dummy;
  CloseHint();
  // Taken before the stage is played, so the clear handlers can tell a first clear from a replay.
  starsAtStart_ = NormalStars();
  if (!NormalWorld() || StageData::EndlessEventFlag()) return;
  InitStage001();
  InitStage002();
}

void Tutorial::InitStage001() {
  if (!Playable(1)) return;
  BubbleManager* board = bubbleManager.Get();
  StageModeManager* stage = stageModeManager.Get();
  bool teach = !Finished(1);
  if (teach) {
    step_ = Step::Stage001;
    OpenHint("バブルを3つ以上つなげましょう", "Let's connect 3 or more bubbles.");
    if (board) {
      AddOnce(board->initTutorialCallMethodList, &gameObject(), "InitTutorial001");
      AddOnce(board->collectFinishCallMethodList, &gameObject(), "ComboFinishStage001");
    }
  }
  // Hooked even when the lesson is already finished, because the clear handler also decides on the
  // record.
  if (stage) AddOnce(stage->clearCallMethodList, &gameObject(), "FinishStage001");
  // If the board is already built, the lifting is done now instead of waiting for its call. The
  // hint must be open by then, as InitTutorial001 does nothing without it.
  if (teach && board && board->logic.createSuccess) InitTutorial001();
}

void Tutorial::InitStage002() {
  if (!Playable(2)) return;
  BubbleManager* board = bubbleManager.Get();
  StageModeManager* stage = stageModeManager.Get();
  bool teach = !Finished(2);
  if (teach) {
    step_ = Step::Stage002;
    OpenHint("バブルを交換しましょう", "Let's replace the bubble.");
    InitStockPos();
    if (board) {
      AddOnce(board->initTutorialCallMethodList, &gameObject(), "InitTutorial002");
      // The same method serves both lists: at the start it lifts the two bubbles, and after a
      // collect it finds out whether they were swapped.
      AddOnce(board->collectFinishCallMethodList, &gameObject(), "InitTutorial002");
    }
  }
  if (stage) AddOnce(stage->clearCallMethodList, &gameObject(), "FinishStage002");
  if (teach && board && board->logic.createSuccess) InitTutorial002();
}

// ---------------------------------------------------------------- the hint and the lifting

void Tutorial::OpenHint(const char* jp, const char* en) {
  if (MessageWindow* w = messageWindow.Get()) {
    w->setText(MainManager::GetLanguageIsJapanese(false) ? jp : en);
    w->modal = false;  // the hint points at what to touch under it
    w->Open();
  }
  if (engine::GameObject* f = fillter.Get()) f->SetActive(true);
  // The callbacks hold a handle and not `this`, so they do nothing once this object is gone.
  // CloseHint does not touch the layer; the first callback simply turns false with the window.
  engine::Handle<Tutorial> self(this);
  // The hint points at what to touch under it, so it lets the touches through.
  // Its window is the layer's; the dim stays with the board, so the lifted bubbles come over it.
  std::vector<engine::Handle<engine::GameObject>> parts;
  if (MessageWindow* w = messageWindow.Get()) parts.emplace_back(&w->gameObject());
  shell::BackKeyLayers::Push({&gameObject(), [self] { return self && self.Get()->hintShown(); },
                              [self] {
                                if (self) self.Get()->Leave();
                              },
                              false, std::move(parts)});
}

void Tutorial::CloseHint() {
  if (MessageWindow* w = messageWindow.Get()) w->Close();
  if (engine::GameObject* f = fillter.Get()) f->SetActive(false);
}

void Tutorial::RaiseSprite(engine::UISprite* s, bool up) {
  if (!s) return;
  // The depth is stored the first time a sprite is seen and later calls reuse it. Lifting a sprite
  // of depth 5 twice gives 5 + kRaise both times, and lowering it gives 5 again.
  auto [it, added] = baseDepth_.try_emplace(s, s->depth);
  s->depth = it->second + (up ? kRaise : 0);
}

void Tutorial::RaiseBubble(Bubble* b, bool up) {
  if (!b) return;
  RaiseSprite(b->sprite.Get(), up);
  RaiseSprite(b->diamondSprite.Get(), up);
}

// The aiming guide and the loaded bubble.
void Tutorial::RaiseShooter(bool up) {
  bubble::BoardDisplay* d = Display(bubbleManager.Get());
  BubbleManager* board = bubbleManager.Get();
  if (!d || !board) return;
  for (int i = 0; i < board->logic.rayBubbleTotal; ++i) RaiseBubble(d->rayBubble(i), up);
  RaiseBubble(d->nextBubble(), up);
}

// `up` is asked about each cell, and a false answer lowers the bubble. One call therefore replaces
// the picture of the previous one, and a rule that is always false clears the board.
void Tutorial::RaiseCells(bool (*up)(int color, bool target, int loaded)) {
  bubble::BoardDisplay* d = Display(bubbleManager.Get());
  BubbleManager* board = bubbleManager.Get();
  if (!d || !board) return;
  int loaded = board->logic.nextBubble.bubbleColor;
  for (int y = 0; y < BubbleManager::bubbleTotalY; ++y) {
    for (int x = 0; x < BubbleManager::bubbleTotalX; ++x) {
      const bubble::BoardCell& c = board->logic.cell(x, y);
      RaiseBubble(d->cellBubble(x, y), up(c.bubbleColor, c.diamondFlag, loaded));
    }
  }
}

void Tutorial::InitStockPos() {
  stockRaised_ = true;
  if (bubble::BoardDisplay* d = Display(bubbleManager.Get()))
    RaiseBubble(d->nextNextBubble(), true);
}

void Tutorial::ResetStockPos() {
  // The flag lets this be called from several endings; without a lift on record it changes
  // nothing.
  if (!stockRaised_) return;
  stockRaised_ = false;
  if (bubble::BoardDisplay* d = Display(bubbleManager.Get()))
    RaiseBubble(d->nextNextBubble(), false);
}

// ---------------------------------------------------------------- stage 1

void Tutorial::InitTutorial001() {
  // Once count is 1 the lesson is moving on to the marked bubbles, and lifting by colour again
  // would spoil that picture.
  if (!hintShown() || count == 1) return;
  RaiseShooter(true);
  RaiseCells([](int color, bool, int loaded) { return color == loaded; });
  InitStockPos();
}

double Tutorial::StepDueIn() const {
  StageModeManager* stage = stageModeManager.Get();
  bool result = stage && stage->resultFlag;
  // The result is out but the hint is still open, so a frame is needed for Update to close it. The
  // cast is there because hintShown is not const.
  if (result && const_cast<Tutorial*>(this)->hintShown()) return 0;
  // Likewise asks for a frame when count shows that UpdateStage001 can go to its second step.
  return step_ == Step::Stage001 && !result && count >= 1 ? 0 : kNever;
}

void Tutorial::UpdateStage001() {
  StageModeManager* stage = stageModeManager.Get();
  if ((stage && stage->resultFlag) || count < 1) return;
  InitUpdateStage001_02();
  step_ = Step::Stage001_02;
}

void Tutorial::InitUpdateStage001_02() {
  StageModeManager* stage = stageModeManager.Get();
  if (stage && stage->resultFlag) return;
  ResetStockPos();
  // Lowers the bubbles lifted for their colour and lifts those with diamondFlag set. The shooter
  // stays lifted until the hint closes.
  RaiseCells([](int, bool target, int) { return target; });
  if (MessageWindow* w = messageWindow.Get())
    w->setText(MainManager::GetLanguageIsJapanese(false)
                   ? "足あとのついたバブルを落としましょう"
                   : "Let's drop the bubble with an after foot");
}

void Tutorial::UpdateStage001_02() {
  // The second hint stays until the next press, which also completes the lesson, whether or not
  // the stage is cleared afterwards.
  if (!hintShown() || !engine().input().GetMouseButtonDown()) return;
  CloseHint();
  RaiseShooter(false);
  RaiseCells([](int, bool, int) { return false; });
  step_ = Step::Dummy;
  MarkFinished(1);
}

// ---------------------------------------------------------------- stage 2

void Tutorial::InitTutorial002() {
  if (!hintShown()) return;
  bubble::BoardDisplay* d = Display(bubbleManager.Get());
  BubbleManager* board = bubbleManager.Get();
  bool swapped = board && board->logic.swapFlag;
  if (d) {
    // Until the swap both bubbles are lifted as the pair to touch; after it the same two lines
    // lower them.
    RaiseBubble(d->nextBubble(), !swapped);
    RaiseBubble(d->nextNextBubble(), !swapped);
  }
  if (!swapped) return;
  // The stock bubble was lowered just above, so the flag is dropped to match and ResetStockPos has
  // nothing to repeat.
  stockRaised_ = false;
  CloseHint();
  step_ = Step::Dummy;
  MarkFinished(2);
}

// ---------------------------------------------------------------- the frame, leaving, clears

void Tutorial::Update() {
  switch (step_) {
    case Step::Stage001:
      UpdateStage001();
      break;
    case Step::Stage001_02:
      UpdateStage001_02();
      break;
    case Step::Stage002:
      UpdateStage002();
      break;
    case Step::Dummy:
      break;
  }
  StageModeManager* stage = stageModeManager.Get();
  // A result ends the hint in whatever step it comes, but does not mark the lesson here; the clear
  // handlers do that.
  if (stage && stage->resultFlag && hintShown()) {
    CloseHint();
    ResetStockPos();
  }
}

void Tutorial::Leave() {
  if (!hintShown()) return;
  CloseHint();
  ResetStockPos();
  RaiseShooter(false);
  RaiseCells([](int, bool, int) { return false; });
  // Lowered without asking stockRaised_, since InitTutorial002 can lift this bubble without
  // setting the flag.
  if (bubble::BoardDisplay* d = Display(bubbleManager.Get()))
    RaiseBubble(d->nextNextBubble(), false);
  // Nothing is marked as finished, so a later Init of the same stage teaches it again unless it
  // has been cleared.
  step_ = Step::Dummy;
}

void Tutorial::Report(const char* category) {
  stage::StageRecords::Post("/history/insertUserAction",
                            {"device_id", Global::deviceId, "action_category", category});
}

// The record goes up on the stage's first clear only: the stars of this clear are stored
// already, so the list has just grown to the stage.
void Tutorial::FinishStage001() {
  MarkFinished(1);
  // Starting with 0 stars and now having 1 sends the record; a replay starts with 1 and sends
  // nothing.
  if (starsAtStart_ < 1 && NormalStars() >= 1) Report("1");
}

void Tutorial::FinishStage002() {
  // The swap lesson may still be open when the stage is cleared, so the stock bubble is lowered
  // here too.
  ResetStockPos();
  MarkFinished(2);
  if (starsAtStart_ < 2 && NormalStars() >= 2) Report("2");
}
