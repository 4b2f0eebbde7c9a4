#pragma once
// The block board's rules with no sprite, tween, sound or particle: the grid of pieces, the set-up
// from a layout, the per-frame phase cycle with its counters and watchdogs, swaps and the judge,
// releases, falls and refill, scoring and slow mode, the special releases, hint and reshuffle,
// and the line and square movers. It is a plain value: copying it gives an independent board.
// Driven by Step(frame time) with the frame's pointer given beforehand; it reports hook moments
// through BlockHooks and what the presentation plays through its event list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "blocks/BlockEvents.h"
#include "blocks/BlockGimmicks.h"
#include "blocks/BlockKinds.h"
#include "blocks/BlockPiece.h"
#include "blocks/BlockSetup.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace blocks {

// The frame's primary pointer in board coordinates.
struct BlockPointer {
  bool down = false;  // went down this frame
  bool held = false;
  engine::Vector2 position;
};

// A mover cell registered from the layout.
struct LineBlock {
  int block = -1;  // cell index
  bool moveX = false;
  int move = 0;
};

inline constexpr float kWobbleTime = 0.35f;
inline constexpr float kFallDelay = 0.1f;
// Half the width and height of the area the black holes bounce in.
inline constexpr float kWallX = 240, kWallY = 400;

class BlockBoard {
 public:
  // The swap's glide, the falls' gravity and the room between two boss gauges.
  static constexpr float swapTime = 0.175f;
  static constexpr float gravity = -3000.0f;
  static constexpr float bossGaugeSpanX = 90;

  BlockBoard() = default;

  // ---- set-up
  // Builds a board from a setup (the first creation); false when the setup is unusable.
  bool Create(const BlockSetup& setup, std::string* error = nullptr);
  void Init();
  void CreateBlocks();
  void InitStop() { stopFlag = swapEndFlag = false; }
  void InitSwap() { catchBlock = swapBlock = -1; }
  void InitJudge() {
    judgeFlag = false;
    fallTotal = 0;
  }
  void InitBlockRelease();
  void InitCombo() { comboCount = 0; }
  void InitHint();

  // ---- the frame
  void SetPointer(const BlockPointer& p) { pointer_ = p; }
  void Step(float dt);
  void UpdateSwap(float dt);
  void UpdateJudge(float dt);
  void UpdateBlockRelease(float dt);
  void UpdateCombo();
  void UpdateHint(float dt);
  void UpdateSlow(float dt);
  void UpdatePieces(float dt);
  // No release, fall or swap under way; the board's whole rest test (its effects too) is the
  // manager's CheckFree.
  bool PiecesAtRest() const;
  void SetChangeFlagTrue() { changeFlag = eatBlockBreakFlag = true; }

  // ---- pieces (kind, colour, life, plate, cage)
  void SetType(int cell, int type, bool spriteChangeFlag = true, bool initLifeFlag = true);
  void ChangeBlockColor(int cell, int color);
  void SetLife(int cell, int point);
  void AddLife(int cell, int point) { SetLife(cell, blocks[cell].lifePoint + point); }
  void TypeRandom(int cell);
  void SetPlateLife(int cell, int point);
  void AddPlateLife(int cell, int point);
  // The cage's level (0 open to 3 closed); pieces without a cage ignore it.
  void RebornCount(int cell, int count);
  void SetStatus(int cell, Status s);
  // Shows the door over the cell (a name) or takes it away (empty).
  void SetLockDoorSprite(int cell, const std::string& spriteName);
  bool CheckNotLineMoveType(int cell) const;

  // ---- swap and judge
  void Catch();
  void SwapJudge();
  bool SwapSuccess(int a, int b);
  void BlockSwap(int a, int b, bool spriteChangeFlag = true);
  bool SameCheck(int center) const;
  void Judge();
  void BlockReleaseStartX(int x, int y, int same);
  void BlockReleaseStartY(int x, int y, int same);
  int Nearest(engine::Vector2 p) const;

