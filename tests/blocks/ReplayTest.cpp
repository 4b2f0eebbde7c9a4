/*
 * Replays hinted moves and compares the boards they lead to, so that a change which makes play
 * depend on more than the seed and the moves shows up. One test compares whole traces from equal
 * and different seeds; the other drives a full scene through pointer input, with and without a
 * view, and compares the final colours. Both let the board rest before reading the hint, which
 * names the next pair to swap.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"
#include "blocks/BlockTestScene.h"
#include "engine/Engine.h"

using namespace blocks;

namespace {

// Plays `moves` player moves, each the hinted pair, letting the board rest between them; the
// colour and kind of every cell after each move is the trace.
std::vector<std::string> Play(BlockBoard& b, int moves) {
  std::vector<std::string> trace;
  for (int m = 0; m < moves; ++m) {
    // A board that does not come to rest or has no hint ends play early, so the trace can hold
    // fewer than moves + 1 entries.
    if (!blocktest::RunUntilRest(b) || b.hintBlockA < 0) break;
    const Block& a = b.blocks[b.hintBlockA];
    const Block& c = b.blocks[b.hintBlockB];
    blocktest::SwapCells(b, a.indexX, a.indexY, c.indexX, c.indexY);
    trace.push_back(blocktest::Colours(b));
  }
  blocktest::RunUntilRest(b);
  trace.push_back(blocktest::Colours(b));
  return trace;
}

}  // namespace

TEST(Replay, OneSeedPlaysTheSameBoardTwice) {
  BlockBoard a = blocktest::Board({"", "", "k", "", "....i"}, 42);
  BlockBoard b = blocktest::Board({"", "", "k", "", "....i"}, 42);
  auto ta = Play(a, 12);
  auto tb = Play(b, 12);
  // Two plays that both stopped at once would also be equal, so the length is checked: twelve
  // moves give at most 13 entries.
  EXPECT_GE(ta.size(), 10u);
  EXPECT_EQ(ta, tb);
  BlockBoard c = blocktest::Board({"", "", "k", "", "....i"}, 43);
  EXPECT_NE(Play(c, 12), ta);
}

TEST(Replay, SameBoardWithAndWithoutAWindowView) {
  engine::Log::SetConsole(false);
  std::string withView, withoutView;
  for (bool view : {true, false}) {
    engine::EngineOptions opts;
    engine::Engine e(opts);
    BlockSetup s = blocktest::Setup({}, 9);
    BlockTestScene scene = BuildBlockTestScene(e, s, view);
    e.RunFrames(2);
    BlockBoard& b = scene.board->logic;
    for (int m = 0; m < 5; ++m) {
      for (int i = 0; i < 600 && !(b.Idle() && !b.cantSameCheckFlag); ++i) e.Frame();
      ASSERT_GE(b.hintBlockA, 0);
      const Block& p = b.blocks[b.hintBlockA];
      const Block& q = b.blocks[b.hintBlockB];
      // Press on one block, then slide to its partner while still held; a frame in between lets
      // the board see the two states apart.
      scene.board->SetPointer({true, true, b.CellPosition(p.indexX, p.indexY).XY()});
      e.Frame();
      scene.board->SetPointer({false, true, b.CellPosition(q.indexX, q.indexY).XY()});
      e.Frame();
    }
    e.RunFrames(300);
    (view ? withView : withoutView) = blocktest::Colours(b);
    if (view) {
      ASSERT_NE(scene.presenter, nullptr);
      // 9 columns by 11 rows make 99 pieces.
      EXPECT_EQ(scene.presenter->pieces().size(), 99u);
    }
  }
  EXPECT_EQ(withView, withoutView);
}
