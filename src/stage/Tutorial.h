#pragma once
// The tutorial of the Normal world's first two stages. Stage 1 asks the player to connect three
// bubbles and then to drop the marked ones, stage 2 to swap the loaded and the stock bubble. It
// draws attention by lifting the bubbles that matter above a dim filter and shows a one-line
// hint; it never steers the board, it hangs by-name hooks on the board's and the stage's lists.
// The first clears of these stages are reported to the game server whether the hints show or
// not. A stage's hints never show again once the player did what they ask (or cleared the
// stage); the back key leaves them for this play without leaving the stage.
#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/UISprite.h"

class BubbleManager;
class Bubble;
class MessageWindow;
class StageModeManager;

class Tutorial : public engine::Behaviour<Tutorial> {
 public:
  // Drawing depth added to what the tutorial lifts above the filter.
  static constexpr int kRaise = 60;
  static constexpr const char* FinishedKeyPrefix = "BubbleTutorialFinished";

  engine::Handle<StageModeManager> stageModeManager;
  engine::Handle<BubbleManager> bubbleManager;
  engine::Handle<MessageWindow> messageWindow;
  engine::Handle<engine::GameObject> fillter;  // the dim behind the lifted bubbles
  int count = 0;

  // The step is Dummy from creation, so the stage play manager's start may call Init in any
  // order with this object's first frame.
  void Update() override;
  double StepDueIn() const override;

  void Init();
  void InitStage001();
  void InitStage002();
  void InitTutorial001();
  void ComboFinishStage001() { ++count; }
  void InitUpdateStage001_02();
  void InitTutorial002();
  void InitStockPos();
  void FinishStage001();
  void FinishStage002();
  void JudgeTimingStage001() {}
  // The back key: the hint closes and the stage goes on without it.
  void Leave();

  // The step that runs each frame.
  enum class Step { Dummy, Stage001, Stage001_02, Stage002 };
  Step step() const { return step_; }
  bool hintShown();
  // A stage's hints were followed to their end once (stage 1 or 2).
  static bool Finished(int stage);

  static void BindMethods(engine::MethodTable& table);

 private:
  bool Playable(int stage) const;
  void OpenHint(const char* jp, const char* en);
  void CloseHint();
  void MarkFinished(int stage);
  void ResetStockPos();
  void RaiseSprite(engine::UISprite* s, bool up);
  void RaiseBubble(Bubble* b, bool up);
  void RaiseShooter(bool up);
  void RaiseCells(bool (*up)(int color, bool target, int loaded));
  void Report(const char* category);
  void UpdateStage001();
  void UpdateStage001_02();
  // The stage-2 hint waits for a swap, which the swap hook handles: nothing to do each frame.
  void UpdateStage002() {}

  Step step_ = Step::Dummy;
  bool stockRaised_ = false;
  int starsAtStart_ = 0;  // the Normal world's cleared stages when the play began
  std::unordered_map<const engine::UISprite*, int> baseDepth_;
};
