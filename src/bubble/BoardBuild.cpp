// Building the board from a layout: cells, items, guide budget and the first queue.
#include <algorithm>

#include "bubble/BoardLogic.h"
#include "engine/Log.h"

namespace bubble {

using metrics::kColumns;
using metrics::kRows;

// Sizes the dot arrays to the initial budget; CreateBubbles sizes them again for its stage.
BoardLogic::BoardLogic() {
  rayBubbles.assign(rayBubbleTotal, {});
  rayBubbleShown.assign(rayBubbleTotal, false);
}

// The slot number equals the direction passed to Neighbour. Off-grid neighbours keep their slot as
// {-1, -1}, so callers must check before indexing.
std::array<std::pair<int, int>, 6> BoardLogic::Neighbours(int x, int y) {
  std::array<std::pair<int, int>, 6> out;
  for (int d = 0; d < 6; ++d) out[d] = Neighbour(x, y, d);
  return out;
}

// Odd rows sit half a cell to the right, so their diagonal neighbours shift by one column. In row
// y - 1, cell (3, 2) touches columns 2 and 3, while cell (3, 3) touches columns 3 and 4.
std::pair<int, int> BoardLogic::Neighbour(int x, int y, int direction) {
  int xs = x + (y % 2);
  std::pair<int, int> n;
  switch (direction) {
    case 0:
      n = {x - 1, y};
      break;
    case 1:
      n = {x + 1, y};
      break;
    case 2:
      n = {xs - 1, y - 1};
      break;
    case 3:
      n = {xs - 1, y + 1};
      break;
    case 4:
      n = {xs, y - 1};
      break;
    default:
      n = {xs, y + 1};
      break;
  }
  if (!InGrid(n.first, n.second)) return {-1, -1};
  return n;
}

// Packs the colours found at the front of out and returns how many there are; entries past that
// count keep the caller's values.
int BoardLogic::PresentColors(std::array<int, kNormalBubbleNum>& out) const {
  int n = 0;
  for (int c = 0; c < kNormalBubbleNum; ++c) {
    if (bubbleNum[c] >= 1) out[n++] = c;
  }
  return n;
}

// A colour is listed once however many bubbles have it, so the counts do not weight the draw. An
// empty list returns the fallback without using up a random number.
int BoardLogic::DrawPresent(int fallback) {
  std::array<int, kNormalBubbleNum> colors{};
  int n = PresentColors(colors);
  if (n == 0) return fallback;
  return colors[random.Range(0, n)];
}

// A copy to play ahead on: without hooks, wallet or pending events it neither reports to the game
// nor charges the player.
BoardLogic BoardLogic::Probe() const {
  BoardLogic copy = *this;
  copy.hooks_ = nullptr;
  copy.wallet_ = nullptr;
  copy.events_.clear();
  return copy;
}

// Kind and diamond are read from the cell at the time of the call, so emit before changing the
// cell if the event must describe its old state. Off-grid coordinates leave those fields blank.
void BoardLogic::Emit(EventType type, int x, int y) {
  BoardEvent e{type, x, y, 0, false, {}, true};
  if (InGrid(x, y)) {
    e.kind = cell(x, y).bubbleColor;
    e.diamond = cell(x, y).diamondFlag;
    e.position = metrics::CellPosition(x, y);
  }
  events_.push_back(e);
}

// Removes the first match and leaves the list alone when the index is not in it.
void BoardLogic::LeaveList(std::vector<int>& list, int index) {
  auto it = std::find(list.begin(), list.end(), index);
  if (it != list.end()) list.erase(it);
}

void BoardLogic::LeaveBotherList(int x, int y) {
  BoardCell& c = cell(x, y);
  if (!c.randomBotherFlag) return;
  LeaveList(randomBotherBubbles, CellIndex(x, y));
  c.randomBotherFlag = false;
  c.overlay = Overlay::None;
}

namespace {

int GuideDots(const BoardSetup& s) {
  switch (s.worldMode) {
    case WorldMode::Normal: {
      int dots = metrics::kRayBubbleTotal;
      // The last entry that starts at or before the stage wins, so the table must be in ascending
      // order. With entries starting at 10 and 20, stage 15 takes the count of the first.
      for (auto [first, count] : metrics::kRayBubbleStageAndReduce) {
        if (first <= s.stageNumber) dots = count;
      }
      return dots;
    }
    case WorldMode::Difficult:
      return metrics::kRayBubbleTotalDifficult;
    case WorldMode::Event1:
    case WorldMode::Wednesday:
      return metrics::kRayBubbleTotalWednesday;
    default:
      return metrics::kRayBubbleTotal;
  }
}

}  // namespace

// Resets the counts and lists, reads the layout row by row, then fills in what depends on the
// finished grid: random cells, bought items, dot arrays and the first queue.
bool BoardLogic::CreateBubbles(const BoardSetup& s) {
  setup = s;
  restTouch = s.moves;
  // Seeded before any draw below, so the random cells and item places follow from the setup's
  // seed.
  random.Seed(s.seed);
  bubbleNum.fill(0);
  rayBubbleTotal = GuideDots(s);
  if (setup.stageNumber == -1) setup.stageNumber = 1;
  diamondNum = 0;
  stoneBubbles.clear();
  randomBubbles.clear();
  randomBotherBubbles.clear();
  timeLimitBubbles.clear();
  normalBubbles.clear();

  std::string layout = s.layout;
  if (layout.size() < static_cast<size_t>(metrics::kCells)) {
    engine::Log::Warning("bubble board: layout of " + std::to_string(layout.size()) +
                         " characters padded to " + std::to_string(metrics::kCells) +
                         " with empty cells");
    // The layout is read in cell order from the first row, so padding empties the last cells.
    // Characters beyond kCells are not read.
    layout.resize(metrics::kCells, '-');
  }
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      BoardCell& c = cell(x, y);
      c = BoardCell{};
      c.shown = true;  // the template's copy is shown until its character says otherwise
      char ch = layout[CellIndex(x, y)];
      int idx = CellIndex(x, y);
      if (ch == '-') {
        c.shown = false;
      } else if (ch >= '1' && ch <= '5') {
        // Digits count from 1 and kinds from 0: '3' becomes kind 2.
        c.ChangeBubbleColor(ch - '1');
        ++bubbleNum[c.bubbleColor];
        normalBubbles.push_back(idx);
      } else if (ch >= 'a' && ch <= 'e') {
        // Left out of normalBubbles, so SetItem does not replace a bubble that carries a diamond.
        c.ChangeBubbleColor(ch - 'a');
        c.diamondFlag = true;
        c.overlay = Overlay::TargetMark;
        ++diamondNum;
        ++bubbleNum[c.bubbleColor];
      } else if (ch >= 'f' && ch <= 'o') {
        // 'f' to 'j' are whole stones with two lives, 'k' to 'o' cracked ones with one. Both 'h'
        // and 'm' give the stone at offset 2.
        bool cracked = ch >= 'k';
        c.ChangeBubbleColor(kColorStone0 + (cracked ? ch - 'k' : ch - 'f'));
        c.stoneLife = cracked ? 1 : 2;
        // Must follow ChangeBubbleColor, which clears the crack.
        c.cracked = cracked;
        ++bubbleNum[c.bubbleColor];
        // A coloured stone counts under its own kind and under its plain colour as well, so
        // PresentColors sees that colour even when only stones have it.
        ++bubbleNum[StoneColor(c.bubbleColor)];
        stoneBubbles.push_back(idx);
      } else if (ch == '*') {
        c.ChangeBubbleColor(kInert);
        ++bubbleNum[kInert];
      } else if (ch == '+' || ch == 'x') {
        c.ChangeBubbleColor(kGreyStone);
        c.stoneLife = ch == '+' ? 2 : 1;
        c.cracked = ch == 'x';
        ++bubbleNum[kGreyStone];
        stoneBubbles.push_back(idx);
      } else {
        SetOtherBlock(ch, x, y);
      }
    }
  }
  // Waits for the whole grid, since the colours are drawn from the finished counts.
  SetRandomBubbles();
  itemUseFlag = s.itemUse;
  SetItem();
  // Sized after SetItem because the reflection item changes rayBubbleTotal.
  rayBubbles.assign(rayBubbleTotal, {-200.0f, 0.0f});
  rayBubbleShown.assign(rayBubbleTotal, false);
  cntRayBubble = 0;
  angleArchery = 1.5707964f;
  initNextBubble();
  shotPos_ = metrics::kNextBubblePos;
  if (hooks_) hooks_->InitTutorial();
  createSuccess = true;
  return true;
}

