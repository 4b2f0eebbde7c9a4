#pragma once
// One cell's piece. It stays in its cell for the whole stage while its kind, colour, life and
// marks change; swaps, falls and conveyor shifts exchange contents between cells and let the
// sprite travel back home. Pure data: the board applies the rules, the presentation draws it.
#include <algorithm>
#include <string>
#include <vector>

#include "blocks/BlockKinds.h"
#include "engine/Easing.h"
#include "engine/Math.h"

namespace blocks {

enum class Status : int { Wait = 0, Swap = 1, Fall = 2 };

// The steps of the black-hole animation, each reached when the tween before it completes.
enum class BlackHoleStep : int {
  None,
  BlackHoleTweenFirst,
  MoveObjectTweenScaleEnd,
  BlackHoleTweenRotateEnd,
  MoveObjectTweenRotateEnd,
  EndBlackHoleTween,
};

// A tween the board runs itself, so one seed replays the same board with or without a window:
// a value eased from `from` to `to` over `time`; on arrival the board takes the step `complete`.
struct BlockTween {
  bool running = false;
  engine::Vector3 from, to;
  float time = 0, elapsed = 0;
  engine::EaseType ease = engine::EaseType::linear;
  BlackHoleStep complete = BlackHoleStep::None;

  void Start(engine::Vector3 start, engine::Vector3 end, float seconds, engine::EaseType e,
             BlackHoleStep then = BlackHoleStep::None) {
    running = true;
    from = start;
    to = end;
    time = seconds;
    elapsed = 0;
    ease = e;
    complete = then;
  }
  // Advances the tween and writes its value; true on the frame it arrives.
  bool Step(float dt, engine::Vector3& value) {
    if (!running) return false;
    elapsed += dt;
    const float t = time > 0 ? std::min(1.0f, elapsed / time) : 1.0f;
    const float k = engine::Ease(ease, t);
    value = from + (to - from) * k;
    if (t < 1) return false;
    running = false;
    return true;
  }
};

struct Block {
  // Idle animation: the rock's turn and the wobble's and squash's amplitudes.
  static constexpr float waitRotateZ = 15, waitScale1 = 0.055f, waitScale2 = 0.277f,
                         waitScale3 = 0.018f;
  // Pieces a random release reaches besides itself.
  static constexpr int RandomReleaseNum = 7;
  // Each step of the black-hole animation, and the half turn of the hole and the piece.
  static constexpr float blackHoleScaleTime = 0.5f, blackHoleRotValue = 180;
  static constexpr engine::EaseType blackHoleShrinkEase = engine::EaseType::easeOutQuad,
                                    blackHoleGrowEase = engine::EaseType::easeOutBack,
                                    blackHoleTurnEase = engine::EaseType::linear;

  int indexX = 0, indexY = 0;
  Status statusValue = Status::Wait;
  // Swap motion: the running swap exchanged contents (true) or wobbles back (false).
  bool swapSuccess = false;
  float swapTimer = 0;
  int swapBlock = -1;        // cell of the partner of the last swap started here
  engine::Vector3 swapFrom;  // offset the successful swap starts from
  engine::EaseType swapEase = engine::EaseType::easeInOutCubic;
  bool swapLine = false;  // the line marking travels with the sprite
  // Drawing depths above the board's lowest of the sprite, the hidden-state sprite and the line
  // marking; a conveyor's shift lifts the contents it moves over the one that wraps around.
  int spriteDepth = 2, hideSpriteDepth = 3, lineSpriteDepth = 1;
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
  int blackHoleObject = -1;  // the black hole swallowing the piece
  // The piece's own swallowed part: it shrinks and turns away and grows back as the new kind.
  engine::Vector3 moveObjectScale{1, 1, 1};
  float moveObjectRotation = 0;  // degrees about z
  engine::Vector3 defaultScaleMoveObject{1, 1, 1};
  BlockTween moveObjectScaleTween, moveObjectRotateTween;
  // The burst's material (kept by the particle upkeep while it rests) and the resting glow.
  Material particleMaterial;
  Material bonusParticleMaterial;
  bool bonusParticlePlaying = false;
  float resetTimer = -1;  // seconds into the reset animation; -1 when none runs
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
  // The next burst takes the kind's explosion when it has one, else its colour's material.
  void UpdateParticle(const Attribute& kind, const std::vector<Material>& particleMaterials) {
    if (!kind.explosionMaterial.empty())
      particleMaterial = kind.explosionMaterial;
    else if (blockColor >= 0 && blockColor < static_cast<int>(particleMaterials.size()))
      particleMaterial = particleMaterials[static_cast<size_t>(blockColor)];
  }
};

}  // namespace blocks
