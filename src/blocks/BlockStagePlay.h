#pragma once
// One play of a block stage in the scene "BlockStage": the move counter the board's by-name
// lists drive ("RestTouchDecrement" after each player swap, "RestTouchDamage" from count-downs),
// the score and target labels, and the end: a clear once the board rests at the target score
// (the moves left give a bonus), a game over when the moves run out or the board is stalemated.
// The pause holds the board still under its window until the window closes.
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/BlockStages.h"
#include "engine/Component.h"
#include "engine/UILabel.h"
#include "shell/MessageWindow.h"

class BlockStagePlay : public engine::Behaviour<BlockStagePlay> {
 public:
  enum class Result { None, Clear, GameOver };
  static constexpr int kMoveBonus = 100;  // points per move left at a clear

  engine::Handle<BlockManager> board;
  engine::Handle<engine::UILabel> movesLabel, scoreLabel, resultLabel;
  engine::Handle<engine::GameObject> resultPanel;
  engine::Handle<MessageWindow> pauseWindow;
  blocks::BlockStage stage;
  int stageNumber = 1;

  int restTouch() const { return restTouchValue; }
  Result result() const { return result_; }
  bool paused() const { return paused_; }
  int stars() const { return stars_; }
  int bonus() const { return bonus_; }
  // The stage's score: every release batch's points, and the bonus after a clear.
  int score() const { return releaseTotal_ + bonus_; }
  // Run at the end of each release batch (the board's release functions): takes its points.
  void TakeBatchScore();

  void Start() override;
  void Update() override;
  // It follows the board, the keys and its buttons; the board wakes the window when it moves.
  double StepDueIn() const override { return kNever; }

  // By-name operations.
  void RestTouchDecrement();
  void RestTouchDamage(const std::string& damage);
  void Stalemate(const std::string& text);
  void Retry();
  void NextStage();
  void Back();
  // The pause window opens over the board and stops it; its closing (by its button or the back
  // key) lets the board go on.
  void Pause();
  void Resume();
  static void BindMethods(engine::MethodTable& t);

 private:
  void SetRestTouch(int value);
  void OpenScoreDoors();
  void Finish(Result r, const std::string& text);
  void Load(const std::string& scene);
  int restTouchValue = 0;
  bool scoreDoorsDue_ = false;
  int releaseTotal_ = 0;
  Result result_ = Result::None;
  bool paused_ = false;
  int stars_ = 0, bonus_ = 0;
};
