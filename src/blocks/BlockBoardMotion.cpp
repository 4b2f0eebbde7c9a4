// Every movement happens inside a piece's own cell: the sprite offset leaves home and comes
// back. Swaps ease back over the swap time (a refused one wobbles), falls run under gravity.
#include <cmath>
#include <numbers>

#include "blocks/BlockBoard.h"

namespace blocks {

// Animates pieces as offsets from their home cell, driven by statusValue: Wait does nothing, Swap
// eases or wobbles, Fall integrates gravity. SwapStart and whoever sets Fall raise swapTotal or
// fallTotal, and SwapFinish and LandPiece lower them and raise judgeFlag, so each start needs its
// matching end or the board never comes to rest. A successful swap expects the contents to be
// exchanged already: the piece starts at its partner's position and moves home. Black-hole
// animations run under the Swap status and keep the board waiting in the same way.
void BlockBoard::SwapStart(int cell, int partner, bool success, engine::EaseType ease,
                           bool lineFlag, bool lastFlag, engine::Vector3 lastPos) {
  Block& b = blocks[cell];
  b.swapSuccess = success;
  b.swapBlock = partner;
  engine::Vector3 start = lastFlag ? lastPos : CellPosition(partner);
  engine::Vector3 offset = start - CellPosition(cell);
  ++swapTotal;
  if (success) {
    b.swapEase = ease;
    // A piece that is already swapping is counted, so restarting its swap takes back the increment
    // above; one SwapFinish will follow, not two.
    if (b.statusValue == Status::Swap) --swapTotal;
    // The offset points from the new home to the start. StepPiece scales it by 1 - e, so a start
    // two units to the left is drawn at -2, at -1 when e is 0.5, and at 0 at the end.
    b.swapFrom = offset;
    b.blockPosValue = {offset.x, offset.y, b.blockPosValue.z};
    b.swapTimer = 0;
    b.swapLine = lineFlag;
  } else {
    b.blockPosValue = {0, 0, b.blockPosValue.z};
    b.swapTimer = 0;
  }
  b.statusValue = Status::Swap;
}

void BlockBoard::SwapFinish(int cell) {
  Block& b = blocks[cell];
  // Refused swaps end here too, so a wobble also lowers swapTotal and asks for a judge.
  SetStatus(cell, Status::Wait);
  b.swapTimer = 0;
  b.blockPosValue = {};
  b.swapLine = false;
  b.spriteDepth = blockBase.spriteDepth;
  b.hideSpriteDepth = blockBase.hideSpriteDepth;
  b.lineSpriteDepth = blockBase.lineSpriteDepth;
  b.moveObjectScale = b.defaultScaleMoveObject;
  b.moveObjectRotation = 0;
  b.moveObjectScaleTween.running = b.moveObjectRotateTween.running = false;
  judgeFlag = true;
  --swapTotal;
  SwapCombinations(cell);
}

void BlockBoard::ResetTweenStart(int cell) {
  blocks[cell].resetTimer = 0;
}

void BlockBoard::ResetTweenEnd(int cell) {
  Block& b = blocks[cell];
  // A timer of -1 is off; StepPiece counts from 0 upwards.
  b.resetTimer = -1;
  --resetBlockCount;
  b.releaseFlag = false;
  Emit(EffectType::Particle, cell);
  // Only the last piece to finish goes on to rebuild the board.
  if (resetBlockCount != 0) return;
  CreateBlocks();
  SetStatus(cell, Status::Fall);
  // Goes with the Fall status set above, as StepPiece lowers fallTotal again when the fall ends.
  ++fallTotal;
}

void BlockBoard::LandPiece(int cell) {
  Block& b = blocks[cell];
  // The speed is dropped with the offset, so the next fall starts from rest.
  b.posMoveY = 0;
  b.blockPosValue.y = 0;
  --fallTotal;
  judgeFlag = true;
  SetStatus(cell, Status::Wait);
  if (kind(cell).clearBlockFlag) ClearBlockTweenStart(cell);
  CheckKeyBottom(cell);
}

void BlockBoard::StepPiece(int cell, float dt) {
  Block& b = blocks[cell];
  if (b.resetTimer >= 0) {
    b.resetTimer += dt;
    if (b.resetTimer >= 2.0f) ResetTweenEnd(cell);
  }
  switch (b.statusValue) {
    case Status::Wait:
      return;
    case Status::Swap: {
      if (b.blackHoleAnimeFlag) {
        StepBlackHoleAnimation(cell, dt);
        return;
      }
      b.swapTimer += dt;
      if (b.swapSuccess) {
        float t = std::min(1.0f, b.swapTimer / swapTime);
        float e = engine::Ease(b.swapEase, t);
        b.blockPosValue = {b.swapFrom.x * (1 - e), b.swapFrom.y * (1 - e), b.blockPosValue.z};
        if (t >= 1) SwapFinish(cell);
        return;
      }
      const engine::Vector3 d =
          CellPosition(b.swapBlock < 0 ? cell : b.swapBlock) - CellPosition(cell);
      // Half a sine wave: 0 at the start, 1 at half of kWobbleTime, when the piece lies over its
      // partner's cell, and 0 again at the end. Without a partner the distance is zero and the
      // piece stays put.
      float v = std::sin(b.swapTimer * std::numbers::pi_v<float> / kWobbleTime);
      b.blockPosValue.x = v * d.x;
      b.blockPosValue.y = v * d.y;
      if (b.swapTimer >= kWobbleTime) SwapFinish(cell);
      return;
    }
    case Status::Fall: {
      // An Empty cell has nothing to land, so it only gives its count back.
      if (b.type == Empty) {
        SetStatus(cell, Status::Wait);
        --fallTotal;
        return;
      }
      b.fallWaitTimer -= dt;
      if (b.fallWaitTimer > 0) return;
      // Speed first, then position: with gravity -10 and dt 0.1 the first step gives speed -1 and
      // moves the piece by -0.1. Gravity has to be negative, as the landing test waits for the
      // offset to reach zero from above.
      b.posMoveY += dt * gravity;
      b.blockPosValue.y += b.posMoveY * dt;
      b.blockPosValue.x = 0;
      if (b.indexY < blockTotalY - 1) {
        const Block& below = blocks[CellIndex(b.indexX, b.indexY + 1)];
        // A piece may not sink into the one below: at offset 0.3 over a neighbour still at 0.5 it
        // is lifted to 0.5. Its speed is kept.
        if (below.blockPosValue.y > b.blockPosValue.y) b.blockPosValue.y = below.blockPosValue.y;
      }
      if (b.blockPosValue.y <= 0) LandPiece(cell);
      return;
    }
  }
}

// The black-hole animation runs on the hole's tweens and the piece's own: the hole flies in,
// then both turn half round while the piece shrinks away, and back while it grows back as its
// new kind. Steps reached in one frame are taken in the order their tweens started.
void BlockBoard::StepBlackHoleAnimation(int cell, float dt) {
  Block& b = blocks[cell];
  // Finished steps are collected first and handled after all four tweens have moved, so a tween
  // started by a handler is not advanced by this frame's dt as well. Each tween adds at most one
  // entry.
  BlackHoleStep arrived[4] = {};
  int n = 0;
  if (BlackHole* h = BlackHoleOf(cell)) {
    if (h->moveTween.Step(dt, h->position)) arrived[n++] = h->moveTween.complete;
  }
  if (b.moveObjectScaleTween.Step(dt, b.moveObjectScale))
    arrived[n++] = b.moveObjectScaleTween.complete;
  if (BlackHole* h = BlackHoleOf(cell)) {
    engine::Vector3 turn{0, 0, h->rotation};
    if (h->rotateTween.Step(dt, turn)) arrived[n++] = h->rotateTween.complete;
    h->rotation = turn.z;
  }
  engine::Vector3 turn{0, 0, b.moveObjectRotation};
  if (b.moveObjectRotateTween.Step(dt, turn)) arrived[n++] = b.moveObjectRotateTween.complete;
  b.moveObjectRotation = turn.z;
  for (int i = 0; i < n; ++i) TakeBlackHoleStep(cell, arrived[i]);
}

void BlockBoard::TakeBlackHoleStep(int cell, BlackHoleStep step) {
  switch (step) {
    case BlackHoleStep::BlackHoleTweenFirst:
      BlackHoleTweenFirst(cell);
      break;
    case BlackHoleStep::MoveObjectTweenScaleEnd:
      MoveObjectTweenScaleEnd(cell);
      break;
    case BlackHoleStep::BlackHoleTweenRotateEnd:
      BlackHoleTweenRotateEnd(cell);
      break;
    case BlackHoleStep::MoveObjectTweenRotateEnd:
      MoveObjectTweenRotateEnd(cell);
      break;
    case BlackHoleStep::EndBlackHoleTween:
      EndBlackHoleTween(cell);
      break;
    case BlackHoleStep::None:
      break;
  }
}

// The pieces step bottom row first, so a piece reads the offset its lower neighbour has in
// this frame.
void BlockBoard::UpdatePieces(float dt) {
  for (int y = blockTotalY - 1; y >= 0; --y)
    for (int x = 0; x < blockTotalX; ++x) {
      const int cell = CellIndex(x, y);
      StepPiece(cell, dt);
      // The kind is read after StepPiece, since the step can change it.
      blocks[cell].UpdateParticle(kind(cell), art.particleMaterials);
    }
}

}  // namespace blocks
