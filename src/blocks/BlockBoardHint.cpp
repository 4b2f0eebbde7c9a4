// The board always offers a move: the hint search after every rest and the reshuffle when there
// is none (the guarantee that fresh colours hold a move is in BlockBoardReach.cpp).
#include <algorithm>

#include "blocks/BlockBoard.h"

namespace blocks {

// Finds the possible moves of a resting board, picks one as the hint and shows it after hintTime.
// Any movement withdraws the hint and sets cantSameCheckFlag, which buys exactly one search at the
// next rest; if that search finds nothing, the board is coloured anew and searched again. The
// small cell queries here return a cell index or -1, and the reach lists they feed are what
// SetReach draws its offers from.
void BlockBoard::WithdrawHint() {
  hintBlockA = hintBlockB = -1;
  hintShown = false;
}

// Every move on the board, vertical pairs first; one of them drawn as the hint.
bool BlockBoard::FindHint() {
  hintBlockAList.clear();
  hintBlockBList.clear();
  // Starting at row 1 and looking only upwards tests each vertical pair once; the horizontal loop
  // does the same from column 1 looking left.
  for (int y = 1; y < blockTotalY; ++y)
    for (int x = 0; x < blockTotalX; ++x)
      if (SwapSuccess(CellIndex(x, y), CellIndex(x, y - 1))) {
        hintBlockAList.push_back(CellIndex(x, y));
        hintBlockBList.push_back(CellIndex(x, y - 1));
      }
  for (int y = 0; y < blockTotalY; ++y)
    for (int x = 1; x < blockTotalX; ++x)
      if (SwapSuccess(CellIndex(x, y), CellIndex(x - 1, y))) {
        hintBlockAList.push_back(CellIndex(x, y));
        hintBlockBList.push_back(CellIndex(x - 1, y));
      }
  if (hintBlockAList.empty()) return false;
  // Both lists are filled in step, so one index picks a matching pair.
  int i = random.Range(0, static_cast<int>(hintBlockAList.size()));
  hintBlockA = hintBlockAList[i];
  hintBlockB = hintBlockBList[i];
  hintBlockAList.clear();
  hintBlockBList.clear();
  return true;
}

void BlockBoard::UpdateHint(float dt) {
  // The timer restarts with every movement, so the hint needs hintTime of unbroken rest.
  if (fallTotal != 0 || releaseTotal != 0 || swapTotal != 0) {
    hintTimer = 0;
    cantSameCheckFlag = true;
    WithdrawHint();
    return;
  }
  if (cantSameCheckFlag) {
    if (!FindHint()) {
      for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell)
        if (blocks[cell].type == Normal) Emit(EffectType::TypeChange, cell);
      // The fresh colours hold a move (or the stalemate was declared): search them too, so the
      // rest that follows shows its hint.
      ++reshuffles;
      // The effects above are emitted before this call because it replaces the blocks whose type
      // they were chosen by.
      CreateBlocks();
      FindHint();
    }
    cantSameCheckFlag = false;
  }
  // After a stalemate the second search also finds nothing; the pair stays at -1 and the timer
  // does not run.
  if (hintBlockA < 0) return;
  hintTimer += dt;
  if (hintTimer < hintTime) return;
  hintShown = true;
}

// Same pairs as FindHint, but it stops at the first move and leaves the hint alone, so SetReach
// can call it while trying colours.
bool BlockBoard::SameCheckAll() {
  for (int y = 1; y < blockTotalY; ++y)
    for (int x = 0; x < blockTotalX; ++x)
      if (SwapSuccess(CellIndex(x, y), CellIndex(x, y - 1))) return true;
  for (int y = 0; y < blockTotalY; ++y)
    for (int x = 1; x < blockTotalX; ++x)
      if (SwapSuccess(CellIndex(x, y), CellIndex(x - 1, y))) return true;
  return false;
}

std::string BlockBoard::DebugBlockColor() const {
  std::string out;
  for (int y = 0; y < blockTotalY; ++y) {
    for (int x = 0; x < blockTotalX; ++x) out += std::to_string(block(x, y).blockColor) + ",";
    out += "\n";
  }
  return out;
}

void BlockBoard::CheckSameCheckAndSwapPossibleBlockAdd(int color, int x, int y) {
  int cell = CheckSameCheckBlock(x, y);
  if (cell < 0 || !kind(cell).swapPossible || !blocks[cell].swapPossibleCustom) return;
  // A cell is offered once, with the first colour proposed for it; later colours for the same cell
  // are dropped. The two lists must stay parallel, since SetReach reads and erases both at one
  // index.
  if (std::find(reachBlockList.begin(), reachBlockList.end(), cell) != reachBlockList.end()) return;
  reachBlockList.push_back(cell);
  reachColorList.push_back(color);
}

int BlockBoard::CheckSameCheckBlock(int x, int y) const {
  if (!InGrid(x, y) || blocks.empty()) return -1;
  int cell = CellIndex(x, y);
  return kind(cell).sameCheckFlag ? cell : -1;
}

int BlockBoard::CheckswapPossible(int x, int y) const {
  // The grid test comes before CellIndex, so callers may pass neighbours beyond the edge and get
  // -1. A cell passes only when both its kind and its own swapPossibleCustom allow the swap.
  if (!InGrid(x, y) || blocks.empty()) return -1;
  int cell = CellIndex(x, y);
  return kind(cell).swapPossible && blocks[cell].swapPossibleCustom ? cell : -1;
}

std::vector<int> BlockBoard::GetNotExplosionSpecialBlock() const {
  std::vector<int> out;
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell) {
    const Attribute& k = kind(cell);
    if (!k.swapReleaseTypeSameColorList.empty() || k.lineXReleaseFlag || k.lineYReleaseFlag ||
        k.nineReleaseFlag)
      out.push_back(cell);
  }
  return out;
}

bool BlockBoard::SetSpecialBlock() {
  std::vector<int> normals;
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell)
    if (blocks[cell].type == Normal) normals.push_back(cell);
  // Without a Normal block nothing changes and the caller gets false; the random pick below needs
  // a list that is not empty.
  if (normals.empty()) return false;
  static const int kKinds[4] = {Bomb, LineXRelease, LineYRelease, SameColorRelease};
  int k = kKinds[random.Range(0, 4)];
  TypeChangeTweenStart(normals[random.Range(0, static_cast<int>(normals.size()))], k, false);
  return true;
}

}  // namespace blocks
