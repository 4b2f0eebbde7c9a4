/*
 * Plays up to forty hinted moves on one crowded layout from several seeds, to catch counters that
 * drift or pieces that stick when many gimmicks act together. Each round waits for rest, reads the
 * hint and swaps that pair; the final checks also need rest, because the counters are zero only
 * then.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

// A board full of gimmicks played move after move: it always comes back to rest, its counters
// stay sane and every piece ends at home.
TEST(Soak, GimmickBoardKeepsComingToRest) {
  const std::vector<std::string> layout = {"0012\u2190",     "3d6g0iq0k",      "00!00m000",
                                           "l0&00z0j0",      "0\u82BD00h000",  "\u77F3000n00(0",
                                           "0\u2193000000",  "x0y0\u30EA00b0", "00\u2462000a0",
                                           "0000\u25A00000", "000000000"};
  for (uint64_t seed : {3u, 17u, 29u, 41u, 57u}) {
    BlockBoard b = blocktest::Board(layout, seed);
    int moves = 0;
    for (int m = 0; m < 40; ++m) {
      ASSERT_TRUE(blocktest::RunUntilRest(b, 6000)) << "seed " << seed << " move " << m;
      // A stalemate or a missing hint is a fair end to a run, but more than ten moves must have
      // been made by then.
      if (b.stalemateFlag || b.hintBlockA < 0) break;
      const Block& p = b.blocks[b.hintBlockA];
      const Block& q = b.blocks[b.hintBlockB];
      blocktest::SwapCells(b, p.indexX, p.indexY, q.indexX, q.indexY);
      ++moves;
    }
    EXPECT_GT(moves, 10);
    ASSERT_TRUE(blocktest::RunUntilRest(b, 6000));
    EXPECT_EQ(b.fallTotal, 0);
    EXPECT_EQ(b.swapTotal, 0);
    EXPECT_EQ(b.releaseTotal, 0);
    EXPECT_GE(b.enemyTotal, 0);
    for (const Block& p : b.blocks) {
      EXPECT_EQ(p.status(), Status::Wait);
      EXPECT_FALSE(p.releaseFlag);
      EXPECT_GE(p.type, 0);
      EXPECT_LT(p.type, Total);
    }
  }
}
