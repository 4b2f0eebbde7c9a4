#pragma once
// The scene "Stage" as far as the bubble board needs it: the UI root and camera, the board with
// its walls, roof, launcher and guide dots and its display, the stock bubble's tap, the hook
// lists wired to a stand-in for the stage play manager, and a stand-in heads-up line.
#include "bubble/BoardSetup.h"
#include "bubble/PlayRules.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class BubbleManager;

namespace scenes {

// Receives the board's by-name calls with the names the stage play manager will answer to.
class StagePlaySeam : public engine::Behaviour<StagePlaySeam> {
 public:
  bubble::PlayRules rules;
  int score = 0;
  engine::Handle<engine::GameObject> board;

  // Five moves left shows the board's banner.
  void RestTouchDecrement();
  void RestTouchDamage(const std::string& damage);
  void CheckClear();
  void CheckGameOver();
  void Stalemate();
  void BubbleReleaseBonus();

  static void BindMethods(engine::MethodTable& t);

 private:
  BubbleManager* Board() const;
  void Halt();
};

// The board of the next "Stage" load; until the world model exists it defaults to starter
// stage 1.
void SetStageBoardSetup(const bubble::BoardSetup& setup);
bubble::BoardSetup StageBoardSetup();
// Whether the next "Stage" load draws the board (on by default); tests compare runs without it.
void SetStageDisplay(bool on);

void BuildStage(engine::Engine& engine);

}  // namespace scenes