// Turns a cell into the special block its character names. Besides the layout pass,
// SetRandomBubbles and SetItem call it on cells already filled, so flags it does not write, such
// as randomBotherFlag, survive.
void BoardLogic::SetOtherBlock(char data, int x, int y) {
  BoardCell& c = cell(x, y);
  int idx = CellIndex(x, y);
  c.overlayScale = 1.0f;
  // Clears the overlay, so a case that wants one sets it after this call.
  auto plain = [&](int kind) {
    c.ChangeBubbleColor(kind);
    c.shown = true;
    c.overlay = Overlay::None;
    ++bubbleNum[kind];
  };
  // The limit is stored twice, once as the cell's counter and once as the number its badge shows.
  auto countdown = [&](int kind, int limit) {
    c.ChangeBubbleColor(kind);
    c.timeLimit = limit;
    c.shown = true;
    c.overlay = Overlay::Countdown;
    c.overlayScale = 0.6f;
    c.overlayCount = limit;
    ++bubbleNum[kind];
    timeLimitBubbles.push_back(idx);
  };
  switch (data) {
    case '0':
      plain(kColorBomb);
      break;
    case 'y':
      plain(kCloud);
      break;
    case 'w':
      plain(kBomb);
      break;
    case 'v':
      plain(kRainbow);
      break;
    case '~':
      plain(kWidth);
      break;
    case '|':
      plain(kHeight);
      break;
    case '=':
      plain(kSomecolorDestroy);
      break;
    case '&':
      plain(kInfection);
      break;
    case '%':
      plain(kProliferation);
      break;
    case 't':
      plain(kTreasur);
      break;
    case ';':
      plain(kSkull);
      break;
    case '<':
      plain(kWidthCreate);
      break;
    case '>':
      plain(kHeightCreate);
      break;
    case 'z':
      plain(kClean);
      c.radius = metrics::kCleanRadius;
      break;
    case 'u':
      plain(kCloud);
      c.randomFlag = true;
      c.overlay = Overlay::Question;
      break;
    // Both characters only mark the cell and list it; SetRandomBubbles chooses the kind once the
    // grid is complete.
    case '?':
    case '!':
      (data == '?' ? c.randomBaseFlag : c.randomBotherFlag) = true;
      c.overlay = Overlay::Question;
      c.shown = true;
      if (c.bubbleColor >= 0 && c.bubbleColor < kKindCount) ++bubbleNum[c.bubbleColor];
      (data == '?' ? randomBubbles : randomBotherBubbles).push_back(idx);
      break;
    case 'p':
      plain(kTiemBase);
      // Listed with the timed cells like a countdown, but shows no number.
      c.timeLimit = 1;
      timeLimitBubbles.push_back(idx);
      break;
    case 'q':
      countdown(kTimeHindrance, 5);
      break;
    case 'r':
      countdown(kTimeSkull, 5);
      break;
    case 's':
      countdown(kBomb, 5);
      break;
    default:
      // An unknown character is an empty cell rather than a stray template bubble.
      engine::Log::Warning(std::string("bubble board: unknown layout character '") + data +
                           "' at " + std::to_string(x) + "," + std::to_string(y) + " left empty");
      c.shown = false;
      break;
  }
  // When a '!' cell receives its drawn block, the helpers above have replaced its overlay; the
  // question mark is put back while the flag stands.
  if (c.randomBotherFlag) c.overlay = Overlay::Question;
}

