// Every movement happens inside a piece's own cell: the sprite offset leaves home and comes
// back. Swaps ease back over the swap time (a refused one wobbles), falls run under gravity.
#include <cmath>
#include <numbers>

#include "blocks/BlockBoard.h"

namespace blocks {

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
    if (b.statusValue == Status::Swap) --swapTotal;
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
  SetStatus(cell, Status::Wait);
  b.swapTimer = 0;
  b.blockPosValue = {};
  b.swapLine = false;
  judgeFlag = true;
  --swapTotal;
  SwapCombinations(cell);
}

void BlockBoard::ResetTweenStart(int cell) {
  blocks[cell].resetTimer = 0;
}

void BlockBoard::ResetTweenEnd(int cell) {
  Block& b = blocks[cell];
  b.resetTimer = -1;
  --resetBlockCount;
  b.releaseFlag = false;
  Emit(EffectType::Explosion, cell);
  if (resetBlockCount != 0) return;
  CreateBlocks();
  SetStatus(cell, Status::Fall);
  ++fallTotal;
}

void BlockBoard::LandPiece(int cell) {
  Block& b = blocks[cell];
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
        float t = std::min(1.0f, b.swapTimer / kSwapTime);
        float e = engine::Ease(b.swapEase, t);
        b.blockPosValue = {b.swapFrom.x * (1 - e), b.swapFrom.y * (1 - e), b.blockPosValue.z};
        if (t >= 1) SwapFinish(cell);
        return;
      }
      const engine::Vector3 d =
          CellPosition(b.swapBlock < 0 ? cell : b.swapBlock) - CellPosition(cell);
      float v = std::sin(b.swapTimer * std::numbers::pi_v<float> / kWobbleTime);
      b.blockPosValue.x = v * d.x;
      b.blockPosValue.y = v * d.y;
      if (b.swapTimer >= kWobbleTime) SwapFinish(cell);
      return;
    }
    case Status::Fall: {
      if (b.type == Empty) {
        SetStatus(cell, Status::Wait);
        --fallTotal;
        return;
      }
      b.fallWaitTimer -= dt;
      if (b.fallWaitTimer > 0) return;
      b.posMoveY += dt * kGravity;
      b.blockPosValue.y += b.posMoveY * dt;
      b.blockPosValue.x = 0;
      if (b.indexY < blockTotalY - 1) {
        const Block& below = blocks[CellIndex(b.indexX, b.indexY + 1)];
        if (below.blockPosValue.y > b.blockPosValue.y) b.blockPosValue.y = below.blockPosValue.y;
      }
      if (b.blockPosValue.y <= 0) LandPiece(cell);
      return;
    }
  }
}

// Swallowed and brought back as another kind: the hole flies in (0.5 s), the piece shrinks and
// spins away (0.5 s), changes, and grows back while the hole turns home (0.5 s).
void BlockBoard::StepBlackHoleAnimation(int cell, float dt) {
  Block& b = blocks[cell];
  float before = b.blackHoleTimer;
  b.blackHoleTimer += dt;
  if (b.blackHoleObject >= 0 && b.blackHoleObject < static_cast<int>(blackHoleList.size())) {
    BlackHole& h = blackHoleList[b.blackHoleObject];
    if (h.flying) {
      float t = std::min(1.0f, b.blackHoleTimer / 0.5f);
      float e = engine::Ease(engine::EaseType::easeOutBack, t);
      h.position = h.flyFrom + (h.flyTo - h.flyFrom) * e;
      if (t >= 1) h.flying = false;
    }
  }
  if (before < 1.0f && b.blackHoleTimer >= 1.0f) ChangeOtherColorType(cell);
  if (b.blackHoleTimer >= 1.5f) {
    b.blackHoleAnimeFlag = false;
    b.blackHoleTimer = 0;
    --blackHoleAnimeNum;
    SwapFinish(cell);
  }
}

// The pieces step bottom row first, so a piece reads the offset its lower neighbour has in
// this frame.
void BlockBoard::UpdatePieces(float dt) {
  for (int y = blockTotalY - 1; y >= 0; --y)
    for (int x = 0; x < blockTotalX; ++x) StepPiece(CellIndex(x, y), dt);
}

}  // namespace blocks
