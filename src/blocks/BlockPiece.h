#pragma once
// One cell's piece. It stays in its cell for the whole stage while its kind, colour, life and
// marks change; swaps, falls and conveyor shifts exchange contents between cells and let the
// sprite travel back home. Pure data: the board applies the rules, the presentation draws it.
#include <string>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace blocks {

enum class Status : int { Wait = 0, Swap = 1, Fall = 2 };

struct Block {
  int indexX = 0, indexY = 0;
  Status statusValue = Status::Wait;
  // Swap motion: the running swap exchanged contents (true) or wobbles back (false).
  bool swapSuccess = false;
  float swapTimer = 0;
  int swapBlock = -1;        // cell of the partner of the last swap started here
  engine::Vector3 swapFrom;  // offset the successful swap starts from
  engine::EaseType swapEase = engine::EaseType::easeInOutCubic;
  bool swapLine = false;          // the line marking travels with the sprite
  engine::Vector3 blockPosValue;  // sprite offset from the cell's home position
  float posMoveY = 0;             // vertical speed while falling (negative = down)
  float fallWaitTimer = 0;
  bool releaseFlag = false;
  bool xReleaseFlag = false;
  int specialCreateSameXType = -1;
  bool bombReleaseFlag = false;
  bool nineBombFlag = false;
  int type = 0;
  int blockColor = 0;
  int changeType = 0;
  int changeTypeTemp = 0;
  int lifePoint = 1;
  int timeBombCount = -1;
  bool catchForgive = true;
  bool particleFlag = true;
  int plateLife = 0;
  bool plateShown = false;
  bool loopPlateFlag = false;
  bool lock2Flag = false;
  int lock2AngleTypeValue = 0;
  bool lineFlag = false, lineXFlag = false, lineYFlag = false, lineDispFlag = false;
  bool lineXMirror = false, lineYMirror = false;  // arrows turned left / down
  bool squareLine = false;                        // the marking of a ring mover
  bool blackHoleAnimeFlag = false;
  int blackHoleChangeType = 0;
  float blackHoleTimer = 0;
  int blackHoleObject = -1;  // the black hole swallowing the piece
  float resetTimer = -1;     // seconds into the reset animation; -1 when none runs
  bool rebornLockFlag = false;
  int rebornCount = 0;
  bool fallFlagCustom = true, swapPossibleCustom = true;
  bool releasePossibleStop = false, sideReleaseFlagStop = false, sameCheckFlagStop = false;
  bool lockDoorFlag = false;
  std::string lockDoorSprite;  // the door drawn over the cell while it is closed

  Status status() const { return statusValue; }
  const engine::Vector3& blockPos() const { return blockPosValue; }
  bool lock2IsXFlag() const { return lock2AngleTypeValue % 2 == 0; }
  void SetLock2IsXFlag(bool value) {
    if (value != lock2IsXFlag()) lock2AngleTypeValue = (lock2AngleTypeValue + 1) % 4;
  }
  void SetLock2AngleType(int value) { lock2AngleTypeValue = ((value % 4) + 4) % 4; }
  // The direction lock: an even step lets only a partner of the same column through, an odd
  // step only one of the same row.
  bool Lock2SwapSuccessCheck(const Block& partner) const {
    if (!lock2Flag) return true;
    return lock2IsXFlag() ? partner.indexX == indexX : partner.indexY == indexY;
  }
  static bool Lock2SwapSuccessCheck(const Block& a, const Block& b) {
    return a.Lock2SwapSuccessCheck(b) && b.Lock2SwapSuccessCheck(a);
  }
};

}  // namespace blocks
