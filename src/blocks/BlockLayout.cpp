/*
 * Turns level text into board state. DecodeLayout splits UTF-8 into code points, and
 * ApplyLayoutChar applies one such character to one cell through the board's setters, also raising
 * the totals for plates, targets, ribbons and flowers. ApplyTutorialColor is a separate entry that
 * maps numeric codes to colours and special pieces. The totals are only ever raised here, so
 * applying a character twice to a cell counts it twice.
 */
#include "blocks/BlockLayout.h"

#include "blocks/BlockBoard.h"

namespace blocks {

// Stops at the first bad byte, leaving `out` empty and, if `error` is given, a message with the
// zero-based byte position. Empty input succeeds with no characters.
bool DecodeLayout(std::string_view s, std::vector<char32_t>& out, std::string* error) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The leading bits give the sequence length: 0xE3 shifted right by 4 is 14, so three bytes. A
    // stray continuation byte matches nothing and gets 0; the next check also catches a sequence
    // cut off by the end of the text.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      if (error) *error = "layout is not UTF-8 at byte " + std::to_string(i);
      out.clear();
      return false;
    }
    // Keeps only the payload bits of the first byte, to which each later byte adds six. E3 81 82
    // goes 0x3, 0xC1, 0x3042.
    char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 2) {
        if (error) *error = "layout is not UTF-8 at byte " + std::to_string(i + k);
        out.clear();
        return false;
      }
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(c);
    i += len;
  }
  return true;
}

namespace {

void Plate(BlockBoard& b, int cell, int life) {
  b.SetPlateLife(cell, life);
  // A life of 0 is still written to the cell but adds nothing to the total.
  if (life >= 1) ++b.plateTotal;
}

// 3 is the highest cage level in RebornLockType order; the plate beneath counts towards
// plateTotal.
void RebornLock(BlockBoard& b, int cell, int plate) {
  b.blocks[cell].rebornLockFlag = true;
  b.RebornCount(cell, 3);
  Plate(b, cell, plate);
}

// Calls SetPlateLife directly instead of Plate(), so that loop plates count in loopPlateTotal and
// not in plateTotal.
void LoopPlate(BlockBoard& b, int cell) {
  b.blocks[cell].loopPlateFlag = true;
  b.SetPlateLife(cell, 1);
  ++b.loopPlateTotal;
}

// Colours 0, 1 and 2 are the A, B and C targets, each with its own counters; clearBlockExist is
// the sum over all three.
void ClearTarget(BlockBoard& b, int cell, int color) {
  b.ChangeBlockColor(cell, color);
  b.SetType(cell, Clear, true, true);
  if (color == 0) ++b.clearBlockATotal, ++b.clearBlockAExist;
  if (color == 1) ++b.clearBlockBTotal, ++b.clearBlockBExist;
  if (color == 2) ++b.clearBlockCTotal, ++b.clearBlockCExist;
  ++b.clearBlockExist;
}

// The range for the random colour comes from the kind's picture list, so the attribute table must
// be built before any layout is applied.
void TimeBomb(BlockBoard& b, int cell, int type) {
  b.SetType(cell, type, true, true);
  int n = static_cast<int>(b.blockAttributeList[type].spriteNames.size());
  b.ChangeBlockColor(cell, b.random.Range(0, n));
}

}  // namespace

