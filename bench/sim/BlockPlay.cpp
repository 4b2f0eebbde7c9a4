/*
 * Plays one block stage in an engine of its own. While the board moves, the loop just runs frames;
 * at rest it scores the neighbouring pairs with Lined and drags one of the best through the
 * BlockManager's pointer, so the move takes the same way as a touch. The totals are read from the
 * board and the stage play at the end.
 */
#include "BlockPlay.h"

#include <vector>

#include "blocks/BlockStagePlay.h"
#include "blocks/BlockStages.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "scenes/SceneList.h"

namespace sim {

namespace {

// How many blocks a swap lines up at once (0: not a move).
int Lined(blocks::BlockBoard& b, int p, int q) {
  if (!b.SwapSuccess(p, q)) return 0;
  b.BlockSwap(p, q, false);
  int n = 0;
  for (int c : {p, q}) {
    const blocks::Block& k = b.blocks[c];
    // A score for ranking moves: with a release count of 3, two blocks look at 7 offsets in 2
    // directions, offset 0 twice, so the result runs from 1 to 29.
    for (int d = -(b.blockReleaseCount); d <= b.blockReleaseCount; ++d) {
      if (b.InGrid(k.indexX + d, k.indexY) && b.SameCheck(b.CellIndex(k.indexX + d, k.indexY))) ++n;
      if (b.InGrid(k.indexX, k.indexY + d) && b.SameCheck(b.CellIndex(k.indexX, k.indexY + d))) ++n;
    }
  }
  // This is the board in play and not a copy, so the trial swap has to be undone.
  b.BlockSwap(p, q, false);
  return n + 1;
}

}  // namespace

BlockStageResult PlayBlockStage(int stage, uint64_t seed, int releaseLength, long frameLimit) {
  BlockStageResult out;
  if (stage < 1 || stage > static_cast<int>(blocks::BlockStages().size())) return out;
  engine::EngineOptions options;
  options.seed = seed;
  engine::Engine e(options);
  scenes::RegisterAll();
  blocks::SetBlockStageNumber(stage);
  if (!e.LoadSceneNow("BlockStage")) return out;
  auto* board = e.FindObjectOfType<BlockManager>();
  auto* play = e.FindObjectOfType<BlockStagePlay>();
  if (!board || !play) return out;
  if (releaseLength > 0) board->setup.blockReleaseCount = releaseLength;
  out.releaseLength = board->setup.blockReleaseCount;
  engine::Random random(seed ^ 0x5bd1e995u);
  e.Frame();
  ++out.frames;
  blocks::BlockBoard& b = board->logic;
  bool restSeen = false;
  while (play->result() == BlockStagePlay::Result::None && out.frames < frameLimit) {
    const bool rest = b.Idle() && !b.cantSameCheckFlag && b.slowTimer <= 0;
    if (!rest) {
      restSeen = false;
      e.Frame();
      ++out.frames;
      continue;
    }
    // A rest is checked once, however many frames it lasts.
    if (!restSeen) {
      restSeen = true;
      if (!b.SameCheckAll() && !b.stalemateFlag) ++out.stuck;
    }
    if (b.stalemateFlag || b.hintBlockA < 0) {
      e.Frame();
      ++out.frames;
      continue;
    }
    // The moves that line up the most; one of them at random.
    std::vector<std::pair<int, int>> best;
    int bestLined = 0;
    for (int p = 0; p < static_cast<int>(b.blocks.size()); ++p) {
      const int x = b.blocks[p].indexX, y = b.blocks[p].indexY;
      // Two directions suffice: the pair (2,3)-(3,3) is reached from (2,3) and not scored again
      // from (3,3).
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        if (!b.InGrid(x + dx, y + dy)) continue;
        const int q = b.CellIndex(x + dx, y + dy);
        const int n = Lined(b, p, q);
        // Scores 3, 5, 5, 4 leave the two fives: a higher score empties the list, an equal one
        // joins it.
        if (n == 0 || n < bestLined) continue;
        if (n > bestLined) best.clear();
        bestLined = n;
        best.emplace_back(p, q);
      }
    }
    if (best.empty()) {
      e.Frame();
      ++out.frames;
      continue;
    }
    auto [p, q] = best[static_cast<size_t>(random.Range(0, static_cast<int>(best.size())))];
    board->SetPointer({true, true, b.CellPosition(p).XY()});
    e.Frame();
    board->SetPointer({false, true, b.CellPosition(q).XY()});
    e.Frame();
    out.frames += 2;
    ++out.shots;
    restSeen = false;
  }
  out.reshuffles = b.reshuffles;
  out.stalemate = b.stalemateFlag;
  // A play cut off by the frame limit still has the result None and counts as a game over.
  out.result = play->result() == BlockStagePlay::Result::Clear ? bubble::PlayResult::Clear
                                                               : bubble::PlayResult::GameOver;
  out.score = play->score();
  out.stars = play->stars();
  out.bonus = play->bonus();
  return out;
}

}  // namespace sim
