#pragma once
// The bubble board's rules, with no sprite, tween, sound or particle: the grid and its cells,
// the layout parser, the shooter queue, aiming and the guide, the flight, matching, falling,
// the special bubbles, countdowns and the release cycle with its scoring. It is a plain value:
// copying it gives an independent board (the simulated player tries shots on copies).
// Driven by Step(frame time) with the frame's touch given beforehand; it reports hook moments
// through BoardHooks and what the presentation draws through its event list.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bubble/BoardCell.h"
#include "bubble/BoardEvents.h"
#include "bubble/BoardGeometry.h"
#include "bubble/BoardSetup.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace bubble {

struct ShooterBubble {
  int bubbleColor = 0;
  bool shown = false;
};

// The frame's first touch in board coordinates.
struct BoardTouch {
  bool present = false;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  engine::Vector2 position;
};

class BoardLogic {
 public:
  BoardLogic();

  // ---- building (layout, items, guide budget, queue)
  bool CreateBubbles(const BoardSetup& setup);
  void SetOtherBlock(char data, int x, int y);
  void SetRandomBubbles();
  void SetItem();

  // ---- the frame
  void SetTouch(const BoardTouch& touch) { touch_ = touch; }
  void Step(float dt);

  // ---- queue and star bubble
  void initNextBubble();
  void SupplementNextBubble();
  void SetNextBubble();
  void SwapNextBubble();
  void SetStarBubble();
  void UnSetStarBubble();

  // ---- aiming
  void Catch();
  void updateRay();
  // Marks the bubble the guide path ends on and which side of it the shot touches.
  void checkHitBubble(const SweepHit& hit);
  void invisibleRay();
  bool InAngleWindow(float a) const;
  // Fires along a direction at once, as a release inside the window does (the simulated player
  // and tests use it).
  void FireDirection(engine::Vector2 dir);

  // ---- flight and attachment
  void updateFlight(float dt);
  void correctBubble(int x, int y, bool bSameLine, bool bRight);
  void checkBubbleStart(int x, int y);

  // ---- matching and falling
  void checkBubble(int x, int y, int color);
  void checkBubbleState(int x, int y, int color);
  void releaseBubble();
  void checkBreak(int x, int y);
  void checkBubbleBreak(int x, int y);
  void checkBubbleColorful(int x, int y);
  void checkBubbleColorfulState(int x, int y);
  void CheckCeilingStart();
  void checkCeilingAll();
  void checkCeiling(int x, int y);
  void checkCeilingState(int x, int y);
  void releaseBubbleCeiling();
  void releaseBubbleOne(int x, int y);
  void releaseBubbleCeilingOne(int x, int y);
  void stoneBreakOne(int x, int y);
  void colofulBreakOne(int x, int y);

  // ---- specials
  bool SetSpechialBubbleFunc(int x, int y);
  void checkBomb(int x, int y);
  void checkBombBreak(int x, int y);
  void checkWidthBreak(int y);
  void checkHeightBreak(int x);
  void checkSameColorBreak(int color);
  void checkGrowthBubble(bool bSameLine, bool bRight);
  void GrowthBubble(int x, int y);
  void checkWidthCreate(int y);
  void checkHeightCreate(int x, int y);

  // ---- countdowns and spawners; true when a blast or a vanished skull changed the hold
  bool SetTimeLimitBubbles();
  bool checkRandomRotationAndCreateBother(int x, int y);
  bool checkRandomRotationAndCreateBase(int x, int y);
  bool CheckBubbleActiveAndCreateBother(int x, int y);
  bool CheckBubbleActiveAndCreateBase(int x, int y);
  void SetBaseBubble(int x, int y);
  int GetRandomBubbles(int fallback);

  // ---- effects: the change or pop effect of a cell, the loaded bubble's star effect
  void playParticle(int x, int y) { Emit(EventType::Particle, x, y); }
  void playParticleNextBubble() { Emit(EventType::StarParticle); }

  // ---- release cycle
  void updateRelease();
  void addScore(int addValue);

