// The board stands from a stage layout: the kind table, one piece per cell, the layout
// characters, colours without ready-made runs, start items and the one-move guarantee.
#include "blocks/BlockBoard.h"
#include "blocks/BlockLayout.h"
#include "engine/ResetForTests.h"
#include "foundation/Debug.h"

namespace blocks {

// Turns a BlockSetup into a filled grid. Create copies the settings and checks the size, then Init
// fills the cells before it resets the swap, judge, release and hint state. While firstCreate is
// set, CreateBlocks also builds the kind table, decodes the layout and locks the doors; a later
// call keeps the kinds and renews colours and cell state. ColourCell draws again as long as
// ScanRunsAt finds a ready run to the left or above. startCreateBlocks is static, so its items
// wait outside any one board until PlaceStartItems empties it.
std::vector<int> BlockBoard::startCreateBlocks;
static engine::ResetForTests resetStartBlocks([] { BlockBoard::startCreateBlocks.clear(); });

bool BlockBoard::Create(const BlockSetup& s, std::string* error) {
  setup = s;
  art = s.art;
  random.Seed(s.seed);
  blockTotalX = s.blockTotalX;
  blockTotalY = s.blockTotalY;
  // An endless board is 9 by 9 whatever the setup asks for, and since the size is replaced before
  // the range check, a setup of 0 by 0 passes here.
  if (s.endless) blockTotalX = blockTotalY = 9;
  if (blockTotalX < 1 || blockTotalY < 1 || blockTotalX > 64 || blockTotalY > 64) {
    if (error) *error = "board size out of range";
    Debug::LogError("board size out of range");
    return false;
  }
  blockOffsetX = s.blockOffsetX;
  blockOffsetY = s.blockOffsetY;
  blockReleaseCount = s.blockReleaseCount;
  blockColorTotal = s.blockColorTotal < 1 ? 1 : s.blockColorTotal;
  addTimeBlockProbability = s.addTimeBlockProbability;
  addTimeBlockBonus = s.addTimeBlockBonus;
  hintTime = s.hintTime;
  clearBlockATotal = s.clearBlockATotal;
  clearBlockBTotal = s.clearBlockBTotal;
  clearBlockCTotal = s.clearBlockCTotal;
  clearBlockExistMax = s.clearBlockExistMax;
  blockBase.localPosition = CellPosition(0, 0);
  Init();
  return !blocks.empty();
}

void BlockBoard::Init() {
  CreateBlocks();
  InitStop();
  InitSwap();
  InitJudge();
  InitBlockRelease();
  InitCombo();
  InitHint();
}

void BlockBoard::InitBlockRelease() {
  releaseFlag = false;
  releaseFinish = releaseTotal = releaseScore = 0;
  for (size_t i = 0; i < art.spriteNamesValue.size(); ++i) colorReleaseCountsValue.push_back(0);
}

void BlockBoard::InitHint() {
  WithdrawHint();
  hintTimer = 0;
}

void BlockBoard::CreateBlocks() {
  const bool first = firstCreate;
  if (first) blockAttributeList = BuildAttributeList(art, addTimeBlockProbability);
  const bool stage = setup.hasStage;
  std::vector<char32_t> layout;
  if (first && stage) {
    std::string err;
    if (!DecodeLayout(setup.layout, layout, &err)) Debug::LogError(err);
    if (layout.size() < static_cast<size_t>(blockTotalX * blockTotalY) && !layout.empty())
      Debug::LogError("layout holds " + std::to_string(layout.size()) + " characters, the board " +
                      std::to_string(blockTotalX * blockTotalY));
  }
  if (blocks.empty()) blocks.resize(static_cast<size_t>(blockTotalX * blockTotalY));
  if (stage && first) {
    if ((clearBlockATotal >= 1 || clearBlockBTotal >= 1 || clearBlockCTotal >= 1) &&
        clearBlockExistMax < 1)
      clearBlockExistMax = 1;
    enemyTotal = flowerCurrent = flowerNeed = ribbonTotal = 0;
    tutorialIndex = setup.tutorialIndex;
    if (setup.tutorialFirstColor) tutorialFirstColor = *setup.tutorialFirstColor;
    tutorialNextColor = setup.tutorialNextColor ? *setup.tutorialNextColor : std::vector<int>{};
    // Without a list of first colours, -1 sends ColourCell to random colours.
    if (!setup.tutorialFirstColor) tutorialIndex = -1;
  }
  reachBlockList.clear();
  reachColorList.clear();
  // Rows go by rising y and cells by rising x because ScanRunsAt looks only left and up, at cells
  // this pass has already visited.
  for (int y = 0; y < blockTotalY; ++y) {
    for (int x = 0; x < blockTotalX; ++x) {
      const int cell = CellIndex(x, y);
      Block& b = blocks[cell];
      b.indexX = x;
      b.indexY = y;
      b.releaseFlag = false;
      b.statusValue = Status::Wait;
      b.blockPosValue = {};
      b.swapTimer = 0;
      // The kind comes before the colour: ColourCell reads its sprite count and onlyColor to
      // decide whether to draw at all.
      if (first) SetType(cell, Normal, true, true);
      ColourCell(x, y);
      if (first && stage) {
        // A short layout leaves the rest of the board plain Normal blocks.
        size_t i = static_cast<size_t>(cell);
        if (i < layout.size()) ApplyLayoutChar(*this, x, y, layout[i]);
        if (kind(cell).enemyFlag) ++enemyTotal;
      }
    }
  }
  // Start items wait until the layout has set the kinds, so they replace only cells that are still
  // Normal.
  PlaceStartItems();
  if (first) {
    SetLineSprite();
    SetLockDoorFinish();
  }
  firstCreate = false;
  SetReach();
}

// A cell past the end of the list gets code -1. When ApplyTutorialColor returns false, the colour
// is drawn at random instead.
void BlockBoard::ApplyTutorialCode(int cell) {
  int code = cell < static_cast<int>(tutorialFirstColor.size()) ? tutorialFirstColor[cell] : -1;
  if (!ApplyTutorialColor(*this, cell, code)) {
    int n = std::min<int>(blockColorTotal, static_cast<int>(kind(cell).spriteNames.size()));
    ChangeBlockColor(cell, random.Range(0, n));
  }
}

// A kind with fewer than four sprites never matches, even if its stored colour number is equal.
bool BlockBoard::Matches(int cell, int color) const {
  return blocks[cell].blockColor == color && kind(cell).spriteNames.size() >= 4;
}

// One attempt of the colouring at (x, y): true when it forms a ready run. Notes the near-run
// ends and makes the offers of the gaps it sees.
bool BlockBoard::ScanRunsAt(int x, int y) {
  const int cell = CellIndex(x, y);
  const int color = blocks[cell].blockColor;
  const int R = blockReleaseCount;
  sideReachBlockLeft = lengthReachBlockUp = -1;
  sideReachBlockRight = lengthReachBlockDown = cell;
  if (R < 2) return false;
  bool ready = false;
  int j = 1;
  for (; j <= R - 1; ++j) {
    if (!InGrid(x - j, y) || !Matches(CellIndex(x - j, y), color)) break;
    if (j >= R - 1) ready = true;
    // With R = 3, a match at x - 1 is the end of a near run (j = 1), and one more at x - 2 makes
    // the run ready (j = 2).
    if (j == R - 2) sideReachBlockLeft = CellIndex(x - j, y);
  }
  // The gap case is R - 3 matches, one foreign cell, then the colour again. With R = 3 and A B A
  // ending at x, an A brought in from above or below B completes the run, so those two cells are
  // offered.
  if (j - 1 == R - 3 && j <= R - 1 && InGrid(x - j, y) && InGrid(x - j - 1, y)) {
    int stop = CellIndex(x - j, y);
    if (kind(stop).swapPossible && blocks[stop].swapPossibleCustom &&
        Matches(CellIndex(x - j - 1, y), color)) {
      CheckSameCheckAndSwapPossibleBlockAdd(color, x - j, y + 1);
      CheckSameCheckAndSwapPossibleBlockAdd(color, x - j, y - 1);
    }
  }
  if (ready) return true;
  int i = 1;
  for (; i <= R - 1; ++i) {
    if (!InGrid(x, y - i) || !Matches(CellIndex(x, y - i), color)) break;
    if (i >= R - 1) ready = true;
    if (i == R - 2) lengthReachBlockUp = CellIndex(x, y - i);
  }
  if (i - 1 == R - 3 && i <= R - 1 && InGrid(x, y - i) && InGrid(x, y - i - 1)) {
    int stop = CellIndex(x, y - i);
    if (kind(stop).swapPossible && blocks[stop].swapPossibleCustom &&
        Matches(CellIndex(x, y - i - 1), color)) {
      CheckSameCheckAndSwapPossibleBlockAdd(color, x + 1, y - i);
      CheckSameCheckAndSwapPossibleBlockAdd(color, x - 1, y - i);
    }
  }
  return ready;
}

void BlockBoard::ColourCell(int x, int y) {
  const int cell = CellIndex(x, y);
  for (int attempt = 0;; ++attempt) {
    const Attribute& k = kind(cell);
    if (k.spriteNames.size() < 4 || k.onlyColor != -1) return;
    if (tutorialIndex == -1) {
      int n = std::min<int>(blockColorTotal, static_cast<int>(k.spriteNames.size()));
      ChangeBlockColor(cell, random.Range(0, n));
    } else {
      ApplyTutorialCode(cell);
    }
    if (!ScanRunsAt(x, y)) break;
    // The limit ends the loop when no draw helps, for instance with a fixed tutorial colour. After
    // 101 draws the run is left standing.
    if (attempt >= 100) {
      Debug::LogError("error");
      return;
    }
  }
  const int color = blocks[cell].blockColor;
  auto offer3 = [&](int c, int ax, int ay, int bx, int by, int cx, int cy) {
    CheckSameCheckAndSwapPossibleBlockAdd(c, ax, ay);
    CheckSameCheckAndSwapPossibleBlockAdd(c, bx, by);
    CheckSameCheckAndSwapPossibleBlockAdd(c, cx, cy);
  };
  // A near run can grow at either end. With R = 3 and a pair at x = 4 and 5, the missing places
  // are 3 and 6; place 3 offers x = 2 and the cells above and below itself.
  if (sideReachBlockLeft >= 0) {
    const Block& L = blocks[sideReachBlockLeft];
    if (CheckswapPossible(L.indexX - 1, L.indexY) >= 0)
      offer3(L.blockColor, L.indexX - 2, L.indexY, L.indexX - 1, L.indexY + 1, L.indexX - 1,
             L.indexY - 1);
    if (CheckswapPossible(x + 1, y) >= 0) offer3(color, x + 2, y, x + 1, y + 1, x + 1, y - 1);
  }
  if (lengthReachBlockUp >= 0) {
    const Block& U = blocks[lengthReachBlockUp];
    if (CheckswapPossible(U.indexX, U.indexY - 1) >= 0)
      offer3(U.blockColor, U.indexX, U.indexY - 2, U.indexX - 1, U.indexY - 1, U.indexX + 1,
             U.indexY - 1);
    if (CheckswapPossible(x, y + 1) >= 0) offer3(color, x, y + 2, x - 1, y + 1, x + 1, y + 1);
  }
}

void BlockBoard::PlaceStartItems() {
  // Each item gets up to 1000 random cells and is dropped if none was Normal. The wallet is told
  // only of items that were placed.
  for (int type : startCreateBlocks) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      int cell = CellIndex(random.Range(0, blockTotalX), random.Range(0, blockTotalY));
      if (blocks[cell].type != Normal) continue;
      SetType(cell, type, true, true);
      if (wallet_) wallet_->PayStartItem(type);
      break;
    }
  }
  startCreateBlocks.clear();
}

}  // namespace blocks