void BoardLogic::SetRandomBubbles() {
  for (int idx : randomBubbles) {
    BoardCell& c = bubbles[idx];
    // With no normal colour on the board the cell keeps the one it has.
    if (c.shown) c.ChangeBubbleColor(DrawPresent(c.bubbleColor));
  }
  for (int idx : randomBotherBubbles) {
    BoardCell& c = bubbles[idx];
    if (!c.shown) continue;
    char ch = kRandomBotherBubblesChar[random.Range(
        0, static_cast<int>(kRandomBotherBubblesChar.size()))];
    // Remainder and quotient by the column count turn the list's index back into x and y.
    SetOtherBlock(ch, idx % metrics::kColumns, idx / metrics::kColumns);
  }
}

// Applies the items chosen for this stage. The character, counter and category tables share the
// index i, so their order must stay in step with Item.
void BoardLogic::SetItem() {
  static constexpr std::array<Counter, 4> kCounters{Counter::Bomb, Counter::AllColor,
                                                    Counter::SameColor, Counter::Reflection};
  static constexpr std::array<int, 4> kCategories{14, 15, 16, 12};
  for (int i = 0; i < 4; ++i) {
    if (!itemUseFlag[i]) continue;
    itemUseFlag[i] = false;
    if (i == static_cast<int>(Item::Reflection)) {
      rayBubbleTotal = metrics::kRayBubbleTotalReflection;
      reflectFlag = true;
    } else {
      // Without a plain bubble to replace, the item is skipped before the charge below.
      if (normalBubbles.empty()) continue;
      int pick = random.Range(0, static_cast<int>(normalBubbles.size()));
      int idx = normalBubbles[pick];
      SetOtherBlock(kItemBubblesChar[i], idx % metrics::kColumns, idx / metrics::kColumns);
      // Removing the chosen entry keeps a second item from landing on the same cell. pick is a
      // place in the list, idx the cell.
      normalBubbles.erase(normalBubbles.begin() + pick);
    }
    // Without a wallet the item still takes effect, with no charge and no record.
    if (!wallet_) continue;
    int before = wallet_->Stock(kCounters[i]);
    wallet_->SetStock(kCounters[i], before - 1);
    int diamonds = wallet_->Diamonds();
    wallet_->SendItemRecord(
        {kCategories[i], 1, setup.serverStageNumber, 0, before, before - 1, 0, diamonds, diamonds});
    wallet_->AddItemUse();
  }
}

}  // namespace bubble
