#pragma once
// Small block boards for the tests: a layout from a few rows, colours painted over it, and
// helpers to swap two cells through the pointer and to run the board until it rests.
#include <string>
#include <vector>

#include "blocks/BlockBoard.h"
#include "engine/Log.h"

namespace blocktest {

constexpr float kDt = 1.0f / 60;

// Rows of layout characters (ASCII), padded with '0' to the board.
inline std::string Layout(const std::vector<std::string>& rows, int w = 9, int h = 11) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    std::string row = y < static_cast<int>(rows.size()) ? rows[y] : "";
    int chars = 0;
    for (unsigned char c : row) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    for (; chars < w; ++chars) row += '0';
    out += row;
  }
  return out;
}

inline blocks::BlockSetup Setup(const std::vector<std::string>& rows, uint64_t seed = 1,
                                int releaseCount = 3) {
  blocks::BlockSetup s;
  s.hasStage = true;
  s.layout = Layout(rows);
  s.seed = seed;
  s.blockReleaseCount = releaseCount;
  return s;
}

inline blocks::BlockBoard Board(const std::vector<std::string>& rows, uint64_t seed = 1,
                                int releaseCount = 3) {
  engine::Log::SetConsole(false);
  blocks::BlockBoard b;
  b.Create(Setup(rows, seed, releaseCount));
  return b;
}

// A colour per cell: digits set the colour, any other character leaves the cell as it is.
inline void Paint(blocks::BlockBoard& b, const std::vector<std::string>& rows) {
  for (int y = 0; y < static_cast<int>(rows.size()) && y < b.blockTotalY; ++y)
    for (int x = 0; x < static_cast<int>(rows[y].size()) && x < b.blockTotalX; ++x) {
      char c = rows[y][x];
      if (c >= '0' && c <= '9') b.ChangeBlockColor(b.CellIndex(x, y), c - '0');
    }
}

// A board without any run or move: the colours cycle so no two neighbours in a line match and
// no single swap lines up three.
inline std::vector<std::string> Checker() {
  std::vector<std::string> rows;
  for (int y = 0; y < 11; ++y) {
    std::string r;
    for (int x = 0; x < 9; ++x) r += static_cast<char>('0' + (x + 2 * y) % 5);
    rows.push_back(r);
  }
  return rows;
}

// A board from a layout, painted with the colours of Checker() (no run, no move).
inline blocks::BlockBoard CheckerBoard(const std::vector<std::string>& layout = {},
                                       uint64_t seed = 1) {
  blocks::BlockBoard b = Board(layout, seed);
  Paint(b, Checker());
  return b;
}

inline void StepFrames(blocks::BlockBoard& b, int n) {
  for (int i = 0; i < n; ++i) b.Step(kDt * b.timeScale);
}

// Runs until nothing moves, no judge is due and the hint search has run (a few seconds at most).
inline bool RunUntilRest(blocks::BlockBoard& b, int maxFrames = 2000) {
  for (int i = 0; i < maxFrames; ++i) {
    b.Step(kDt * b.timeScale);
    if (b.Idle() && !b.cantSameCheckFlag && b.slowTimer <= 0) return true;
  }
  return false;
}

// The pointer goes down on one cell and drags onto its neighbour.
inline void SwapCells(blocks::BlockBoard& b, int ax, int ay, int bx, int by) {
  engine::Vector2 from = b.CellPosition(ax, ay).XY();
  engine::Vector2 to = b.CellPosition(bx, by).XY();
  b.SetPointer({true, true, from});
  b.Step(kDt);
  b.SetPointer({false, true, to});
  b.Step(kDt);
  b.SetPointer({});
}

struct RecordingHooks : blocks::BlockHooks {
  std::vector<std::string> calls;
  std::vector<float> scales;
  void SwapSuccess() override { calls.push_back("swap"); }
  void JudgeTiming() override { calls.push_back("judge"); }
  void ComboFinish() override { calls.push_back("combo"); }
  void RestTouchTimeBomb(const std::string& d) override { calls.push_back("bomb" + d); }
  void KindCall(const std::string& m, const std::string&) override { calls.push_back(m); }
  void TimeScale(float s) override { scales.push_back(s); }
  void Stalemate(const std::string& t) override { calls.push_back("stalemate:" + t); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& c : calls) n += c == what ? 1 : 0;
    return n;
  }
};

inline std::string Colours(const blocks::BlockBoard& b) {
  std::string out;
  for (const auto& p : b.blocks)
    out += static_cast<char>('0' + p.blockColor) + std::to_string(p.type) + ",";
  return out;
}

}  // namespace blocktest