  // ---- motion
  void SwapStart(int cell, int partner, bool success,
                 engine::EaseType ease = engine::EaseType::easeInOutCubic, bool lineFlag = false,
                 bool lastFlag = false, engine::Vector3 lastPos = {});
  void SwapFinish(int cell);
  // The reset animation: the sprite shrinks away over 2 s, then the piece comes back; the last
  // piece to finish re-colours the board. Whoever starts it sets resetBlockCount.
  void ResetTweenStart(int cell);
  void ResetTweenEnd(int cell);

  // ---- release, fall and refill
  void ReleaseFinish();
  void BlockReleaseAndCreate(int x, int y);
  void RefillSweep();
  void DiagonalSlides();

  // ---- special releases
  void ReleaseTweenStart(int cell, bool specialReleaseFlag = true, bool forcing = false);
  void TypeChangeTweenStart(int cell, int changeType, bool specialReleaseFlag = true);
  void SpecialRelease(int cell);
  bool CheckStone(int cell) const;
  void NineBomb(int cell);
  void SwapCombinations(int cell);
  void ClearBlockTweenStart(int cell);
  void CheckKeyBottom(int cell);

  // ---- scoring and slow mode
  void AddReleaseScore(int cell);
  void SlowStart(float timeScale, float time, bool showGauge = false);
  void ResultAction(bool resultFlag);

  // ---- hint, reach and reshuffle
  bool SameCheckAll();
  bool SetReach();
  bool SetReachAbsolute();
  bool SetReachImmediate(int x, int y);
  // A move to build: the run of the release length from (startX, startY) along (dx, dy), whose
  // block number `gap` is filled by a swap with the block at (sourceX, sourceY).
  struct MovePlan {
    int startX, startY, dx, dy, gap, sourceX, sourceY;
  };
  // Gives the run's blocks and the moving block the anchor's colour and breaks any run that
  // would release at once; false (nothing changed) when the move cannot stand.
  bool CheckSlantingAndSide(int anchor, const MovePlan& plan);
  using Recolourings = std::vector<std::pair<int, int>>;  // cell, colour before
  bool CheckNotExplosionColorAll(const std::vector<int>& keep, int mainColor,
                                 Recolourings& changed);
  bool CheckNotExplosionColor(int cell, int mainColor);
  bool FindHint();
  void CheckSameCheckAndSwapPossibleBlockAdd(int color, int x, int y);
  int CheckSameCheckBlock(int x, int y) const;
  int CheckswapPossible(int x, int y) const;
  std::string DebugBlockColor() const;
  std::vector<int> GetNotExplosionSpecialBlock() const;
  bool SetSpecialBlock();

  // ---- line and square movers
  void AddLineBlock(int cell, bool moveX, int move);
  void AddSquareBlock(int cell, bool moveX, int move);
  bool CheckSquareAndLine(const std::vector<LineBlock>& list, int cell, bool moveX, int move,
                          bool square) const;
  void SetLineSprite();
  void SetLineSpriteX(int y, bool left);
  void SetLineSpriteY(int x, bool up);
  void SetSquareSprite(int catchBlock, bool movex, int move);
  void SetLineSpriteLeftRight(bool left, int cell);
  void SetLineSpriteUpDown(bool up, int cell);
  void SetSquareLineSprite(int cell);
  void LineMove();
  void LineMoveOne(int cell, bool movex, int move);
  void SquareMove(int cell, bool movex, int move);
  void MoveStart(const std::vector<int>& chain);
  void LineSwap(int catchBlock, int swapBlock, bool lastFlag, engine::Vector3 firstPos);

  // ---- lock doors, black holes and boss gauges
  void SetLockDoor(int startBlock, int x, int y, int needScore, doors::LockDoor::LockType lockType,
                   doors::LockDoor::FieldType fieldType);
  void SetLockDoorFinish();
  void CreateLockDoorField(doors::LockDoor& door);
  bool CheckNeighborBlock(const std::vector<int>& a, const std::vector<int>& b) const;
  void ChangeLockDoorFlag(doors::LockDoor& door, bool lockFlag);
  void ChangeLockDoorBlock(doors::LockDoor& door, bool lockFlag);
  void CheckSpriteListParent(const std::string& parent, std::vector<doors::LockFieldSprite>& list);
  std::vector<doors::LockFieldSprite>& RemoveContainsName(
      std::vector<doors::LockFieldSprite>& list);
  void SetBlackHole(int num, int changeType, const std::string& spriteName);
  int CreateBossGauge(const std::string& faceSpriteName, int cell);
  void BreakDoor(int keyCell, int score, doors::LockDoor::LockType type);