  // ---- queries
  BoardCell& cell(int x, int y) { return bubbles[CellIndex(x, y)]; }
  const BoardCell& cell(int x, int y) const { return bubbles[CellIndex(x, y)]; }
  // The six neighbours in the fixed order left, right, upper left, lower left, upper right,
  // lower right; a neighbour outside the grid reads as (-1, -1).
  static std::array<std::pair<int, int>, 6> Neighbours(int x, int y);
  static std::pair<int, int> Neighbour(int x, int y, int direction);
  int PresentColors(std::array<int, kNormalBubbleNum>& out) const;
  bool Idle() const;  // no shot, no pending release or checks
  bool awaitingChecks() const { return awaitingChecks_; }
  engine::Vector2 shotPosition() const { return shotPos_; }
  bool shotFlying() const { return flying_; }
  const ShotPath& aimPath() const { return aimPath_; }
  const ShotPath& flightPath() const { return flightPath_; }
  int score() const { return score_; }

  void SetHooks(BoardHooks* hooks) { hooks_ = hooks; }
  void SetWallet(BoardWallet* wallet) { wallet_ = wallet; }
  BoardEvents& events() { return events_; }
  // A copy that reports to nobody and spends nothing (for trying shots).
  BoardLogic Probe() const;

  // ---- state (names as the board has them)
  CellGrid bubbles{};
  ShooterBubble nextBubble, nextNextBubble, nextBubbleBuff;
  std::vector<int> stoneBubbles, randomBubbles, randomBotherBubbles, timeLimitBubbles,
      normalBubbles;  // cell indices
  std::array<int, kKindCount> bubbleNum{};
  int diamondNum = 0;
  int diamondCheckNum = 0;
  int rayBubbleTotal = metrics::kRayBubbleTotal;
  std::vector<engine::Vector2> rayBubbles;  // guide dot positions
  std::vector<bool> rayBubbleShown;
  int cntRayBubble = 0;
  bool reflectFlag = false;
  bool createSuccess = false;
  bool swapFlag = false;
  bool bShoot = false;
  bool starBubbleFlag = false;
  bool stopFlag = false, stopGearFlag = false, continueFlag = false;
  bool informationDialog = false;
  // The moves left as the play counts them (the play manager writes it; the board alone counts
  // nothing): what the star bubble's item record reports.
  int restTouch = 0;
  bool bTouch = false, bTouchUp = false;
  engine::Vector2 touchWorld, direction;
  float angle = 1.5707964f, angleArchery = 1.5707964f;
  int notExplosionTime = -1;
  bool releaseCheckFlag = false;
  bool ballUnderMaxFlag = false;
  // What lost the stage first, so the result can tell the player.
  enum class LossCause { None, BottomRow, Skull, SkullCount };
  LossCause lossCause = LossCause::None;
  void Lose(LossCause cause) {
    if (!ballUnderMaxFlag) lossCause = cause;
    ballUnderMaxFlag = true;
  }
  int countColor = 0, breakColor = 0;
  bool bBothSideUse = true, bInfection = false, bGrowth = false;
  int collBubbleX = -1, collBubbleY = -1;
  int collNextBubbleColor = 0;
  int addScoreValue = 0;
  int bubbleReleaseCount = metrics::kReleaseCount;
  std::array<bool, 4> itemUseFlag{};
  BoardSetup setup;
  engine::Random random;

 private:
  void PlaceCellAsShot(int a, int r, int kind);
  bool TryNeighboursInRandomOrder(int x, int y, bool (BoardLogic::*create)(int, int));
  bool FindFreeCellNear(int x, int y, engine::Vector2 near, int& a, int& r) const;
  void ResolveFlightEnd();
  void LeaveList(std::vector<int>& list, int index);
  void LeaveBotherList(int x, int y);
  void Emit(EventType type, int x = -1, int y = -1);
  void PlaceDots(const ShotPath& path);
  int DrawPresent(int fallback);

  BoardTouch touch_;
  ShotPath aimPath_, flightPath_;
  bool flying_ = false;
  float flightDistance_ = 0;
  engine::Vector2 shotPos_ = metrics::kNextBubblePos;
  engine::Vector2 shotVelocity_;
  bool awaitingChecks_ = false;
  int score_ = 0;
  BoardHooks* hooks_ = nullptr;
  BoardWallet* wallet_ = nullptr;
  BoardEvents events_;
};

}  // namespace bubble