// Many characters set more than the kind, such as a plate underneath or a gimmick over the grid.
// One that has no case leaves the cell as it was.
void ApplyLayoutChar(BlockBoard& b, int x, int y, char32_t c) {
  using LT = doors::LockDoor::LockType;
  using FT = doors::LockDoor::FieldType;
  const int cell = b.CellIndex(x, y);
  auto set = [&](int type) { b.SetType(cell, type, true, true); };
  switch (c) {
    case U'0':
      b.SetPlateLife(cell, 0);
      return;
    case U'1':
    case U'2':
      Plate(b, cell, static_cast<int>(c - U'0'));
      return;
    case U'3':
    case U'4':
    case U'5':
      // The digit carries the plate under the block: '3', '4' and '5' give life 0, 1 and 2. The
      // groups from '6' and from 'd' work the same way.
      Plate(b, cell, static_cast<int>(c - U'3'));
      set(Hinder);
      return;
    case U'6':
    case U'7':
    case U'8':
      Plate(b, cell, static_cast<int>(c - U'6'));
      set(Lock);
      return;
    case U'a':
    case U'b':
    case U'c':
      ClearTarget(b, cell, static_cast<int>(c - U'a'));
      return;
    case U'd':
    case U'e':
    case U'f':
      Plate(b, cell, static_cast<int>(c - U'd'));
      set(Hinder2);
      return;
    case U'g':
      set(Wall);
      return;
    case U'h':
      set(SameColorReleaseBox);
      return;
    case U'i':
      set(Enemy1);
      return;
    case U'j':
      set(RandomBox);
      return;
    case U'k':
      set(Slow);
      return;
    case U'l':
      set(SpecialBlockToHinder);
      return;
    case U'm':
      set(AutoColorChangeBlock);
      return;
    case U'n':
      set(Enemy2);
      return;
    case U'o':
      set(Enemy1_Boss);
      b.bossFlag = true;
      return;
    case U'p':
      set(Enemy2_Boss);
      b.bossFlag = true;
      return;
    // Relies on seven consecutive kind numbers from ColorEnemy on: 's' is 28 + 2 = 30,
    // ColorEnemyBoss1.
    case U'q':
    case U'r':
    case U's':
    case U't':
    case U'u':
    case U'v':
    case U'w':
      set(ColorEnemy + static_cast<int>(c - U'q'));
      return;
    case U'x':
    case U'y': {
      set(Normal);
      Block& p = b.blocks[cell];
      p.lock2Flag = true;
      bool odd = p.lock2AngleTypeValue % 2 == 1;
      // Only the parity of the angle is fixed: 'x' wants it even and 'y' odd, and a wrong one
      // moves up by one. With 'x', a 3 becomes 4 and a 4 stays.
      if ((c == U'x') == odd) p.SetLock2AngleType(p.lock2AngleTypeValue + 1);
      return;
    }
    case U'z':
      set(EatBlock);
      return;
    case U' ':
      set(Empty);
      return;
    case U'!':
      TimeBomb(b, cell, RestTouchTimeBomb3);
      return;
    case U'#':
      TimeBomb(b, cell, RestTouchTimeBomb5);
      return;
    case U'$':
      TimeBomb(b, cell, RestTouchTimeBomb7);
      return;
    case U'%':
      set(EatCreateBlock);
      return;
    case U'&':
      set(RandomRelease);
      return;
    case U'(':
    case U'=':
      RebornLock(b, cell, 1);
      return;
    case U'[':
      RebornLock(b, cell, 2);
      return;
    case U'*':
      set(Hide);
      return;
    // The flag separates horizontal arrows (true) from vertical ones; left and up pass 1, right
    // and down -1.
    case U'\u2190':
      b.AddLineBlock(cell, true, 1);
      return;
    case U'\u2191':
      b.AddLineBlock(cell, false, 1);
      return;
    case U'\u2192':
      b.AddLineBlock(cell, true, -1);
      return;
    case U'\u2193':
      b.AddLineBlock(cell, false, -1);
      return;
    // A filled shape passes true and its outline false; the shape itself selects the number from 1
    // to 4.
    case U'\u25A0':
      b.AddSquareBlock(cell, true, 1);
      return;
    case U'\u25A1':
      b.AddSquareBlock(cell, false, 1);
      return;
    case U'\u25C6':
      b.AddSquareBlock(cell, true, 2);
      return;
    case U'\u25C7':
      b.AddSquareBlock(cell, false, 2);
      return;
    case U'\u25B2':
      b.AddSquareBlock(cell, true, 3);
      return;
    case U'\u25B3':
      b.AddSquareBlock(cell, false, 3);
      return;
    case U'\u25BC':
      b.AddSquareBlock(cell, true, 4);
      return;
    case U'\u25BD':
      b.AddSquareBlock(cell, false, 4);
      return;
    // The black hole characters do not pass on their cell, so where they stand in the layout makes
    // no difference to the call.
    case U'\u2460':
      b.SetBlackHole(1, EatBlock, "block_33_2");
      return;
    case U'\u2461':
      b.SetBlackHole(2, EatBlock, "block_33_2");
      return;
    case U'\u2462':
      b.SetBlackHole(3, Normal, "block_33_1");
      return;
    case U'\u2463':
      b.SetBlackHole(4, Normal, "block_33_1");
      return;
    case U'\u2464':
      b.SetBlackHole(5, Normal, "block_33_1");
      return;
    case U'\u2465':
      b.SetBlackHole(1, Hinder, "block_33_4");
      return;
    case U'\u2466':
      b.SetBlackHole(2, Hinder, "block_33_4");
      return;
    case U'\u2467':
      b.SetBlackHole(2, RestTouchTimeBomb5, "block_33_3");
      return;
    case U'\u3042':
      LoopPlate(b, cell);
      return;
    case U'\u3044':
      LoopPlate(b, cell);
      set(Lock);
      return;
    case U'\u3046':
      LoopPlate(b, cell);
      set(Hinder);
      return;
    case U'\u3048':
      LoopPlate(b, cell);
      set(Hinder2);
      return;
    // The cell is the top-left anchor of the door's area. Key doors pass a needed score of 0; the
    // score doors further down give 3000 or 1500.
    case U'\u3057':
      b.SetLockDoor(cell, x, y, 0, LT::Key, FT::Square2);
      return;
    case U'\u30B7':
      b.SetLockDoor(cell, x, y, 0, LT::Key, FT::Square3);
      return;
    case U'\u30AF':
      b.SetLockDoor(cell, x, y, 0, LT::Key, FT::Cross3);
      return;
    case U'\u304F':
      b.SetLockDoor(cell, x, y, 0, LT::Key, FT::Cross4);
      return;
    case U'\u3059':
      b.SetLockDoor(cell, x, y, 3000, LT::Score, FT::Square2);
      return;
    case U'\u30B9':
      b.SetLockDoor(cell, x, y, 1500, LT::Score, FT::Cross4);
      return;
    // Either ribbon counts once, however many layers it has.
    case U'\u30EA':
      set(Ribbon1);
      ++b.ribbonTotal;
      return;
    case U'\u308A':
      set(Ribbon2);
      ++b.ribbonTotal;
      return;
    case U'\u7A2E':
      set(Seed);
      ++b.flowerNeed;
      return;
    case U'\u82BD':
      set(Sprout);
      ++b.flowerNeed;
      return;
    case U'\u82B1':
      set(Flower);
      // A plant that starts as a flower raises both the need and the current count, so it is
      // already fulfilled.
      ++b.flowerNeed;
      ++b.flowerCurrent;
      return;
    case U'\u77F3':
      set(Stone);
      return;
    case U'\u5CA9':
      set(Stone);
      Plate(b, cell, 1);
      return;
    case U'\u6249':
      set(LockDoor);
      return;
    case U'\u9375':
      set(LockDoorKey);
      return;
    default:
      return;
  }
}

// Returns false and leaves the cell alone for an unknown code. Plain colours are tested first, so
// the special codes are reached only while blockColorTotal does not exceed them: with five
// colours, 0 to 4 are colours and 7 is a column release in colour 0.
bool ApplyTutorialColor(BlockBoard& b, int cell, int code) {
  if (code >= 0 && code < b.blockColorTotal) {
    b.ChangeBlockColor(cell, code);
    return true;
  }
  switch (code) {
    case 7:
      b.ChangeBlockColor(cell, 0);
      b.SetType(cell, LineYRelease, true, true);
      return true;
    case 8:
      b.ChangeBlockColor(cell, 1);
      b.SetType(cell, LineXRelease, true, true);
      return true;
    case 10:
      // No colour is set because this kind has a single picture and does not match by colour.
      b.SetType(cell, SameColorRelease, true, true);
      return true;
    case 11:
      b.ChangeBlockColor(cell, 2);
      b.SetType(cell, Bomb, true, true);
      return true;
    default:
      return false;
  }
}

}  // namespace blocks