  // ---- combo-phase gimmicks
  void ComboPhase();
  bool EatBlockCheck(std::vector<int> eaters, bool eatCreateFrag);
  void CheckEatBlockBreakFlag();
  void BlackHoleMove();
  void UpdateBlackHole(float dt);
  static bool CheckCollisionWallX(BlackHole& hole, float scaleHalf);
  static bool CheckCollisionWallY(BlackHole& hole, float scaleHalf);
  void StartBlackHoleTween(int cell, int blackHole, int changeType);
  // The steps of the black-hole animation, each when the tween before it completes.
  void BlackHoleTweenFirst(int cell);
  void MoveObjectTweenScaleEnd(int cell);
  void BlackHoleTweenRotateEnd(int cell);
  void MoveObjectTweenRotateEnd(int cell);
  void EndBlackHoleTween(int cell);
  void ChangeOtherColorType(int cell);
  // Shrinks the piece's black hole away; no step of the animation asks for it.
  void BlackHoleTweenScaleEnd(int cell);

  // ---- queries
  bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < blockTotalX && y < blockTotalY; }
  int CellIndex(int x, int y) const { return y * blockTotalX + x; }
  Block& block(int x, int y) { return blocks[CellIndex(x, y)]; }
  const Block& block(int x, int y) const { return blocks[CellIndex(x, y)]; }
  const Attribute& kind(int cell) const { return blockAttributeList[blocks[cell].type]; }
  engine::Vector3 CellPosition(int x, int y) const;
  engine::Vector3 CellPosition(int cell) const {
    return CellPosition(blocks[cell].indexX, blocks[cell].indexY);
  }
  // Nothing swaps, falls or releases and no judge is due.
  bool Idle() const;
  // Seconds until the board's own steps change something when nothing moves on it: 0 while
  // anything runs or waits for input on it, else the hint's or the periodic judge's time.
  double SecondsUntilDue() const;
  const std::vector<int>& colorReleaseCounts() const { return colorReleaseCountsValue; }

  void SetHooks(BlockHooks* hooks) { hooks_ = hooks; }
  void SetWallet(BlockWallet* wallet) { wallet_ = wallet; }
  BlockEvents& events() { return events_; }

  // ---- state (names as the board has them)
  BlockSetup setup;
  BlockArt art;
  std::vector<Attribute> blockAttributeList;
  std::vector<Block> blocks;  // row-major: cell y * blockTotalX + x, row 0 at the top
  static std::vector<int> startCreateBlocks;
  int blockTotalX = 9, blockTotalY = 11;
  float blockOffsetX = 10, blockOffsetY = 10;
  float blockCreateHeight = 180;
  int blockColorTotal = 5;
  int blockReleaseCount = 5;
  int addTimeBlockProbability = 0;
  float addTimeBlockBonus = 20;
  bool plateChangeFlag = true;
  int tutorialIndex = -1;
  std::vector<int> tutorialFirstColor;
  std::vector<int> tutorialNextColor;
  int plateTotal = 0;
  int clearBlockATotal = 0, clearBlockBTotal = 0, clearBlockCTotal = 0;
  int clearBlockAExist = 0, clearBlockBExist = 0, clearBlockCExist = 0, clearBlockExist = 0;
  int clearBlockExistMax = 0;
  int enemyTotal = 0, flowerCurrent = 0, flowerNeed = 0, ribbonTotal = 0, loopPlateTotal = 0;
  bool bossFlag = false;
  bool firstCreate = true;
  std::vector<int> reachBlockList, reachColorList;
  int sideReachBlockLeft = -1, sideReachBlockRight = -1;
  int lengthReachBlockUp = -1, lengthReachBlockDown = -1;
  int catchBlock = -1, swapBlock = -1, catchBlockPrev = -1, swapBlockPrev = -1;
  engine::Vector2 catchPos;
  float catchCurve = 0;
  int swapTotal = 0;
  bool judgeFlag = false;
  int fallTotal = 0;
  float fallWaitTime = 0, releaseWaitTime = 0;
  float judgeSpan = 1, judgeTimer = 0;
  float changeTime = 0;
  bool changeFlag = false;
  std::vector<std::function<void()>> blockReleaseFuncs;
  bool releaseFlag = false;
  int releaseFinish = 0, releaseTotal = 0, releaseScore = 0;
  std::vector<int> colorReleaseCountsValue;
  int comboCount = 0;
  bool eatBlockBreakFlag = false;
  int timeBlockBreakFlag = 0;
  float hintTime = 3;
  bool cantSameCheckFlag = true;
  int hintBlockA = -1, hintBlockB = -1;
  std::vector<int> hintBlockAList, hintBlockBList;
  float hintTimer = 0;
  bool hintShown = false;
  int resetBlockCount = 0;
  int reshuffles = 0;  // rests without a move that recoloured the board
  bool stalemateFlag = false, stopFlag = false, swapEndFlag = false;
  bool missionWindowShown = false;  // the stage's mission window covers the board
  float slowTime = 0, slowTimer = 0;
  bool showSlowGauge = false;
  float timeScale = 1;       // the global time scale the slow mode set
  float slowLogoAlpha = 0;   // the slow logo's alpha (starts at 4 and fades)
  float slowGaugeScale = 1;  // the slow gauge's x scale, time left / length
  bool lineFlag = false, userSwapFlag = false, blackHoleFlag = false;
  std::vector<LineBlock> lineBlockList, squareBlockList;
  int keyCreateNum = 0;
  std::vector<doors::LockDoor> lockDoorList;
  std::vector<doors::DoorBlock> doorBlockAll;
  int lockFieldSpriteCount = 0;  // field pictures made (their ids)
  std::vector<BlackHole> blackHoleList;
  int blackHoleNum = 0, blackHoleAnimeNum = 0;
  float blackHoleScaleHalf = 25;  // half the black holes' size
  double engineTime = 0;          // time since the board started (the wander curve reads it)
  std::vector<BossGauge> bossGaugeStore;  // every gauge made (a kind's record points here)
  std::vector<int> bossGauges;            // the gauges in the row, by store index
  // The template block every cell is made like; the black holes spread over the rectangle its
  // place spans with its mirror through the board's centre.
  // Its drawing depths, above the board's lowest, are those of every piece at rest.
  struct BlockBase {
    engine::Vector3 localPosition{-40, 50, 0};
    int spriteDepth = 2, hideSpriteDepth = 3, lineSpriteDepth = 1;
  } blockBase;
  bool japanese = true;  // the player's language decides the stalemate text
  engine::Random random;

 private:
  void Emit(EffectType type, int cell);
  void EmitAs(EffectType type, int cell, int kind);
  void ColourCell(int x, int y);
  bool ScanRunsAt(int x, int y);
  void ApplyTutorialCode(int cell);
  void PlaceStartItems();
  void StepPiece(int cell, float dt);
  void StepBlackHoleAnimation(int cell, float dt);
  void TakeBlackHoleStep(int cell, BlackHoleStep step);
  BlackHole* BlackHoleOf(int cell);
  void LandPiece(int cell);
  void NewBlockInHole(int x, int y);
  void CountNewEnemy(int cell);
  void SideHits(std::vector<int>& deferred);
  void MarkChanged() { changeFlag = eatBlockBreakFlag = true; }
  bool Matches(int cell, int color) const;
  bool RunMember(int cell, int color) const;
  bool Paintable(int cell) const;
  std::vector<int> ReadyRunThrough(int cell, int dx, int dy) const;
  bool Frozen(int cell) const { return blocks[cell].releasePossibleStop; }
  void ShowHint();
  void WithdrawHint();
  int GetAroundBlock(std::vector<int>& chain, int x, int y) const;
  int NeighbourInDirection(int cell, int direction) const;
  bool TakesAutoSwap(int cell) const;
  void LongSwapBurst(int cell);

  BlockPointer pointer_;
  BlockHooks* hooks_ = nullptr;
  BlockWallet* wallet_ = nullptr;
  BlockEvents events_;
};

}  // namespace blocks
