#pragma once
// Small boards for the bubble tests: a layout from a few rows, and helpers to settle a shot.
#include <string>
#include <vector>

#include "bubble/BoardLogic.h"

namespace bubbletest {

inline std::string Layout(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& r : rows) {
    std::string row = r;
    row.resize(bubble::metrics::kColumns, '-');
    out += row;
  }
  out.resize(bubble::metrics::kCells, '-');
  return out;
}

struct RecordingHooks : bubble::BoardHooks {
  std::vector<std::string> calls;
  int scoreTotal = 0;
  void InitTutorial() override { calls.push_back("InitTutorial"); }
  void ShootSuccess() override { calls.push_back("ShootSuccess"); }
  void CollectFinish() override { calls.push_back("CollectFinish"); }
  void DiamondEnd() override { calls.push_back("DiamondEnd"); }
  void Score(int v) override { scoreTotal += v; }
};

inline bubble::BoardLogic Board(const std::vector<std::string>& rows, uint64_t seed = 1) {
  bubble::BoardLogic b;
  bubble::BoardSetup s;
  s.layout = Layout(rows);
  s.seed = seed;
  b.CreateBubbles(s);
  return b;
}

// Settles a shot of the given colour next to (x, y) as a contact with those flags would, and
// runs the release step.
inline void SettleNextTo(bubble::BoardLogic& b, int color, int x, int y, bool sameLine,
                         bool right) {
  b.nextBubble.bubbleColor = color;
  b.bShoot = true;
  b.correctBubble(x, y, sameLine, right);
  b.Step(1.0f / 60);
}

// Runs frames until the board is idle again (at most a few seconds).
inline void RunUntilIdle(bubble::BoardLogic& b) {
  for (int i = 0; i < 600 && !b.Idle(); ++i) b.Step(1.0f / 60);
}

}  // namespace bubbletest

namespace bubbletest {

// Fires straight at the centre of cell (x, y) and plays the shot to its end.
inline void FireAt(bubble::BoardLogic& b, int x, int y) {
  engine::Vector2 dir =
      (bubble::metrics::CellPosition(x, y) - bubble::metrics::kNextBubblePos).Normalized();
  b.FireDirection(dir);
  RunUntilIdle(b);
}

inline int CountEvents(const bubble::BoardLogic& b, bubble::EventType type, int x, int y) {
  int n = 0;
  for (const auto& e : const_cast<bubble::BoardLogic&>(b).events()) {
    if (e.type == type && e.x == x && e.y == y) ++n;
  }
  return n;
}

}  // namespace bubbletest
