#include "blocks/BlockStages.h"

#include "engine/ResetForTests.h"

namespace blocks {

namespace {

// Rows padded with plain cells to the board's width and height.
std::string PaddedLayout(const std::vector<std::string>& rows, int w, int h) {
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

int& ChosenStage() {
  static int number = 1;
  return number;
}
const engine::ResetForTests kResetChosenStage([] { ChosenStage() = 1; });

}  // namespace

int BlockStageNumber() {
  return ChosenStage();
}

void SetBlockStageNumber(int number) {
  ChosenStage() = number;
}

const std::vector<BlockStage>& BlockStages() {
  static const std::vector<BlockStage> stages = {
      {"Plain", {}, 20, 3, 4000, "ふつう"},
      {"Plates",
       {"000000000", "011111110", "012222210", "012000210", "012000210", "012222210", "011111110"},
       22,
       3,
       4500,
       "プレート"},
      {"Obstacles",
       {"g0000000g", "003000300", "0006k6000", "0a00000b0", "000!0#000", "04000000c", "000h0j000",
        "0x00y0000", "000m00000", "0\u77F30000\u77F30", "g0000000g"},
       25,
       3,
       4500,
       "じゃまもの"},
      {"Enemies",
       {"000000000", "0q00000r0", "000i0n000", "0000s0000", "0000000", "00\u30EA000\u308A00",
        "000\u7A2E0\u82BD000"},
       25,
       3,
       5000,
       "てき"},
      {"Five in a row", {}, 20, 5, 4500, "5つならべ"},
      // A row shifting left, a column shifting down, a ring turning clockwise, direction locks
      // and three black holes.
      {"Conveyors",
       {"000000000", "\u219000000000", "000000000", "0000000\u21930", "00x000y00", "000000000",
        "000\u25A000000", "000000000", "0x0000y00", "\u246200000000", "000000000"},
       25,
       3,
       4000,
       "コンベア"},
      // A key door holding a 3 x 3 area with its door cell under a key, and a score door in the
      // bottom row that opens once the stage's score reaches its mark.
      {"Doors",
       {"000000000", "0000\u93750000", "000000000", "000000000", "000\u30B7\u62490000", "000000000",
        "000000000", "000000000", "000000000", "000000\u305900", "000000000"},
       25,
       3,
       4000,
       "とびら"},
      // Two colour bosses, each with its life gauge over the board.
      {"Bosses",
       {"000000000", "000000000", "00s000u00", "000000000", "000000000", "0003d3000"},
       25,
       3,
       4500,
       "ボス"},
      // The first lesson: a small board walled in, its colours and first refills preset by the
      // tutorial tables so that the first moves are the ones it teaches.
      {"Lesson",
       {"ggggggggg", "ggggggggg", "ggggggggg", "g0000000g", "g0000000g", "g0000000g", "g0000000g",
        "g0000000g", "ggggggggg", "ggggggggg", "ggggggggg"},
       15,
       3,
       1500,
       "れんしゅう",
       1},
  };
  return stages;
}

bool BlockStageSetup(int number, uint64_t seed, BlockSetup& out) {
  const auto& stages = BlockStages();
  if (number < 1 || number > static_cast<int>(stages.size())) return false;
  const BlockStage& stage = stages[static_cast<size_t>(number - 1)];
  out = BlockSetup{};
  out.hasStage = true;
  out.layout = PaddedLayout(stage.rows, out.blockTotalX, out.blockTotalY);
  out.blockReleaseCount = stage.releaseCount;
  out.seed = seed;
  return true;
}

int BlockStageStars(const BlockStage& stage, int movesLeft) {
  if (movesLeft * 3 >= stage.moves) return 3;
  if (movesLeft * 6 >= stage.moves) return 2;
  return 1;
}

}  // namespace blocks
