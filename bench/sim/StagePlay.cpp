/*
 * Plays a bubble stage through its real scene. The board setup is handed over before the load,
 * then the loop alternates between running frames and letting SimPlayer aim through BubbleManager.
 * It ends when the result window shows or the frame limit is reached, and the figures come from
 * StageModeManager.
 */
#include "StagePlay.h"

#include "bubble/BubbleManager.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "scenes/SceneList.h"
#include "scenes/StageScene.h"
#include "stage/HudWidgets.h"
#include "stage/ResultWindow.h"
#include "stage/StageModeManager.h"

namespace sim {

StageResult PlayStage(const bubble::BoardSetup& setup, uint64_t seed, int maxShots) {
  StageResult out;
  engine::EngineOptions options;
  options.seed = seed;
  engine::Engine e(options);
  scenes::RegisterAll();
  bubble::BoardSetup s = setup;
  s.seed = seed;
  // A setup without a stage number, such as a bare layout, plays as stage 1.
  WorldManager::SetStageNumber(s.stageNumber > 0 ? s.stageNumber : 1);
  scenes::SetStageBoardSetup(s);
  scenes::SetStageDisplay(false);
  bool loaded = e.LoadSceneNow("Stage");
  // Display and setup are shared by every stage load, so both are put back before the load is
  // checked; a failed load leaves nothing behind for the next.
  scenes::SetStageDisplay(true);
  scenes::ClearStageBoardSetup();
  if (!loaded) return out;
  e.Frame();
  auto* board = e.FindObjectOfType<BubbleManager>();
  auto* manager = e.FindObjectOfType<StageModeManager>();
  if (!board || !manager) return out;
  SimPlayer player(seed);
  const long kFrameLimit = 200000;
  auto resultShown = [&] {
    ResultWindow* r = manager->resultWindow.Get();
    return r && r->gameObject().activeSelf();
  };
  while (!resultShown() && out.frames < kFrameLimit) {
    if (manager->resultFlag) {
      // The continue offer: the player declines.
      if (!manager->restTouchChangeFlag && stage::PopupOpen(manager->continueWindow))
        manager->OpenGameOver();
      e.Frame();
      ++out.frames;
      continue;
    }
    if (!board->logic.Idle() || board->logic.stopFlag) {
      e.Frame();
      ++out.frames;
      continue;
    }
    if (out.shots >= maxShots) {
      // The shot limit goes through the manager and not out of the loop, so the play still runs on
      // to its result window.
      manager->Stalemate();
      continue;
    }
    engine::Vector2 dir = player.ChooseDirection(board->logic);
    engine::Vector2 at = bubble::metrics::kNextBubblePos + dir * 200.0f;
    board->AimBegan(at);
    e.Frame();
    board->AimEnded(at);
    e.Frame();
    out.frames += 2;
    if (board->logic.bShoot) ++out.shots;
  }
  // The manager's flag tells a clear from a game over, also when the frame limit ended the loop.
  bool clear = manager->restTouchChangeFlag;
  out.result = clear ? bubble::PlayResult::Clear : bubble::PlayResult::GameOver;
  out.stars = clear ? manager->starTotal : 0;
  // Only moves left earn the bonus: a stage without a move limit counts below zero and gets none.
  out.bonus = clear && manager->restTouchClear > 0
                  ? manager->restTouchClear * StageModeManager::PlusPoint
                  : 0;
  out.score = manager->score ? manager->score.Get()->currentValue : board->logic.score();
  return out;
}

}  // namespace sim
